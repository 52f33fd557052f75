// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// --preset and --set: the hack file's settings changed and patched through the same
// controller as the window's, with no display and no question: a file that another
// program changed since it was read is left as it is. With --print, what would be written
// is printed and nothing is written. Keeps no settings between runs.
#pragma once

#include "commandline.h"

#include <QString>

// What to write where, and the exit status: 0 patched (or printed), 1 no hack file or a
// failed write, 2 an edit refused.
struct CommandOutcome {
    int status = 0;
    QString out; // standard output
    QString err; // standard error, lines that start with "wardtune: "
};

// `line` asks for Patch, or for Print with edits.
[[nodiscard]] CommandOutcome RunEdits(const CommandLine &line);
