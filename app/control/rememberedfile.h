// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one thing the window keeps between runs: the last hack file it opened, so that a
// user who starts it from the desktop's menu, far from that file, gets it back in one
// click. Kept with QSettings where the platform keeps a user's settings:
// ~/.config/Wardtune/Wardtune.conf ($XDG_CONFIG_HOME) on Linux, the registry key
// HKEY_CURRENT_USER\Software\Wardtune\Wardtune on Windows, under the name "lastFile".
#pragma once

#include "nativepath.h"

#include <functional>

// The file remembered, as the system spells its path; empty when none is.
[[nodiscard]] NativePath RememberedHackFile();
// Remembers `file`, made absolute, in place of the one before; the same file again
// leaves the settings untouched.
void RememberHackFile(const NativePath &file);

// Where the file opened last is kept, passed to what loads files: the window's is
// SettingsMemory(); an empty one (the command line's, a test's) keeps nothing.
struct FileMemory {
    std::function<NativePath()> recall;
    std::function<void(const NativePath &)> remember;
};
[[nodiscard]] FileMemory SettingsMemory();
