// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "nativepath.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

// The command line's arguments after the program's name, as the system gave them: on Linux
// the bytes of argv, never decoded and encoded again, so a path that is not valid UTF-8
// still names its file; on Windows the wide command line, split as the system splits it.
[[nodiscard]] std::vector<NativePath> NativeArguments(int argc, char *argv[]);

// An argument as the bytes of an argv entry, for Qt's application object.
[[nodiscard]] QByteArray ArgvBytes(const NativePath &arg);

// Where --help, --version and --print write: a windowed program on Windows has no console,
// so its text goes to the console it was started from, unless that stream is redirected to
// a file or a pipe. Elsewhere the streams are already the terminal's; a closed pipe there
// becomes a failed write to report instead of a signal that ends the program unheard.
void ConnectTextStreams();

// Whether starting the window is sure to find no display, where Qt would abort: on X11 and
// Wayland neither DISPLAY nor WAYLAND_DISPLAY is set and no platform was named (on the
// command line, `platformNamed`, or in QT_QPA_PLATFORM). Windows always has its desktop.
[[nodiscard]] bool NoDisplay(bool platformNamed);

// Writes text to one of those streams with every letter intact, a file's name above all:
// on Windows a console takes the text as UTF-16 (its code page holds few letters) and a
// file or pipe gets UTF-8; elsewhere the streams take UTF-8.
// False when the text did not all arrive (a full disk, a closed pipe), flushed included.
[[nodiscard]] bool WriteText(std::FILE *stream, const QString &text);
