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
// or 'CWDN'$'\n''x.PRC' (shell-escaped, which quotes it itself). On Windows in the double
// quotes of cmd, "M:\Palm\CWDN.PRC", as a user copies it back into the command.
[[nodiscard]] QString QuotedTerminalName(const NativePath &path);
[[nodiscard]] QString QuotedTerminalText(const QString &text);

// For the window's caption and message boxes: as it is, unless it holds a control
// character or a line or paragraph separator (which would break a box's line): then
// shell-escaped as for the terminal, 'CWDN'$'\n''x.PRC'. Escapes rather than Unicode's
// control pictures, which need a font that has them (Debian's DejaVu has none, so they
// would show as empty boxes) and leave the C1 characters out: escapes read in any font,
// tell every character apart, and are the text a shell takes, to copy from the box.
[[nodiscard]] QString WindowName(const QString &name);
