// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

// The design's face, "MS Sans Serif", where the system has it. Where it has not (Wine has
// neither it nor "Microsoft Sans Serif", and Qt's own fallback there is a serif face), the
// first sans-serif stand-in that the system has comes second in the font's families, so
// that it is the one drawn; failing all of them, the system's own user-interface face.
// `available` is what the font database lists; only families and stretch are set.
[[nodiscard]] QFont DesignFace(const QStringList &available, const QString &systemFamily);

// The design's face at a size, from the families the running system has.
[[nodiscard]] QFont DesignFont(qreal points, bool bold = false);
