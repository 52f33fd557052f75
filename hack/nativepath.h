// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <filesystem>

// A path as the system gives it: bytes on Linux, UTF-16 on Windows. It is turned into
// text only to be shown, and text into a path only for names the program itself knows
// or a test makes, so a folder whose name is not valid UTF-8 still names itself.
using NativePath = std::filesystem::path;

// The native form of a name or path the program holds as text.
[[nodiscard]] NativePath NativePathOf(const QString &text);
// A path as text for the user, in the system's own spelling (backslashes on Windows); a
// byte that is not valid UTF-8 shows as U+FFFD.
[[nodiscard]] QString DisplayText(const NativePath &path);
