// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's version as the window's caption, the About box and --version show it.
inline const QString versionText = QStringLiteral("3.0");
