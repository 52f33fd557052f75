#include "nativeargs.h"

std::vector<NativePath> NativeArguments(int argc, char *argv[])
{
    std::vector<NativePath> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]); // the bytes as they are: a POSIX path is a byte string
    return args;
}

void ConnectTextStreams() {}
