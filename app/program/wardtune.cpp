// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Wardtune: the Patch-Board for the Cellwarden hack. The flow of one run, and where each
// step lives:
//   file: the hack file is found, by its four names in a folder or by the path given
//   (LoadHackFile, LocatePath), and read whole into a HackImage (hack/loader.h; every
//   system call behind hack/fileplatform.h);
//   image and scan: ScanHackImage finds the calibration block, the warning block and the
//   position operands by their byte patterns, remembers their places and decodes them
//   into PatchSettings (hack/hackformat.h, hack/patchsettings.h);
//   controller: HackController (app/control/hackcontroller.h) loads and reports the file
//   through the Dialogs seam, owns the PatchSettings being edited and patches them; it
//   holds no widget, so both doors below use it;
//   window: the controls of Main (app/window/mainwindow.h) edit the controller's
//   PatchSettings in their handlers, and "Do the patch and EXIT" has it patch;
//   or command line: --preset and --set (app/commandline/commandpatch.h) edit them and
//   patch without a display or a question; --print shows them (printout.h);
//   encode: EncodePatch puts the settings back into a copy of the image at the places
//   the scan remembered (hack/encoder.h);
//   file: WriteHackFile writes that image into the same file, all or nothing
//   (hack/filewrite.h).
// The words the user reads are app/words/'s. Without arguments the window opens on the
// hack file in the current folder; commandline.h says what the arguments change. The
// command line is read before any GUI object exists, so --help, --version, --print and a
// patch by --preset or --set run without a display. The program links Qt Core alone: the
// window's libraries come with the window (openwindow.h).
#include "commandline.h"
#include "commandpatch.h"
#include "messages.h"
#include "nativeargs.h"
#include "openwindow.h"

int main(int argc, char *argv[])
{
    const CommandLine line = ParseCommandLine(NativeArguments(argc, argv));
    if (line.action != CommandLine::Action::Window)
        ConnectTextStreams();
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        return WriteOutcome({doneStatus, line.text, {}, {}});
    case CommandLine::Action::Error:
        return WriteOutcome({commandLineErrorStatus, {}, line.text, {}});
    case CommandLine::Action::Patch:
    case CommandLine::Action::Print:
        return WriteOutcome(RunCommand(line));
    case CommandLine::Action::Window:
        break;
    }

    if (NoDisplay(line.platformNamed))
        return WriteOutcome({commandLineErrorStatus, {}, NoDisplayText(), {}});

    const WindowRun run = OpenWindow(line, argc > 0 ? argv[0] : "wardtune");
    return WriteOutcome({run.status, {}, run.err, {}});
}
