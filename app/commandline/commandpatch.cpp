// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandpatch.h"

#include "encoder.h"
#include "hackcontroller.h"
#include "messages.h"
#include "nativeargs.h"
#include "printout.h"
#include "settingedits.h"
#include "settingfacts.h"
#include "shownname.h"
#include "writecheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// No one to ask: every box is left unsaid, every question answered no ("Leave it"), and
// what happened comes back as the patch's outcome, worded by the caller.
class SilentDialogs final : public Dialogs {
public:
    void inform(const QString &, const QString &) override {}
    bool ask(const QString &, const QString &, const QString &, const QString &) override { return false; }
    int offer(const QString &, const QString &, const QList<BoxButton> &, int okIndex) override { return okIndex; }
    NativePath chooseHackFile(const NativePath &) override { return {}; }
    void endProgram() override {}
};

// What the patch would write: the file's bytes with the edited settings, and those
// settings as a load decodes them again, which drops what the file has no place for.
struct Planned {
    QByteArray bytes;
    PatchSettings written;
};

Planned Plan(const LoadResult &load, PatchSettings edited)
{
    ComputeAlkBars(edited);
    ComputeNicBars(edited);
    HackImage image = load.image;
    (void)EncodePatch(image, edited, load.scan.kind, load.scan.places);
    const QByteArray bytes = FileBytes(image);
    const std::optional<HackImage> again = ImageFromBytes(bytes);
    return {bytes, again ? ScanHackImage(*again, load.scan.settings).settings : load.scan.settings};
}

// The settings the edits changed that the written file would not hold.
QStringList NotHeld(const PatchSettings &edited, const Planned &planned)
{
    QStringList names;
    for (const SettingFact &fact : settingFacts)
        if (ValueOf(edited, fact) != ValueOf(planned.written, fact))
            names << QLatin1String(fact.name);
    return names;
}

bool FileNamed(const CommandLine &line)
{
    return !line.location.file.empty();
}

} // namespace

CommandOutcome RunCommand(const CommandLine &line)
{
    const bool print = line.action == CommandLine::Action::Print;
    SilentDialogs silent;
    HackController controller(silent, {}, FileMemory{});
    // --print only reads; the patch reads through the controller.
    const LoadResult load = print ? LoadHackFile(line.location, StartSettings()) : controller.read(line.location);

    if (print && line.edits.empty()) {
        const QString problems = PrintProblems(load, FileNamed(line));
        return {PrintStatus(load), line.json ? PrintJson(load) : PrintOut(load), problems, {}};
    }
    if (load.outcome != LoadOutcome::Loaded)
        return {notDoneStatus, {}, PrintProblems(load, FileNamed(line)), {}};
    if (PatchableKind(load) == HackKind::None)
        return {refusedStatus, {}, EditRefusalLine(EditRefusal::NoSettings, QuotedTerminalName(load.path)), {}};
    const EditedSettings edited = ApplyEdits(load, line.edits);
    if (!edited.refusals.isEmpty())
        return {refusedStatus, {}, edited.refusals.join(QString()), {}};

    const Planned planned = Plan(load, edited.settings);
    const QStringList notHeld = NotHeld(edited.settings, planned);
    const QString noPlace = notHeld.isEmpty() ? QString() : NoPlaceLine(load.path, notHeld);
    const bool changes = planned.bytes != load.fileBytes;

    if (print) {
        LoadResult shown = load;
        shown.scan.settings = planned.written;
        const WriteResult refusal =
            changes ? WriteRefusal(load.path) : WriteResult{FileCause::None, {}, true, WriteRoute::None};
        const QString out = line.json ? PrintJson(shown, true) : PrintOut(shown) + noPlace + DryRunLine(changes);
        if (!refusal.ok())
            return {notDoneStatus, out, WouldBeRefusedLine(refusal), {}};
        return {doneStatus, out, {}, {}};
    }

    if (!changes)
        return {doneStatus, noPlace + LeftUntouchedLine(load.path), {}, {}};
    controller.settings() = edited.settings;
    const PatchOutcome patched = controller.patch();
    if (patched.end != PatchEnd::Written)
        return {notDoneStatus, {}, NotPatchedLines(patched.write), {}};
    // The plan's bytes are what the controller wrote: the same load, the same settings.
    Q_ASSERT(patched.bytes == planned.bytes);
    const QString changed = ChangedSettings(load.scan.settings, planned.written);
    return {doneStatus,
            PatchedFileLine(load.path) + (changed.isEmpty() ? InfoTextsOnlyLine() : changed) + noPlace,
            {},
            load.path};
}

int WriteOutcome(const CommandOutcome &outcome)
{
    int status = outcome.status;
    // As GNU tools close standard output: a full disk or a closed pipe is a failure told
    // on standard error, never an exit status of success.
    if (!outcome.out.isEmpty() && !WriteText(stdout, outcome.out)) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        const bool patched = !outcome.patched.empty();
        (void)WriteText(stderr, patched ? ReportLostLine(outcome.patched, why) : ErrorLine(WriteErrorText(why)));
        status = patched ? reportLostStatus : notDoneStatus;
    }
    if (!outcome.err.isEmpty())
        (void)WriteText(stderr, outcome.err); // a failed standard error has nowhere left to be told
    return status;
}
