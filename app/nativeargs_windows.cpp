#include "nativeargs.h"

#include <QString>

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

// argv of main() is in the ANSI code page there, which cannot hold every name: the wide
// command line can.
std::vector<NativePath> NativeArguments(int, char *[])
{
    std::vector<NativePath> args;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return args;
    for (int i = 1; i < count; ++i)
        args.emplace_back(wide[i]);
    LocalFree(wide);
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
