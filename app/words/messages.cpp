// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include "numbertext.h"
#include "settingfacts.h"
#include "shownname.h"
#include "windowwords.h"

#include <iterator>

namespace {

// The not-found caption, title and message always name these two, whatever was tried.
const QString &cwdn()
{
    // The order of candidateNames carries meaning here: entry 1 is this name and entry 0 is the
    // one cwdnReg() returns. Reordering that list changes the not-found caption, title and
    // message, and the list must hold at least two names.
    return candidateNames[1];
}
const QString &cwdnReg()
{
    return candidateNames[0];
}

// The last entry is empty on purpose: JoinLines turns it into a blank line, so the reason that
// UnreadableMessage appends stands apart from this text. The list is built anew on each call, so a
// caller may append to its copy.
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
    // The default takes in DiskError and also the causes that only make sense for writing. A new
    // FileCause therefore reads as a disk error until it gets a case of its own.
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
// WriteReason takes the first row whose cause matches and falls back to the last row, so DiskError
// has to stay at the end and new rows go above it. Each sentence holds one %1, which WriteReason
// fills with the file's name.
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
    // A part with no row in skippedParts gives an empty text, which ReadyMessage would show as an
    // indented line with no words. A new SkippedPart needs a row in the table.
    for (const SkippedWords &row : skippedParts)
        if (row.part == part)
            return QString::fromLatin1(row.words);
    return {};
}

} // namespace

QString UnreadableReason(const LoadResult &load, NameFor reader)
{
    // TerminalName works from the path itself, while WindowName works from text, so the window's
    // route goes through DisplayText first.
    const auto named = [reader](const NativePath &path) {
        return reader == NameFor::Terminal ? TerminalName(path) : WindowName(DisplayText(path));
    };
    // A terminal's reader gets the folder too: nothing else on the line says where it is.
    if (!load.folderUnreadable)
        return named(reader == NameFor::Terminal ? load.path : load.path.filename()) +
               " is there, but cannot be read: " + WhyNotRead(load.readCause) + ".";
    // A path without a folder, such as "hack.prc", has an empty parent, and "./hack.prc" has the
    // parent "."; both mean the working folder and are worded that way, since neither gives a name
    // worth printing. "/palm/hack.prc" gives "The folder" followed by the name of "/palm".
    const NativePath folder = load.path.parent_path();
    const QString which = folder == NativePath(".") || folder.empty() ? QStringLiteral("The current folder")
                                                                      : QStringLiteral("The folder ") + named(folder);
    return which + " cannot be read: " + WhyNotRead(load.readCause) + ".";
}

QString NothingDecodedReason(const LoadResult &load, bool fileNamed)
{
    // The switch has no default, so a compiler that checks enum switches can report a LoadOutcome
    // without a case. The return after the switch only serves values outside those listed.
    switch (load.outcome) {
    case LoadOutcome::Loaded:
        // The outcome Loaded is no failure by itself, and load.scan is not consulted here. The
        // caller must already know that the file held nothing to decode.
        return QStringLiteral("no calibration or warning block in the file");
    case LoadOutcome::CannotOpen: {
        // With a file named by the user, the message is about that file alone. Otherwise a folder
        // was searched, and the message below lists every name that was looked for there.
        if (fileNamed)
            return QuotedTerminalName(load.path) + " cannot be opened: it is gone, or not an ordinary file";
        const NativePath folder = load.path.parent_path();
        const QString where = folder == NativePath(".") || folder.empty()
                                  ? QStringLiteral("the current folder")
                                  : QStringLiteral("the folder ") + QuotedTerminalName(folder);
        // Joins all names but the last with commas and sets "or" before the last: A, B, C becomes
        // "A, B or C". With a single name the first part would be empty and the text would start
        // with " or ", so this too relies on two names or more.
        const QString names = candidateNames.mid(0, candidateNames.size() - 1).join(QStringLiteral(", ")) + " or " +
                              candidateNames.last();
        return "no hack file in " + where + ": none of " + names + " is there as an ordinary file";
    }
    case LoadOutcome::TooLarge:
        return LargerThanLimitText();
    case LoadOutcome::CannotRead:
        return UnreadableReason(load, NameFor::Terminal);
    }
    return QStringLiteral("the file cannot be read");
}

QString WriteReason(const WriteResult &result, NameFor reader)
{
    // A successful result has no reason, so the text is empty. Callers that build a sentence round
    // the reason must therefore pass a failed result.
    if (result.ok())
        return {};
    // Here the result holds the file as text, so it is the terminal's route that has to convert,
    // the reverse of UnreadableReason.
    const QString name =
        reader == NameFor::Terminal ? TerminalName(NativePathOf(result.file)) : WindowName(result.file);
    for (const WriteWords &row : writeReasons)
        if (row.cause == result.cause)
            return QString::fromLatin1(row.sentence).arg(name);
    // Reached by a cause without a row: the last row's disk error then stands in, so a failed
    // write never goes unexplained.
    return QString::fromLatin1(std::rbegin(writeReasons)->sentence).arg(name);
}

QString ErrorLine(const QString &what)
{
    // The line brings its own newline, so callers such as UsageError and NotPatchedLines put
    // several lines together by plain concatenation. Text passed in should not end with a newline
    // itself.
    return QStringLiteral("wardtune: ") + what + '\n';
}

QString UsageError(const QString &what)
{
    return ErrorLine(what) + QStringLiteral("Try 'wardtune --help' for more information.\n");
}

// Gives the bare sentence, without the program's name in front or a newline behind; UsageError
// adds both to whatever it is given.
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
        // The two-argument arg() warns at run time when the text has fewer places than arguments.
        // Rows without a %2 therefore take the one-argument form, and their detail is dropped.
        return text.contains(QLatin1String("%2")) ? text.arg(what, detail) : text.arg(what);
    }
    // A problem without a row still tells the user something: the text it was about, unchanged.
    return what;
}

QString ProgramDescription(const QString &candidates)
{
    // The candidates start a line of their own and are followed directly by ", in that order.", so
    // the text passed in must not end with a newline.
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
    // Unlike QStringList::join, this ends the last line with a newline too, and an empty entry
    // becomes a blank line: {"a", ""} gives "a", a newline and another newline. An empty list
    // gives an empty text.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QString TitleStart(const QString &versionText)
{
    // Ends with the separator, ready for a text such as CaptionSuffix returns to follow it.
    return "Cellwarden Patch-Board - v" + versionText + " --- ";
}

QString CaptionSuffix(const LoadResult &load)
{
    // Tested before the kind, because without an opened file the caption names the two usual files
    // and not load.hackFile. A file that was opened but has kind None is named itself, in the
    // return at the end.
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
    // A fragment without a subject or full stop, so that NothingDecodedReason, TooLargeMessage and
    // NotRepatchableMessage can each build it into a sentence. QString::number writes the limit as
    // plain digits, without the locale's group separators.
    return "larger than " + QString::number(maxFileSize) + " bytes";
}

Message TooLargeMessage(const QString &hackFile)
{
    const QString name = WindowName(hackFile);
    // Goes through UnreadableMessage, so a file that is too large gets the same title and opening
    // lines as one that was not found, with this sentence as the last line.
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
    // A version 1.x file is patched like the others, but its warning levels are not, so the user
    // learns of it here. Each optional part of the message ends with an empty line, which keeps
    // the parts and the closing line apart whichever of them appear.
    if (kind == HackKind::Version1x) {
        lines << "ATTENTION: Only version 2.x or higher files allow you to patch"
              << "the warning levels. Please look for a newer version on my site:" << newerReleasesAddress << "";
    }
    // What counts as skipped depends on the kind as well as on the report, so the kind passed in
    // must be that of the file the report came from.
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
    // fileAsItWas decides the advice: with the old bytes in place the user can simply try again,
    // while after a failed restoration the file itself must be replaced first. The quoted "EXIT
    // without patch" repeats the menu's exitEntry and has to change along with it.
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
    // This text promises that the file is as the other program made it and does not look at
    // result.fileAsItWas. It therefore suits only results where Wardtune wrote nothing to the
    // file. The two choices are quoted from constants, so a change to their wording carries over
    // into the explanation.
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

// Judges a second reading of the file: returns the message that explains why the settings cannot
// go into it, or nullopt when patching may go on. It only builds text and touches neither the file
// nor the settings.
std::optional<Message> NotRepatchableMessage(const QString &hackFile, const LoadResult &again)
{
    const QString name = WindowName(hackFile);
    QString why;
    // The outcome is tested before the scan, so that a file that could not be opened or read is
    // reported for that reason and not as one without settings.
    if (again.outcome == LoadOutcome::CannotOpen)
        why = WindowName(again.hackFile) + " is gone, or is no longer an ordinary file.";
    else if (again.outcome == LoadOutcome::CannotRead)
        why = UnreadableReason(again);
    else if (again.outcome == LoadOutcome::TooLarge)
        why = WindowName(again.hackFile) + " is " + LargerThanLimitText() + " now and cannot be a Cellwarden hack.";
    else if (again.scan.kind == HackKind::None)
        why = WindowName(again.hackFile) + " holds no block of Cellwarden's settings now.";
    // Still empty only when none of the failed outcomes applied and the scan found a kind other
    // than None, which is the case where the file can be patched.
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
    // Ends after "in " with a blank, leaving the folder to be added behind it.
    return "Open " + WindowName(hackFile) + " in ";
}

Message UnpatchedMessage(const QString &hackFile, const QString &folder, const QString &otherFile,
                         const QString &otherFolder)
{
    // An empty otherFile means that a folder is to be opened, not a certain file in it. The
    // question then ends "and open the folder F?" instead of "and open a.prc in F?".
    const QString other = otherFile.isEmpty() ? "the folder " + WindowName(otherFolder)
                                              : WindowName(otherFile) + " in " + WindowName(otherFolder);
    return {"CHANGES NOT PATCHED",
            JoinLines({"Leave your changes to " + WindowName(hackFile) + " in " + WindowName(folder) + " unpatched,",
                       "and open " + other + "?"})};
}

// What `detail` must hold depends on `why`: for OutOfRange it is the whole rule, as OutOfRangeRule
// or PresetRangeRule words it; for NoPlace it is the name that stands before "has no place"; for
// CalibrationSpan and LevelGap it is an addition in brackets. The other refusals ignore it.
QString EditRefusalLine(EditRefusal why, const QString &subject, const QString &detail)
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
        rule = detail;
        break;
    case EditRefusal::NotAFlag:
        rule = QStringLiteral("a flag is on or off");
        break;
    case EditRefusal::NotAPosition:
        rule = QStringLiteral("a position is X,Y in pixels, such as 16,40");
        break;
    case EditRefusal::NotAPixel:
        rule = QStringLiteral("a position is a whole number of pixels, such as 16");
        break;
    case EditRefusal::OffTheGrid:
        // One arg() call fills both places, since it replaces every occurrence of %1. With a step
        // of 8 the rule names 8 twice.
        rule = QStringLiteral("X must be a multiple of %1: the hack moves the symbol in steps of %1 pixels")
                   .arg(symbolStep);
        break;
    case EditRefusal::NotAPreset:
        rule = QStringLiteral("a preset is a whole number, such as 6 ('wardtune --help' lists them)");
        break;
    case EditRefusal::NoPlace:
        rule = detail + " has no place for this setting";
        break;
    case EditRefusal::CalibrationSpan:
        // The span is kept in hundredths of a volt, so 15 would read as 0.15. The C locale gives a
        // decimal point whatever the user's locale, matching the "2.15" that the other rules write
        // out.
        rule = "the maximum must be at least " + NumberText(float(calibrationSpan) / 100.0f, QLocale::c()) +
               " V above the minimum (" + detail + ")";
        break;
    case EditRefusal::LevelGap:
        rule = "each warning level must be at least " + NumberText(float(levelGap) / 100.0f, QLocale::c()) +
               " V below the one before, level 1 highest (" + detail + ")";
        break;
    case EditRefusal::NoSettings:
        rule = QStringLiteral("no calibration or warning block in the file, so nothing can be patched");
        break;
    }
    return ErrorLine(subject + ": " + rule);
}

QString TypedText(const QString &typed)
{
    // Long enough for any value a setting takes, short enough for one line.
    constexpr qsizetype longest = 60;
    if (typed.size() <= longest)
        return QuotedTerminalText(typed);
    // A text of 60 is shown whole, while one of 61 is cut to its first 48 and followed by "... (61
    // characters)". The sizes are those of QString, in UTF-16 units, so a character outside the
    // basic plane counts as two.
    qsizetype cut = longest - 12;
    // If the last unit kept is the first half of a surrogate pair, its other half lies beyond the
    // cut. Dropping it too keeps half a character out of the output.
    if (typed[cut - 1].isHighSurrogate())
        --cut;
    // The text is cut before it is quoted, so the quoting covers just what was typed, and the dots
    // and the count, which is that of the full text, stand outside it.
    return QuotedTerminalText(typed.left(cut)) + QStringLiteral("... (%1 characters)").arg(typed.size());
}

QString FromFileText(const QString &setting, const NativePath &file)
{
    return QuotedTerminalText(setting) + " (as " + QuotedTerminalName(file.filename()) + " holds it)";
}

namespace {

QString VoltsText(int hundredths, const QLocale &locale)
{
    // Divides as a float: 215 gives 2.15, where whole-number division would give 2.
    return NumberText(static_cast<float>(hundredths) / 100.0f, locale);
}

} // namespace

QString OutOfRangeRule(const SettingFact &fact, const QLocale &locale)
{
    const ValueRange &range = fact.range;
    // Voltages are stored in hundredths and shown in volts in the given locale. Other settings are
    // whole numbers, which arg() writes as plain digits, so the locale plays no part in the lines
    // below.
    if (IsVoltage(fact.role))
        return "the value must lie from " + VoltsText(range.low, locale) + " to " + VoltsText(range.high, locale) +
               " V";
    const QString what = fact.role == SettingRole::X   ? QStringLiteral("X")
                         : fact.role == SettingRole::Y ? QStringLiteral("Y")
                                                       : QStringLiteral("the value");
    // Chained arg() calls work here because what goes in is a fixed word or a number, which cannot
    // bring in a new "%2". Typed text would need the single step that UsageProblemText uses.
    return QStringLiteral("%1 must lie from %2 to %3").arg(what).arg(range.low).arg(range.high);
}

QString PresetRangeRule()
{
    // Presets count from 0, so the highest number is one less than their count: 7 presets would
    // give "from 0 to 6". PresetOptionHelp numbers its list the same way.
    return QStringLiteral("the value must lie from 0 to %1, as the menu lists the presets").arg(presetCount - 1);
}

QString OtherValueText(const QString &setting, const QString &value)
{
    return setting + " is " + value;
}

QString PatchedFileLine(const NativePath &path)
{
    return "Patched: " + TerminalName(path) + '\n';
}

QString ChangeLine(const QString &setting, const QString &before, const QString &after)
{
    return setting + ": " + before + " -> " + after + '\n';
}

QString InfoTextsOnlyLine()
{
    return QStringLiteral("No setting changed; the info screen's texts were written to match them.\n");
}

QString LeftUntouchedLine(const NativePath &path)
{
    return "No setting changed: " + TerminalName(path) + " was left untouched.\n";
}

QString NoPlaceLine(const NativePath &path, const QStringList &settings)
{
    // Meant for at least one setting; an empty list would leave nothing after the colon.
    return "Not written, " + TerminalName(path.filename()) + " has no place for them: " + settings.join(", ") + '\n';
}

QString DryRunLine(bool changes)
{
    return changes ? QStringLiteral("Nothing was written: this is what the patch would write.\n")
                   : QStringLiteral("Nothing was written, and the patch would change no setting.\n");
}

QString WouldBeRefusedLine(const WriteResult &result)
{
    // Needs a failed result: for a successful one WriteReason is empty and the line would break
    // off after the colon.
    return ErrorLine("the patch would not be written: " + WriteReason(result, NameFor::Terminal));
}

QString NotPatchedLines(const WriteResult &result)
{
    // The cause comes first, and a second error line follows only when the old bytes could not be
    // put back. Like WouldBeRefusedLine, this expects a failed result.
    QString text = ErrorLine(WriteReason(result, NameFor::Terminal));
    if (!result.fileAsItWas)
        text += ErrorLine("Wardtune could not put the old bytes of " + TerminalName(NativePathOf(result.file)) +
                          " back, so it may be damaged: copy it anew from your backup or your Pilot.");
    return text;
}

QString ReportLostLine(const NativePath &path, const QString &why)
{
    // The patch is already in the file at this point, so the line says so before it names the
    // failure. This is the case that the help lists as exit status 3.
    return ErrorLine(TerminalName(path) + " was patched, but the report of it could not be written: " + why);
}

QString PresetOptionHelp()
{
    QStringList lines{QStringLiteral("Applies preset N and patches the file, without a window:")};
    // The captions are decoded as UTF-8, unlike the tables of this file, which are read as
    // Latin-1. presetCaptions must have an entry for every number below presetCount.
    for (int i = 0; i < presetCount; ++i)
        lines << QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(presetCaptions[std::size_t(i)]));
    // Leaves no newline at the end, where JoinLines would add one.
    return lines.join('\n');
}

QString SetOptionHelp()
{
    return QStringLiteral("Sets one setting (see below) and patches the file, without a window; after "
                          "--preset, in the order given. With --print, prints what would be written and "
                          "writes nothing.");
}

namespace {

// What each kind of setting is, for --help; the ranges and ties come from the facts.
QString RoleWords(SettingRole role, int level)
{
    // `level` counts from 0 and is used for Level alone, so 0 reads "warning level 1"; other roles
    // may pass anything. Min's "its bottom bar" leans on the words for Max, so it reads well only
    // right after that entry. X and Y leave the switch to share the last return.
    switch (role) {
    case SettingRole::Max:
        return QStringLiteral("the symbol's top bar");
    case SettingRole::Min:
        return QStringLiteral("its bottom bar");
    case SettingRole::Level:
        return QStringLiteral("warning level %1").arg(level + 1);
    case SettingRole::Hide:
        return QStringLiteral("on or off: hide the symbol above max");
    case SettingRole::Once:
        return QStringLiteral("on or off: warn once only per level");
    case SettingRole::X:
    case SettingRole::Y:
        break;
    }
    return QStringLiteral("the symbol's place in pixels");
}

QString RangeWords(const SettingFact &fact, const QLocale &locale)
{
    if (IsVoltage(fact.role))
        return VoltsText(fact.range.low, locale) + " to " + VoltsText(fact.range.high, locale) + " V";
    // A step of 1 goes without saying. A range of 0 to 16 with a step of 8 reads "0 to 16 in steps
    // of 8".
    const QString steps = fact.step > 1 ? QStringLiteral(" in steps of %1").arg(fact.step) : QString();
    return QStringLiteral("%1 to %2").arg(fact.range.low).arg(fact.range.high) + steps;
}

// "  name, name   text", the text wrapped under itself.
QString HelpEntry(const QString &names, const QString &text)
{
    // The names are padded to 32 characters and every word brings a blank before it, so the text
    // starts after 33 characters.
    constexpr qsizetype column = 33;
    constexpr qsizetype width = 79;
    QString lines;
    // leftJustified does not shorten, so names longer than the column stay whole and push the text
    // of their line to the right.
    QString line = ("  " + names).leftJustified(column - 1);
    bool empty = true; // no word on the line yet
    // A number keeps its unit on its line.
    const QChar joined(0x1F);
    // Splitting at blanks would let "2.15 V" break across two lines. The blank before a V is
    // swapped for a control character during the split and put back in each word, so the texts
    // must not contain that character themselves. The copy is needed because replace() changes the
    // string in place.
    for (QString word : QString(text).replace(" V", QString(joined) + 'V').split(' ')) {
        word.replace(joined, ' ');
        // The 1 is the blank before the word: on a line of 70, a word of 8 just fits at 79, while
        // one of 9 would make 80 and wraps. The test of `empty` puts a word too long for any line
        // on the current one instead of leaving that line without text.
        if (!empty && line.size() + 1 + word.size() > width) {
            lines += line + '\n';
            // Indented one short of the text's column, because the blank added with the next word
            // makes up the difference.
            line = QString(column - 1, ' ');
            empty = true;
        }
        line += ' ' + word;
        empty = false;
    }
    return lines + line + '\n';
}

} // namespace

QString SettingNamesHelp(const QLocale &locale)
{
    QString text = QStringLiteral("\nSettings for --set NAME=VALUE (the window's ranges and rules apply):\n");
    // Each battery type's row beside the other's: they share their facts but the name.
    constexpr std::size_t perBattery = 7;
    for (std::size_t i = 0; i < perBattery; ++i) {
        const SettingFact &alkaline = settingFacts[i];
        const SettingFact &nicad = settingFacts[i + perBattery];
        QString words = RoleWords(alkaline.role, alkaline.level);
        // Flags have no range to print, as their words already say "on or off".
        if (!IsFlag(alkaline.role))
            words += ", " + RangeWords(alkaline, locale);
        // `above` names the setting that this one must stay above, and is null where there is
        // none. section('.', 1) drops the battery's part, so "alkaline.level2" becomes "level2"
        // and the sentence holds for both names of the entry.
        if (alkaline.above)
            words += "; at least " + NumberText(float(alkaline.gap) / 100.0f, locale) + " V above " +
                     QString::fromLatin1(alkaline.above).section('.', 1);
        text += HelpEntry(QLatin1String(alkaline.name) + ", " + QLatin1String(nicad.name), words);
    }
    // X and Y belong to neither battery type, so they are looked up by role and not through the
    // loop's row numbers.
    const SettingFact &x = FactOf(SettingRole::X);
    const SettingFact &y = FactOf(SettingRole::Y);
    text += HelpEntry(QStringLiteral("position=X,Y"),
                      RoleWords(SettingRole::X, 0) + ", X " + RangeWords(x, locale) + ", Y " + RangeWords(y, locale));
    text += HelpEntry(QLatin1String(x.name) + ", " + QLatin1String(y.name), QStringLiteral("X or Y alone"));
    // These lines are broken by hand and do not pass through HelpEntry. The exit statuses are
    // stated here as plain text, so a change to what the program returns must be repeated in them.
    return text + QStringLiteral("A number is digits, with a sign if you like; a voltage is in volts with a dot or\n"
                                 "the locale's decimal separator, in hundredths, and may end in V, as --print\n"
                                 "writes it: alkaline.level1=2.15, or '2.15 V'. The bars follow the calibration.\n"
                                 "--print --json writes every setting under the name --set takes (alkaline.max\n"
                                 "is .alkaline.max to jq), so each value can be given back.\n"
                                 "Exit status: 0 done (patched, printed, or nothing to change); 1 no hack file,\n"
                                 "or it cannot be read, or the write failed: the file is as it was; 2 a wrong\n"
                                 "command line or a refused edit: the file is untouched; 3 the file was patched,\n"
                                 "but its report could not be written.\n");
}
