#include "nativeargs.h"

#include <windows.h>

#include <shellapi.h>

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
