// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A file's or folder's name as it enters the words, where it may hold anything a file
// system takes: a line feed would forge a line of --print's report, an escape sequence
// would retitle or clear the user's terminal, and either would break a message box's
// lines. A name without control characters enters as it is.
#pragma once

#include "nativepath.h"

#include <QByteArray>
#include <QString>

// Whether the bytes hold a control character: C0, DEL, or a C1 one spelled in UTF-8.
[[nodiscard]] bool HoldsControlCharacters(const QByteArray &bytes);

// The bytes quoted for a shell, exactly as GNU's ls and stat write a name with
// --quoting-style=shell-escape in a UTF-8 locale: bare when nothing in it is special,
// else in single quotes, with what cannot be printed as $'\n' or $'\033' (bytes that are
// not UTF-8 too); "a'b" in double quotes when it needs nothing else.
[[nodiscard]] QString ShellEscaped(const QByteArray &bytes);

// For standard output and standard error: the path as today when it holds no control
// character, else shell-escaped, so that the line it is on stays one line of text.
[[nodiscard]] QString TerminalName(const NativePath &path);
// The same in the single quotes the error lines put around what was typed: 'CWDN.PRC',
// or 'CWDN'$'\n''x.PRC' (shell-escaped, which quotes it itself).
[[nodiscard]] QString QuotedTerminalName(const NativePath &path);
[[nodiscard]] QString QuotedTerminalText(const QString &text);

// For the window's caption and message boxes: each C0 control character and DEL as its
// Unicode control picture (U+2400 to U+2421: "CWDN␊x.PRC"); the C1 ones and the line and
// paragraph separators, which have none, as U+FFFD, as a byte that is not UTF-8 already
// shows. One sign a character, so that no name looks like another, and none breaks a line.
[[nodiscard]] QString WindowName(const QString &name);
