// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandpatch.h"

#include "hackcontroller.h"
#include "messages.h"
#include "printout.h"
#include "shownname.h"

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

} // namespace

CommandOutcome RunEdits(const CommandLine &line)
{
    const bool print = line.action == CommandLine::Action::Print;
    SilentDialogs silent;
    HackController controller(silent, {}, FileMemory{});
    // --print only reads, as without edits; the patch reads through the controller.
    const LoadResult load = print ? LoadHackFile(line.location, StartSettings()) : controller.read(line.location);

    if (load.outcome != LoadOutcome::Loaded)
        return {1, {}, PrintProblems(load)};
    if (PatchableKind(load) == HackKind::None)
        return {2, {}, EditRefusalLine(EditRefusal::NoSettings, TerminalName(load.path))};
    const EditedSettings edited = ApplyEdits(load, line.edits);
    if (!edited.refusal.isEmpty())
        return {2, {}, edited.refusal};

    if (print) {
        LoadResult shown = load;
        shown.scan.settings = edited.settings;
        return {0, PrintOut(shown), {}};
    }

    controller.settings() = edited.settings;
    const PatchOutcome patched = controller.patch();
    if (patched.end != PatchEnd::Written)
        return {1, {}, NotPatchedLines(patched.write)};
    // What the file holds now, decoded as a load decodes it, against what it held.
    const std::optional<HackImage> image = ImageFromBytes(patched.bytes);
    const PatchSettings now = image ? ScanHackImage(*image, StartSettings()).settings : load.scan.settings;
    const QString changes = ChangedSettings(load.scan.settings, now);
    return {0, PatchedFileLine(load.path) + (changes.isEmpty() ? NothingChangedLine() : changes), {}};
}
