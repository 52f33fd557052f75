// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's start, the one entry of the window module. The program is Qt Core only and
// loads this module when the command line asks for the window, so that its command-line
// runs map none of the window's libraries (Widgets, Gui, the display's).
#pragma once

#include "loader.h"

#include <QtGlobal>

// The function's name in the module, as the program looks it up.
inline constexpr char windowMainName[] = "WardtuneWindowMain";

// `qtArgv` is the program's name and Qt's own options alone, as QApplication takes them,
// ended by a null pointer; `location` where the window looks for the hack file. Returns
// the program's exit status once the window is closed.
using WindowMain = int(int qtArgc, char *qtArgv[], const HackLocation &location);

extern "C" Q_DECL_EXPORT int WardtuneWindowMain(int qtArgc, char *qtArgv[], const HackLocation &location);
