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

// The same as one JSON object, locale-free, for scripts: "file", "kind" (0, 1 or 2) and
// "version" ("1.x", "3.x" or null); each setting under the name --set takes, split at its
// dot ("alkaline": {"max": 2.8, ...}, "position": {"x": 16, "y": 40}), voltages as numbers
// in volts, flags as booleans; "noPlace" and "outOfRange", the names of the settings the
// file has no place for and of the values outside their range. `dryRun`: the settings are
// what the edits would write ("dryRun": true). Ends with a line feed.
[[nodiscard]] QString PrintJson(const LoadResult &load, bool dryRun = false);

// 0 when a hack file was decoded (kind 1 or 2), else 1: none found, not readable, too large
// or without a block.
[[nodiscard]] int PrintStatus(const LoadResult &load);

// What --print writes on standard error: why nothing was decoded, in lines that start with
// "wardtune: "; empty when a hack file was decoded.
// `fileNamed`: the user named the file, rather than a folder to look in.
[[nodiscard]] QString PrintProblems(const LoadResult &load, bool fileNamed = false);
