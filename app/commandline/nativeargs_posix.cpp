// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nativeargs.h"

#include <QtGlobal>

#include <csignal>

// Passes arguments through as raw bytes and writes text as UTF-8; ConnectTextStreams must run
// before WriteText for a closed pipe to come back as false.
std::vector<NativePath> NativeArguments(int argc, char *argv[])
{
    std::vector<NativePath> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]); // the bytes as they are: a POSIX path is a byte string
    return args;
}

QByteArray ArgvBytes(const NativePath &arg)
{
    return QByteArray::fromStdString(arg.native());
}

void ConnectTextStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
}

bool NoDisplay(bool platformNamed)
{
    // A variable set to an empty string counts as unset.
    return !platformNamed && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool WriteText(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    // fwrite may only fill the buffer, so a full disk can first show at fflush; empty text still
    // flushes.
    return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}
