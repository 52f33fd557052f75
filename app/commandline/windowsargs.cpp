// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsargs.h"

namespace {

bool Blank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

std::vector<std::wstring> SplitWindowsCommandLine(std::wstring_view line)
{
    std::size_t i = 0;
    // The program's name: up to the closing quote, or to a blank; no escapes in it.
    if (i < line.size() && line[i] == L'"') {
        const std::size_t close = line.find(L'"', 1);
        i = close == std::wstring_view::npos ? line.size() : close + 1;
    }
    while (i < line.size() && !Blank(line[i]))
        ++i;

    std::vector<std::wstring> args;
    for (;;) {
        while (i < line.size() && Blank(line[i]))
            ++i;
        if (i == line.size())
            return args;
        std::wstring arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !Blank(line[i]))) {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++slashes;
                ++i;
            }
            if (slashes == 0 && line[i] != L'"') {
                arg += line[i++];
                continue;
            }
            if (i == line.size() || line[i] != L'"') {
                arg.append(slashes, L'\\');
                continue;
            }
            // 2n backslashes and a quote: n of them and a quote that opens or closes;
            // 2n+1: n and a quote that is part of the argument, unless it would end the
            // quoted argument here, where the folder's backslash ends it.
            const bool ends = i + 1 == line.size() || Blank(line[i + 1]);
            if (slashes % 2 == 1 && quoted && ends) {
                arg.append(slashes, L'\\');
                quoted = false;
                ++i;
                continue;
            }
            arg.append(slashes / 2, L'\\');
            if (slashes % 2 == 1) {
                arg += L'"';
            } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                arg += L'"'; // "" inside quotes: a quote, and still quoted
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
        }
        args.push_back(std::move(arg));
    }
}
