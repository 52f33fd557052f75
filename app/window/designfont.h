// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

// The design's face, "MS Sans Serif", where the system has it. Where it has not (Wine has
// neither it nor "Microsoft Sans Serif", and Qt's own fallback there is a serif face), the
// first sans-serif stand-in that the system has, alone, so that it is the one drawn;
// failing all of them, the system's own user-interface face. `available` is what the font
// database lists; only families and stretch are set.
[[nodiscard]] QFont DesignFace(const QStringList &available, const QString &systemFamily);

// DesignFace from the families the running system has. It reads the font database: what
// builds several fonts asks once and makes each from the face it got.
[[nodiscard]] QFont SystemDesignFace();

// `face` at a size.
[[nodiscard]] QFont DesignFont(const QFont &face, qreal points, bool bold = false);
