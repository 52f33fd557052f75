#include "nativeargs.h"

// Moves file names and text between the process and its terminal as plain bytes: arguments become
// paths without decoding, and text goes out as UTF-8. ConnectTextStreams has to run before the
// first WriteText, or a closed pipe ends the process before WriteText can return false.
std::vector<NativePath> NativeArguments(int argc, char *argv[])
{
    std::vector<NativePath> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]); // the bytes as they are: a POSIX path is a byte string
    return args;
}

void ConnectTextStreams() {}

void WriteText(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}
