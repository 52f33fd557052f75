// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nativeargs.h"

#include "windowsargs.h"

#include <QString>

#include <windows.h>

#include <io.h>

#include <cstdio>

// argv of main() is in the ANSI code page there, which cannot hold every name: the wide
// command line can.
std::vector<NativePath> NativeArguments(int, char *[])
{
    std::vector<NativePath> args;
    for (std::wstring &arg : SplitWindowsCommandLine(GetCommandLineW()))
        args.emplace_back(std::move(arg));
    return args;
}

QByteArray ArgvBytes(const NativePath &arg)
{
    return QString::fromStdWString(arg.native()).toLocal8Bit();
}

bool NoDisplay(bool)
{
    return false;
}

namespace {

[[nodiscard]] bool Redirected(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

void ConnectTextStreams()
{
    const bool out = Redirected(STD_OUTPUT_HANDLE);
    const bool err = Redirected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return; // both go where they were sent, or there is no console to write to
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}

bool WriteText(std::FILE *stream, const QString &text)
{
    std::fflush(stream);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        return WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), static_cast<DWORD>(text.size()),
                             &written, nullptr) &&
               written == static_cast<DWORD>(text.size());
    }
    // The ANSI code page, which the C runtime would use, cannot hold every name either.
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}
