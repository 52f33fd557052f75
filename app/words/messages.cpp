// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include "shownname.h"
#include "windowwords.h"

#include <iterator>

namespace {

// The not-found caption, title and message always name these two, whatever was tried.
const QString &cwdn()
{
    return candidateNames[1];
}
const QString &cwdnReg()
{
    return candidateNames[0];
}

QStringList notFoundLines()
{
    return {
        "This means, there's either no " + cwdn() + " or " + cwdnReg() + " file,",
        "nor any previous version in the same directory with Wardtune, or",
        "the .PRC file found is not valid.",
        "",
        "You can play around with the controls, but not patch will be done,",
        "when you exit the program!",
        "",
    };
}

QString notFoundTitle()
{
    return "NO " + cwdn() + " OR " + cwdnReg() + " FOUND";
}

// Why a file or folder could not be read, to end "... cannot be read: ".
QString WhyNotRead(FileCause cause)
{
    switch (cause) {
    case FileCause::NoRight:
        return QStringLiteral("you have no right to read it");
    case FileCause::InUse:
        return QStringLiteral("another program holds it open and lets no one else read it");
    case FileCause::LinkLoop:
        return QStringLiteral("its symbolic links lead round in a loop");
    default:
        return QStringLiteral("the disk reported an error");
    }
}

// Why a write was not done, %1 the file's name; the disk's error is the last row.
struct WriteWords {
    FileCause cause;
    const char *sentence;
};
constexpr WriteWords writeReasons[] = {
    {FileCause::Changed, "%1 was changed by another program after Wardtune read it."},
    {FileCause::Replaced, "%1 was replaced by another file after Wardtune read it."},
    {FileCause::Removed, "%1 was removed or renamed by another program after Wardtune read it."},
    {FileCause::NotAFile, "%1 was replaced by something that is not a file after Wardtune read it."},
    {FileCause::OtherLength, "The patch for %1 has another length."},
    {FileCause::WriteProtected, "%1 is write-protected, so Wardtune may not change it."},
    {FileCause::NoRight, "You may not change %1: your user has no right to write it."},
    {FileCause::ReadOnlyDisk, "%1 is on a disk that is read-only, so Wardtune cannot change it."},
    {FileCause::DiskFull, "The disk is full, so the patched %1 could not be saved."},
    {FileCause::QuotaExceeded, "Your disk quota is used up, so the patched %1 could not be saved."},
    {FileCause::InUse,
     "%1 is open in another program that lets no one else change it. Close it there, then patch again."},
    {FileCause::LinkLoop, "The symbolic links of %1 lead round in a loop, so Wardtune cannot reach the file."},
    {FileCause::ModeNotKept, "Wardtune could not keep the mode of %1: a change by your user would clear its set-ID "
                             "bits, and your user may not set them again."},
    {FileCause::DiskError, "The disk reported an error while the patched %1 was being saved."},
};

// The Ready message's names of what a file had no place for.
struct SkippedWords {
    SkippedPart part;
    const char *words;
};
constexpr SkippedWords skippedParts[] = {
    {SkippedPart::Position, "the symbol position"},
    {SkippedPart::PositionPartly, "the symbol position (only partly written)"},
    {SkippedPart::Calibration, "the symbol calibration"},
    {SkippedPart::CalibrationAndHide, "the symbol calibration and the hide options"},
    {SkippedPart::LevelsAndOnce, "the warning levels and the warn-once options"},
};

QString SkippedText(SkippedPart part)
{
    for (const SkippedWords &row : skippedParts)
        if (row.part == part)
            return QString::fromLatin1(row.words);
    return {};
}

} // namespace

QString UnreadableReason(const LoadResult &load, NameFor reader)
{
    const auto named = [reader](const NativePath &path) {
        return reader == NameFor::Terminal ? TerminalName(path) : WindowName(DisplayText(path));
    };
    if (!load.folderUnreadable)
        return named(load.path.filename()) + " is there, but cannot be read: " + WhyNotRead(load.readCause) + ".";
    const NativePath folder = load.path.parent_path();
    const QString which = folder == NativePath(".") || folder.empty() ? QStringLiteral("The current folder")
                                                                      : QStringLiteral("The folder ") + named(folder);
    return which + " cannot be read: " + WhyNotRead(load.readCause) + ".";
}

QString NothingDecodedReason(const LoadResult &load)
{
    switch (load.outcome) {
    case LoadOutcome::Loaded:
        return QStringLiteral("no calibration or warning block in the file");
    case LoadOutcome::CannotOpen:
        return QStringLiteral("no hack file found, or it cannot be opened");
    case LoadOutcome::TooLarge:
        return LargerThanLimitText();
    case LoadOutcome::CannotRead:
        return UnreadableReason(load, NameFor::Terminal);
    }
    return QStringLiteral("the file cannot be read");
}

QString WriteReason(const WriteResult &result, NameFor reader)
{
    if (result.ok())
        return {};
    const QString name =
        reader == NameFor::Terminal ? TerminalName(NativePathOf(result.file)) : WindowName(result.file);
    for (const WriteWords &row : writeReasons)
        if (row.cause == result.cause)
            return QString::fromLatin1(row.sentence).arg(name);
    return QString::fromLatin1(std::rbegin(writeReasons)->sentence).arg(name);
}

QString ErrorLine(const QString &what)
{
    return QStringLiteral("wardtune: ") + what + '\n';
}

QString UsageError(const QString &what)
{
    return ErrorLine(what) + QStringLiteral("Try 'wardtune --help' for more information.\n");
}

QString UsageProblemText(UsageProblem problem, const QString &what, const QString &detail)
{
    struct Row {
        UsageProblem problem;
        const char *text; // %1 what, %2 the detail
    };
    static constexpr Row rows[] = {
        {UsageProblem::NeedsValue, "option %1 needs a value"},
        {UsageProblem::UnknownOption, "unknown option %1"},
        {UsageProblem::TooManyPaths, "one FILE or FOLDER at most, not %1"},
        {UsageProblem::NoSuchPath, "no such file or folder: %1"},
        {UsageProblem::CannotLookAt, "cannot look at %1: %2"},
    };
    for (const Row &row : rows) {
        if (row.problem != problem)
            continue;
        // In one step, so that a "%2" in what was typed is never taken for a place.
        const QString text = QString::fromLatin1(row.text);
        return text.contains(QLatin1String("%2")) ? text.arg(what, detail) : text.arg(what);
    }
    return what;
}

QString ProgramDescription(const QString &candidates)
{
    return QStringLiteral("Wardtune, the Cellwarden Patch-Board: edits the settings of the Cellwarden\n"
                          "battery hack for Palm OS inside its hack file (.PRC). Without FILE or FOLDER\n"
                          "it looks in the current folder for the first of\n") +
           candidates +
           QStringLiteral(", in that order.\n"
                          "After --, every argument is a path, even one that starts with a dash.");
}

QString WriteErrorText(const QString &why)
{
    return QStringLiteral("write error: ") + why;
}

QString NoDisplayText()
{
    return ErrorLine(QStringLiteral("cannot open the window: no DISPLAY or WAYLAND_DISPLAY; try 'wardtune --print'"));
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QString TitleStart(const QString &versionText)
{
    return "Cellwarden Patch-Board - v" + versionText + " --- ";
}

QString CaptionSuffix(const LoadResult &load)
{
    if (!load.opened())
        return "NO PATCHABLE " + cwdn() + " OR " + cwdnReg() + " FILE FOUND";
    switch (load.scan.kind) {
    case HackKind::Version1x:
        return "Version 1.x  " + WindowName(load.hackFile) + " file found";
    case HackKind::Version3x:
        return "Version 3.x  " + WindowName(load.hackFile) + " file found";
    case HackKind::None:
        break;
    }
    return "NO PATCHABLE " + WindowName(load.hackFile) + " FILE FOUND";
}

Message NotFoundMessage()
{
    return {notFoundTitle(), JoinLines(notFoundLines())};
}

QString LargerThanLimitText()
{
    return "larger than " + QString::number(maxFileSize) + " bytes";
}

Message TooLargeMessage(const QString &hackFile)
{
    const QString name = WindowName(hackFile);
    return UnreadableMessage(name + " is " + LargerThanLimitText() + " and cannot be a Cellwarden hack.");
}

Message UnreadableMessage(const QString &reason)
{
    return {notFoundTitle(), JoinLines(notFoundLines() << reason)};
}

Message Version1Message()
{
    return {"GET MORE FROM CELLWARDEN", JoinLines({
                                            "Wardtune detected a version 1.x of Cellwarden only!",
                                            "",
                                            "If you are a registered user of Cellwarden, copy",
                                            "the latest version you got to the Wardtune directory!",
                                            "",
                                            "You will be able to play with the warning level section,",
                                            "but only the version 3.x hack will use it.",
                                        })};
}

Message OutOfRangeMessage(const QString &hackFile)
{
    const QString name = WindowName(hackFile);
    return {"VALUES OUT OF RANGE", JoinLines({
                                       "Some values in " + name + " lie outside the ranges that the controls can show.",
                                       "They were brought into those ranges, so the patch writes the values shown.",
                                   })};
}

Message ReadyMessage(HackKind kind, const QString &hackFile, const EncodeReport &report)
{
    const QString name = WindowName(hackFile);
    QStringList lines{
        "Your file has been patched. Before you hot-sync the new",
        name + ", disable the old version on your Pilot using",
        "Hackmaster. However, you don't have to delete the old hack.",
        "",
    };
    if (kind == HackKind::Version1x) {
        lines << "ATTENTION: Only version 2.x or higher files allow you to patch"
              << "the warning levels. Please look for a newer version on my site:" << newerReleasesAddress << "";
    }
    const std::vector<SkippedPart> skipped = report.skipped(kind);
    if (!skipped.empty()) {
        lines << "NOTE: " + name + " has no place for the following, so they were not patched:";
        for (const SkippedPart what : skipped)
            lines << "   " + SkippedText(what);
        lines << "";
    }
    lines << QString(20, ' ') + "Fun and a long battery life.";
    return {"Ready", JoinLines(lines)};
}

Message NotPatchedMessage(const QString &hackFile, const WriteResult &result)
{
    const QString name = WindowName(hackFile);
    QStringList lines{"The patch could not be written to " + name + ":", WriteReason(result), ""};
    if (result.fileAsItWas)
        lines << name + " was left as it was. Mend the cause and patch again,"
              << "or leave with \"EXIT without patch\".";
    else
        lines << "Wardtune could not put the old bytes of " + name + " back, so it may be damaged:"
              << "copy it anew from your backup or your Pilot before you hot-sync it.";
    return {"PATCH NOT DONE", JoinLines(lines)};
}

Message ChangedMessage(const QString &hackFile, const WriteResult &result)
{
    const QString name = WindowName(hackFile);
    return {"PATCH NOT DONE",
            JoinLines({
                "The patch could not be written to " + name + ":",
                WriteReason(result),
                "",
                name + " was left as the other program made it; your settings are kept.",
                "\"" + patchAsItIsNow + "\" reads " + name + " again and patches your settings into it;",
                "\"" + leaveIt + "\" leaves it alone and the window open.",
            })};
}

std::optional<Message> NotRepatchableMessage(const QString &hackFile, const LoadResult &again)
{
    const QString name = WindowName(hackFile);
    QString why;
    if (again.outcome == LoadOutcome::CannotOpen)
        why = WindowName(again.hackFile) + " is gone, or is no longer an ordinary file.";
    else if (again.outcome == LoadOutcome::CannotRead)
        why = UnreadableReason(again);
    else if (again.outcome == LoadOutcome::TooLarge)
        why = WindowName(again.hackFile) + " is " + LargerThanLimitText() + " now and cannot be a Cellwarden hack.";
    else if (again.scan.kind == HackKind::None)
        why = WindowName(again.hackFile) + " holds no block of Cellwarden's settings now.";
    if (why.isEmpty())
        return std::nullopt;
    return Message{"PATCH NOT DONE", JoinLines({
                                         name + " was read again, but it has no place for your settings now:",
                                         why,
                                         "",
                                         name + " was left as it is; your settings are kept.",
                                     })};
}

QString OpenRememberedCaption(const QString &hackFile)
{
    return "Open " + WindowName(hackFile) + " in ";
}

Message UnpatchedMessage(const QString &hackFile, const QString &folder, const QString &otherFile,
                         const QString &otherFolder)
{
    const QString other = otherFile.isEmpty() ? "the folder " + WindowName(otherFolder)
                                              : WindowName(otherFile) + " in " + WindowName(otherFolder);
    return {"CHANGES NOT PATCHED",
            JoinLines({"Leave your changes to " + WindowName(hackFile) + " in " + WindowName(folder) + " unpatched,",
                       "and open " + other + "?"})};
}

QString EditRefusalLine(EditRefusal why, const QString &typed, const QString &detail)
{
    QString rule;
    switch (why) {
    case EditRefusal::UnknownName:
        rule = QStringLiteral("no setting of that name ('wardtune --help' lists them)");
        break;
    case EditRefusal::NotNameValue:
        rule = QStringLiteral("--set takes NAME=VALUE, such as alkaline.level1=2.15");
        break;
    case EditRefusal::NotAVoltage:
        rule = QStringLiteral("a voltage is a number of volts, such as 2.15");
        break;
    case EditRefusal::NotHundredths:
        rule = QStringLiteral("a voltage has at most two decimals (hundredths of a volt)");
        break;
    case EditRefusal::OutOfRange:
        rule = "the value must lie from " + detail;
        break;
    case EditRefusal::NotAFlag:
        rule = QStringLiteral("a flag is on or off");
        break;
    case EditRefusal::NotAPosition:
        rule = QStringLiteral("a position is X,Y in pixels, such as 16,40");
        break;
    case EditRefusal::OffTheGrid:
        rule = QStringLiteral("X must be a multiple of 8: the hack moves the symbol in steps of 8 pixels");
        break;
    case EditRefusal::NoSuchPreset:
        rule = QStringLiteral("a preset is a number from 0 to 9, as the menu lists them");
        break;
    case EditRefusal::NoPlace:
        rule = detail + " has no place for this setting";
        break;
    case EditRefusal::CalibrationSpan:
        rule = "the maximum must be at least 0.07 V above the minimum (" + detail + ")";
        break;
    case EditRefusal::LevelGap:
        rule = "each warning level must be at least 0.05 V below the one before, level 1 highest (" + detail + ")";
        break;
    case EditRefusal::NoSettings:
        rule = QStringLiteral("no calibration or warning block in the file, so nothing can be patched");
        break;
    }
    return ErrorLine(typed + ": " + rule);
}

QString FromFileText(const QString &setting, const NativePath &file)
{
    return setting + " (as " + TerminalName(file.filename()) + " holds it)";
}

QString PatchedFileLine(const NativePath &path)
{
    return "Patched: " + TerminalName(path) + '\n';
}

QString ChangeLine(const QString &setting, const QString &before, const QString &after)
{
    return setting + ": " + before + " -> " + after + '\n';
}

QString NothingChangedLine()
{
    return QStringLiteral("No setting changed.\n");
}

QString NotPatchedLines(const WriteResult &result)
{
    QString text = ErrorLine(WriteReason(result, NameFor::Terminal));
    if (!result.fileAsItWas)
        text += ErrorLine("Wardtune could not put the old bytes of " + TerminalName(NativePathOf(result.file)) +
                          " back, so it may be damaged: copy it anew from your backup or your Pilot.");
    return text;
}

QString PresetOptionHelp()
{
    QStringList lines{QStringLiteral("Applies preset N and patches the file, without a window:")};
    for (int i = 0; i < presetCount; ++i)
        lines << QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(presetCaptions[std::size_t(i)]));
    return lines.join('\n');
}

QString SetOptionHelp()
{
    return QStringLiteral("Sets one setting (see below) and patches the file, without a window; after "
                          "--preset, in the order given. With --print, prints what would be written and "
                          "writes nothing.");
}

QString SettingNamesHelp()
{
    return QStringLiteral("\nSettings for --set NAME=VALUE (the window's ranges and rules apply):\n"
                          "  alkaline.max, nicad.max        the symbol's top bar, 1.5 to 3.5 V\n"
                          "  alkaline.min, nicad.min        its bottom bar, 1.4 to 3 V; max at least\n"
                          "                                 0.07 V above min\n"
                          "  alkaline.level1, nicad.level1  warning level 1, 1.6 to 2.5 V\n"
                          "  alkaline.level2, nicad.level2  warning level 2, 1.55 to 2.45 V\n"
                          "  alkaline.level3, nicad.level3  warning level 3, 1.5 to 2.4 V; each level\n"
                          "                                 at least 0.05 V below the one before\n"
                          "  alkaline.hide, nicad.hide      on or off: hide the symbol above max\n"
                          "  alkaline.once, nicad.once      on or off: warn once only per level\n"
                          "  position=X,Y                   the symbol's place in pixels, X 0 to 152\n"
                          "                                 in steps of 8, Y 0 to 147\n"
                          "Voltages are in volts with a dot or the locale's decimal separator, in\n"
                          "hundredths: alkaline.level1=2.15. The bars follow the calibration.\n"
                          "A refused value exits with status 2, a failed write with 1; the file is\n"
                          "then as it was.\n");
}
