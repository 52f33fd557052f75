// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hackcontroller.h"

#include "messages.h"
#include "shownname.h"
#include "version.h"

#include <QDir>

#include <filesystem>

namespace {

// A folder as a question shows it: whole, from the root, and with no separator at the end
// (the current folder "." comes out of the normal form as ".../start/"), as any other.
QString ShownFolder(const NativePath &folder)
{
    std::error_code error;
    const NativePath whole = std::filesystem::absolute(folder.empty() ? NativePath(".") : folder, error);
    if (error)
        return DisplayText(folder);
    NativePath normal = whole.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return DisplayText(normal);
}

// The values a patch would write, without the bars, which follow the calibration.
bool SameValues(PatchSettings a, PatchSettings b)
{
    a.alkBar = b.alkBar = {};
    a.nicBar = b.nicBar = {};
    return a == b;
}

} // namespace

HackController::HackController(Dialogs &dialogs, fileplatform::Calls files, FileMemory memory)
    : dialogs(dialogs), files(std::move(files)), memory(std::move(memory))
{}

QString HackController::caption() const
{
    return TitleStart(versionText) + CaptionSuffix(loaded);
}

void HackController::loadOnly(const HackLocation &where)
{
    // What was shown about the file before is gone: the settings start from preset 0 at
    // (0, 0), as at start-up.
    location = where;
    loaded = LoadHackFile(where, StartSettings(), files);
    current = loaded.scan.settings;
    // What a killed write left beside the file goes now, before anyone sees it.
    if (loaded.opened())
        files.removeStaleTemporaries(loaded.path);
}

const LoadResult &HackController::read(const HackLocation &where)
{
    loadOnly(where);
    return loaded;
}

FileChange HackController::load(HackLocation where)
{
    for (;;) {
        loadOnly(where);
        if (PatchableKind(loaded) != HackKind::None && memory.remember)
            memory.remember(loaded.path);
        const std::optional<HackLocation> next = report();
        if (!next)
            break;
        where = *next;
    }
    return {.loaded = true};
}

std::optional<HackLocation> HackController::report()
{
    const auto setCaption = [this] { emit captionChanged(caption()); };
    const auto show = [this](const Message &message) { dialogs.inform(message.title, message.text); };
    const auto offer = [this](const Message &message) { return notFound(message.title, message.text); };

    // The not-found box comes before the caption when nothing could be read, after it when
    // the file was there, as the design orders them.
    switch (loaded.outcome) {
    case LoadOutcome::CannotOpen: {
        const std::optional<HackLocation> next = offer(NotFoundMessage());
        setCaption();
        return next;
    }
    case LoadOutcome::CannotRead: {
        const std::optional<HackLocation> next = offer(UnreadableMessage(UnreadableReason(loaded)));
        setCaption();
        return next;
    }
    case LoadOutcome::TooLarge:
        setCaption();
        return offer(TooLargeMessage(loaded.hackFile));
    case LoadOutcome::Loaded:
        break;
    }

    setCaption();
    switch (PatchableKind(loaded)) {
    case HackKind::None:
        return offer(NotFoundMessage()); // nothing to patch, so nothing to say about its values
    case HackKind::Version1x:
        show(Version1Message());
        break;
    case HackKind::Version3x:
        break;
    }
    // The controls bring such values into their ranges at the first refresh.
    if (!InsideControlRanges(current))
        show(OutOfRangeMessage(loaded.hackFile));
    return std::nullopt;
}

std::optional<HackLocation> HackController::notFound(const QString &title, const QString &text)
{
    // The file opened before, offered by name while it is still a hack file.
    std::optional<HackLocation> remembered;
    QString rememberedCaption;
    QString rememberedFolder;
    const NativePath last = memory.recall ? memory.recall() : NativePath();
    if (!last.empty()) {
        remembered = LocatePath(last).location;
        const LoadResult there =
            remembered && !remembered->file.empty() ? LoadHackFile(*remembered, StartSettings(), files) : LoadResult{};
        if (PatchableKind(there) == HackKind::None)
            remembered.reset();
        else {
            rememberedCaption = OpenRememberedCaption(there.hackFile);
            rememberedFolder = WindowName(DisplayText(last.parent_path()));
        }
    }

    // Alt+O opens the dialog; an "&" in the file's name or folder is shown as it is.
    QList<BoxButton> buttons{"&" + openAHackFile};
    if (remembered)
        buttons << BoxButton(rememberedCaption.replace('&', QStringLiteral("&&")), rememberedFolder);
    buttons << okAnswer;
    const int chosen = dialogs.offer(title, text, buttons, int(buttons.size() - 1));
    if (chosen == 0)
        return chooseWithDialog();
    if (remembered && chosen == 1)
        return remembered;
    return std::nullopt;
}

std::optional<HackLocation> HackController::chooseWithDialog()
{
    const NativePath chosen = dialogs.chooseHackFile(dialogFolder());
    return chosen.empty() ? std::nullopt : LocatePath(chosen).location;
}

NativePath HackController::dialogFolder() const
{
    // The folder of the file last opened: this run's, else the one remembered.
    std::error_code error;
    const NativePath last = loaded.opened() ? loaded.path : (memory.recall ? memory.recall() : NativePath());
    if (!last.empty()) {
        const NativePath folder = std::filesystem::absolute(last, error).parent_path();
        if (!error && std::filesystem::is_directory(folder, error))
            return folder;
    }
    return NativePathOf(QDir::homePath());
}

FileChange HackController::openWithDialog()
{
    if (const std::optional<HackLocation> where = chooseWithDialog())
        return openChosen(*where);
    return {};
}

FileChange HackController::openChosen(const HackLocation &where)
{
    if (!mayLeave(where))
        return {};
    return load(where);
}

bool HackController::mayLeave(const HackLocation &next)
{
    if (PatchableKind(loaded) == HackKind::None)
        return true; // nothing could be patched anyway
    if (SameValues(current, loaded.scan.settings))
        return true;
    // Both are usually called CWDN.PRC: the question names each by its folder, the other
    // file as the lookup finds it (none in a folder that holds no hack file).
    const LoadResult other = LoadHackFile(next, StartSettings(), files);
    const QString otherFile =
        next.file.empty() && other.outcome == LoadOutcome::CannotOpen ? QString() : other.hackFile;
    const Message question = UnpatchedMessage(loaded.hackFile, ShownFolder(loaded.path.parent_path()), otherFile,
                                              ShownFolder(next.file.empty() ? next.folder : other.path.parent_path()));
    return dialogs.ask(question.title, question.text, openTheOtherFile, cancelOpen);
}

PatchOutcome HackController::patch()
{
    PatchOutcome outcome;
    if (PatchableKind(loaded) == HackKind::None)
        return outcome;

    // The thresholds always follow the calibration that is written with them.
    ComputeAlkBars(current);
    ComputeNicBars(current);

    for (;;) {
        // The loaded image stays as read, so a refused write can be tried again.
        const HackKind kind = PatchableKind(loaded);
        HackImage patched = loaded.image;
        outcome.report = EncodePatch(patched, current, kind, loaded.scan.places);
        outcome.bytes = FileBytes(patched);
        outcome.write = WriteHackFile(loaded.path, LoadedFile(loaded.fileBytes), outcome.bytes, files);
        if (outcome.write.ok()) {
            outcome.end = PatchEnd::Written;
            const Message message = ReadyMessage(kind, loaded.hackFile, outcome.report);
            dialogs.inform(message.title, message.text);
            return outcome;
        }
        outcome.bytes.clear();
        if (!outcome.write.changedOnDisk()) {
            outcome.end = PatchEnd::NotWritten;
            const Message message = NotPatchedMessage(loaded.hackFile, outcome.write);
            dialogs.inform(message.title, message.text);
            return outcome;
        }
        const Message offer = ChangedMessage(loaded.hackFile, outcome.write);
        if (!dialogs.ask(offer.title, offer.text, patchAsItIsNow, leaveIt)) {
            outcome.end = PatchEnd::Left;
            return outcome;
        }
        if (!reloadToPatch(outcome.again)) {
            outcome.end = PatchEnd::NotRepatchable;
            return outcome;
        }
    }
}

bool HackController::reloadToPatch(LoadResult &again)
{
    // The same file again, found where it was; its values are not taken, only its places.
    again = LoadHackFile(HackLocation{location.folder, loaded.path}, current, files);
    if (const std::optional<Message> message = NotRepatchableMessage(loaded.hackFile, again)) {
        dialogs.inform(message->title, message->text);
        return false;
    }
    // From now on the file is compared with what was read last.
    loaded = again;
    return true;
}
