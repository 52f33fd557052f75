// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The console twin, wardtune.com, which cmd finds before wardtune.exe when a user types
// "wardtune": the command line's work it does itself, waiting and returning its status;
// for the window it starts wardtune.exe beside it on the same arguments and returns, so
// that the prompt is free again while the window is open.
#include "openwindow.h"

#include "messages.h"

#include <windows.h>

#include <string>

namespace {

// The command line after the program's name, as typed: the program's name ends at the
// closing quote when it starts with one, or else at the first blank (how
// CommandLineToArgvW reads it; no escapes there).
std::wstring ArgumentsTyped()
{
    const wchar_t *at = GetCommandLineW();
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"')
            ++at;
        if (*at)
            ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t')
            ++at;
    }
    while (*at == L' ' || *at == L'\t')
        ++at;
    return at;
}

QString SystemError()
{
    return qt_error_string(static_cast<int>(GetLastError())).trimmed();
}

} // namespace

WindowRun OpenWindow(const CommandLine &, const char *)
{
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (size == 0)
            return {1, ErrorLine(QStringLiteral("cannot open the window: ") + SystemError())};
        if (size < self.size()) {
            self.resize(size);
            break;
        }
        self.resize(self.size() * 2);
    }
    const std::wstring program = self.substr(0, self.find_last_of(L"\\/") + 1) + L"wardtune.exe";
    std::wstring command = L"\"" + program + L"\" " + ArgumentsTyped();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return {
            1,
            ErrorLine(
                QStringLiteral("cannot open the window: %1: %2").arg(QString::fromStdWString(program), SystemError()))};
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return {0, {}};
}
