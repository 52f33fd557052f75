// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program gets to its window once the command line asks for one. The program
// itself is Qt Core only: windowmodule.cpp loads the window's module into it (and with it
// Widgets, Gui and the display's libraries), windowprogram_windows.cpp is the console
// twin's way, which starts the windowed program beside it and returns.
#pragma once

#include "commandline.h"

#include <QString>

struct WindowRun {
    int status = 0;
    QString err; // a line for standard error when there is no window to open
};

// `programName` is argv[0], the name Qt's application object gets.
[[nodiscard]] WindowRun OpenWindow(const CommandLine &line, const char *programName);
