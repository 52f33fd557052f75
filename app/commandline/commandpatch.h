// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// --print, --preset and --set: the hack file read and printed, or its settings changed and
// patched through the same controller as the window's, with no display and no question: a
// file that another program changed since it was read is left as it is. With --print, what
// would be written is printed and nothing is written. Keeps no settings between runs.
#pragma once

#include "commandline.h"

#include <QString>

// The exit statuses of a run without a window. A script tells from the status alone
// whether the file was patched: only 0 and reportLost say it was (0 also for a print, or
// a patch that changed no byte and left the file untouched).
inline constexpr int doneStatus = 0;
inline constexpr int notDoneStatus = 1; // no hack file, unreadable, or the write failed: the file as it was
inline constexpr int refusedStatus = commandLineErrorStatus; // a wrong command line or a refused edit
inline constexpr int reportLostStatus = 3;                   // patched, but standard output could not take the report

// What to write where, and the exit status.
struct CommandOutcome {
    int status = doneStatus;
    QString out;        // standard output
    QString err;        // standard error, lines that start with "wardtune: "
    NativePath patched; // the file, when the run wrote it
};

// `line` asks for Print or Patch.
[[nodiscard]] CommandOutcome RunCommand(const CommandLine &line);

// Writes the outcome's streams and gives the exit status: when the report of a patch
// cannot be written, a line says the file was patched and the status is reportLost.
[[nodiscard]] int WriteOutcome(const CommandOutcome &outcome);
