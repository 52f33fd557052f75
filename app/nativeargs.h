#pragma once

#include "nativepath.h"

#include <QString>

#include <cstdio>
#include <vector>

// The command line's arguments after the program's name, as the system gave them: on Linux
// the bytes of argv, never decoded and encoded again, so a path that is not valid UTF-8
// still names its file; on Windows the wide command line, split as the system splits it.
[[nodiscard]] std::vector<NativePath> NativeArguments(int argc, char *argv[]);

// Where --help, --version and --print write: a windowed program on Windows has no console,
// so its text goes to the console it was started from, unless that stream is redirected to
// a file or a pipe. Elsewhere the streams are already the terminal's.
void ConnectTextStreams();

// Writes text to one of those streams with every letter intact, a file's name above all:
// on Windows a console takes the text as UTF-16 (its code page holds few letters) and a
// file or pipe gets UTF-8; elsewhere the streams take UTF-8.
void WriteText(std::FILE *stream, const QString &text);
