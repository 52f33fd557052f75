// Wardtune: the Patch-Board for the Cellwarden hack. Without arguments it opens its window
// on the hack file in the current folder; commandline.h says what the arguments change.
// The command line is read before any GUI object exists, so --help, --version and --print
// run without a display.
#include "commandline.h"
#include "dialogs.h"
#include "environment.h"
#include "mainwindow.h"
#include "nativeargs.h"
#include "patchsettings.h"
#include "printout.h"

#include <QApplication>

#include <cstdio>

namespace {

int Write(std::FILE *stream, const QString &text, int status)
{
    WriteText(stream, text);
    return status;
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
    case CommandLine::Action::Print: {
        PatchSettings start;
        ApplyPreset(start, 0); // as the window starts
        const LoadResult load = LoadHackFile(line.location, start);
        return Write(stdout, PrintOut(load), PrintStatus(load));
    }
    case CommandLine::Action::Window:
        break;
    }

    QApplication app(argc, argv);
    DesktopDialogs dialogs;
    Main window(Environment::fromSystem(line.location), dialogs);
    window.show();
    return QApplication::exec();
}
