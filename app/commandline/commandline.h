// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line asks for. No argument: the window on the current folder, as ever;
// one FOLDER: the window on that folder; one FILE: the window on that file, whatever its
// name; --print: the same lookup and decoding, written as text without a window;
// --preset and --set: the settings changed and the file patched without a window (with
// --print: what would be written, printed); --help and --version. Parsed before anything
// of the GUI exists, so none of it needs a display. Qt's own options (-platform, -style,
// -reverse...) are taken before "--" and handed to Qt alone: Qt never sees a path, nor
// anything after "--".
#pragma once

#include "loader.h"
#include "nativepath.h"
#include "settingedits.h"

#include <QString>

#include <vector>

struct CommandLine {
    enum class Action {
        Window,  // open the window on `location`
        Print,   // print what the window would show for `location`, after `edits`
        Patch,   // apply `edits` to the file at `location` and patch it
        Help,    // print `text`, the help
        Version, // print `text`, the version line
        Error,   // print `text`, one line, on standard error
    };
    Action action = Action::Window;
    HackLocation location; // the current folder unless a path was given
    SettingEdits edits;    // --preset and --set, as typed
    bool json = false;     // --json: Print writes one JSON object
    QString text;          // for Help, Version and Error; ends with a line feed
    // Qt's options as typed, each followed by its value where it takes one: with the
    // program's name, all the arguments Qt's application object gets.
    std::vector<NativePath> qtOptions;
    bool platformNamed = false; // -platform or -display among them: Qt is told where to show the window
};

// The exit status of a wrong command line.
inline constexpr int commandLineErrorStatus = 2;

// `args` are the arguments after the program's name, in the system's own form. A path
// given is looked at: a folder becomes the location's folder, anything else that exists
// its file (a lone "-" too: a name like any other); one that does not exist, or cannot be
// looked at, is an error.
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<NativePath> &args);
