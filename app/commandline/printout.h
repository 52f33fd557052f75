// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "loader.h"

#include <QLocale>
#include <QString>

// What --print writes on standard output for a load: the file used (only one that was
// opened: never a name that is not there), its kind, the caption the window would take,
// where the fields lie, and, when a hack file was decoded, every setting in the words and
// number forms of the window's controls. Lines end with a line feed.
[[nodiscard]] QString PrintOut(const LoadResult &load, const QLocale &locale = QLocale());

// 0 when a hack file was decoded (kind 1 or 2), else 1: none found, not readable, too large
// or without a block.
[[nodiscard]] int PrintStatus(const LoadResult &load);

// What --print writes on standard error: why nothing was decoded, in lines that start with
// "wardtune: "; empty when a hack file was decoded.
[[nodiscard]] QString PrintProblems(const LoadResult &load);
