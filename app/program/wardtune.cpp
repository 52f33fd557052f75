// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Wardtune: the Patch-Board for the Cellwarden hack. Without arguments it opens its window
// on the hack file in the current folder; commandline.h says what the arguments change.
// The command line is read before any GUI object exists, so --help, --version, --print and
// a patch by --preset or --set run without a display.
#include "commandline.h"
#include "commandpatch.h"
#include "desktopdialogs.h"
#include "environment.h"
#include "mainwindow.h"
#include "messages.h"
#include "nativeargs.h"
#include "qttranslations.h"

#include <QApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes `text` and makes sure it arrived, as GNU tools close standard output: a full disk
// or a closed pipe is a failure told on standard error, never an exit status of success.
int Write(std::FILE *stream, const QString &text, int status)
{
    if (WriteText(stream, text) || stream != stdout)
        return status; // a failed standard error has nowhere left to be told
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    (void)WriteText(stderr, ErrorLine(WriteErrorText(why)));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine line = ParseCommandLine(NativeArguments(argc, argv));
    if (line.action != CommandLine::Action::Window)
        ConnectTextStreams();
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        return Write(stdout, line.text, 0);
    case CommandLine::Action::Error:
        return Write(stderr, line.text, commandLineErrorStatus);
    case CommandLine::Action::Patch:
    case CommandLine::Action::Print:
        return WriteOutcome(RunCommand(line));
    case CommandLine::Action::Window:
        break;
    }

    if (NoDisplay(line.platformNamed))
        return Write(stderr, NoDisplayText(), commandLineErrorStatus);

    // Qt takes its options from argv wherever they stand, even after "--": it gets the
    // program's name and its own options alone, never a path.
    std::vector<QByteArray> qtArgs{QByteArray(argc > 0 ? argv[0] : "wardtune")};
    for (const NativePath &arg : line.qtOptions)
        qtArgs.push_back(ArgvBytes(arg));
    std::vector<char *> qtArgv;
    for (QByteArray &arg : qtArgs)
        qtArgv.push_back(arg.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgs.size());

    QApplication app(qtArgc, qtArgv.data());
    InstallQtTranslations(app, QLocale());
    DesktopDialogs dialogs;
    Main window(Environment::fromSystem(line.location), dialogs);
    window.show();
    return QApplication::exec();
}
