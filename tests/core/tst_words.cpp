// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words the user reads, held here once: each cause to its sentence, each message box's
// title and lines as the design has them, the window's tooltips and accessible names, and
// the command line's error lines. Every other test asserts causes, kinds and outcomes, and
// takes the words from app/words/messages and app/words/windowwords.h.
#include "coretest.h"
#include "messages.h"
#include "windowwords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A message box's text split at its line ends: every line, the last one too, ends with a
// line feed.
QStringList LinesOf(const Message &message)
{
    // A split keeps empty pieces, so "a\nb\n" gives "a", "b" and a last empty piece that stands
    // for the closing line feed. An empty text gives that one empty piece alone, and so ends as a
    // list without lines.
    QStringList lines = message.text.split(QLatin1Char('\n'));
    // takeLast() both tests the last piece and takes it off the list, so the lines returned below
    // no longer hold it. The isEmpty() test has to come first, because takeLast() needs a list
    // with at least one entry.
    if (lines.isEmpty() || !lines.takeLast().isEmpty())
        return {"(the text does not end with a line feed)"};
    // Empty pieces in the middle stay in the list, which is why the expected lines further down
    // show a blank line of a box as "". A text that lacks its last line feed gives the bracketed
    // sentence above instead, so the row fails with the reason in its output.
    return lines;
}

// Builds the result of a write that failed for the given cause. The file name is fixed, as the
// expected sentences spell it out. asItWas tells whether the file still has its old bytes: true
// leads to "was left as it was", while false, as in the row NotPatchedAndDamaged, leads to the
// advice to copy the file anew.
WriteResult Refused(FileCause cause, bool asItWas = true)
{
    // The values go in by position, so their order here has to follow the order of the members of
    // WriteResult.
    return {cause, QStringLiteral("CWDN.PRC"), asItWas};
}

// Builds the result of a load that found something it could not read. With folder set, the trouble
// lies with the folder that holds path and not with the file, and the sentence names that folder:
// "card/CWDN_REG.PRC" leads to "The folder card cannot be read".
LoadResult Unreadable(FileCause cause, const char *path = "CWDN.PRC", bool folder = false)
{
    LoadResult load;
    load.outcome = LoadOutcome::CannotRead;
    // fromLatin1 takes the bytes one by one as characters, so the paths given to this helper
    // should stay plain ASCII.
    load.path = NativePathOf(QString::fromLatin1(path));
    // The name shown is taken from the path and not passed in beside it, so the two cannot
    // disagree: "card/CWDN_REG.PRC" gives CWDN_REG.PRC.
    load.hackFile = DisplayText(load.path.filename());
    load.readCause = cause;
    // This flag alone decides between the two kinds of sentence. The rows NoRight and Folder share
    // the cause FileCause::NoRight, yet one speaks of the file and the other of its folder.
    load.folderUnreadable = folder;
    return load;
}

// The cause of a refused write, to its sentence.
struct WriteCase {
    // No test body reads this. It is there for RowName{}, the name generator of the suites, and
    // googletest takes only letters, digits and underscores in such names, with no two alike in
    // one suite.
    std::string name;
    FileCause cause;
    // The whole sentence with its full stop, and empty for FileCause::None, where there is nothing
    // to explain.
    QString sentence;
};

// An empty fixture: it ties the row type to the suite, so that GetParam() in the test returns a
// WriteCase.
class WriteWords : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteWords, EachCauseItsSentence)
{
    // Only the cause changes from row to row, while the file name and asItWas stay as Refused()
    // sets them. A mismatch therefore points at the sentence of that one cause.
    EXPECT_EQ(WriteReason(Refused(GetParam().cause)), GetParam().sentence);
}

// The rows are listed by hand, so a cause added to FileCause is tested here only once it gets a
// row. The sentences are compared character by character, which means that a change of wording in
// the messages has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Words, WriteWords,
    testing::Values(
        WriteCase{"Written", FileCause::None, ""},
        WriteCase{"Changed", FileCause::Changed, "CWDN.PRC was changed by another program after Wardtune read it."},
        WriteCase{"Replaced", FileCause::Replaced, "CWDN.PRC was replaced by another file after Wardtune read it."},
        WriteCase{"Removed", FileCause::Removed,
                  "CWDN.PRC was removed or renamed by another program after Wardtune read it."},
        WriteCase{"NotAFile", FileCause::NotAFile,
                  "CWDN.PRC was replaced by something that is not a file after Wardtune read it."},
        WriteCase{"OtherLength", FileCause::OtherLength, "The patch for CWDN.PRC has another length."},
        WriteCase{"WriteProtected", FileCause::WriteProtected,
                  "CWDN.PRC is write-protected, so Wardtune may not change it."},
        WriteCase{"NoRight", FileCause::NoRight, "You may not change CWDN.PRC: your user has no right to write it."},
        WriteCase{"ReadOnlyDisk", FileCause::ReadOnlyDisk,
                  "CWDN.PRC is on a disk that is read-only, so Wardtune cannot change it."},
        WriteCase{"DiskFull", FileCause::DiskFull, "The disk is full, so the patched CWDN.PRC could not be saved."},
        WriteCase{"QuotaExceeded", FileCause::QuotaExceeded,
                  "Your disk quota is used up, so the patched CWDN.PRC could not be saved."},
        WriteCase{"InUse", FileCause::InUse,
                  "CWDN.PRC is open in another program that lets no one else change it. Close it there, then patch "
                  "again."},
        WriteCase{"LinkLoop", FileCause::LinkLoop,
                  "The symbolic links of CWDN.PRC lead round in a loop, so Wardtune cannot reach the file."},
        WriteCase{"ModeNotKept", FileCause::ModeNotKept,
                  "Wardtune could not keep the mode of CWDN.PRC: a change by your user would clear its set-ID bits, "
                  "and your user may not set them again."},
        WriteCase{"DiskError", FileCause::DiskError,
                  "The disk reported an error while the patched CWDN.PRC was being saved."}),
    RowName{});

// The cause of a failed read, of the file or of the folder it is looked for in.
struct ReadCase {
    std::string name;
    // The whole load result and not just a cause, because the sentence also depends on the path
    // and on whether the folder was the thing that could not be read.
    LoadResult load;
    QString sentence;
};

class ReadWords : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadWords, EachCauseItsSentence)
{
    // The cause gives the part after the colon, and the path with the folder flag gives the part
    // before it.
    EXPECT_EQ(UnreadableReason(GetParam().load), GetParam().sentence);
}

// The last three rows fix how a folder is named. "card/CWDN_REG.PRC" has the folder part "card",
// which is shown as it stands. "./CWDN_REG.PRC" and a bare "CWDN_REG.PRC" have no name worth
// showing, a dot or nothing at all, so both read "The current folder". The bare name needs its own
// row because its folder part is empty, and a sentence built from it directly would have a gap.
INSTANTIATE_TEST_SUITE_P(
    Words, ReadWords,
    testing::Values(
        ReadCase{"NoRight", Unreadable(FileCause::NoRight),
                 "CWDN.PRC is there, but cannot be read: you have no right to read it."},
        ReadCase{"InUse", Unreadable(FileCause::InUse),
                 "CWDN.PRC is there, but cannot be read: another program holds it open and lets no one else read it."},
        ReadCase{"LinkLoop", Unreadable(FileCause::LinkLoop),
                 "CWDN.PRC is there, but cannot be read: its symbolic links lead round in a loop."},
        ReadCase{"DiskError", Unreadable(FileCause::DiskError),
                 "CWDN.PRC is there, but cannot be read: the disk reported an error."},
        // Any other cause a read may meet is the disk's error for the user.
        ReadCase{"ReadOnlyDisk", Unreadable(FileCause::ReadOnlyDisk),
                 "CWDN.PRC is there, but cannot be read: the disk reported an error."},
        ReadCase{"Folder", Unreadable(FileCause::NoRight, "card/CWDN_REG.PRC", true),
                 "The folder card cannot be read: you have no right to read it."},
        ReadCase{"CurrentFolder", Unreadable(FileCause::NoRight, "./CWDN_REG.PRC", true),
                 "The current folder cannot be read: you have no right to read it."},
        ReadCase{"CurrentFolderUnnamed", Unreadable(FileCause::InUse, "CWDN_REG.PRC", true),
                 "The current folder cannot be read: another program holds it open and lets no one else read it."}),
    RowName{});

// Shared by the boxes for no file, a file that is too large and a file that cannot be read, which
// also have one title. The last "" is a blank line: in the first box it ends the text, and in the
// other two it parts these lines from the one sentence added after them.
const QStringList notFoundLines{
    "This means, there's either no CWDN.PRC or CWDN_REG.PRC file,",
    "nor any previous version in the same directory with Wardtune, or",
    "the .PRC file found is not valid.",
    "",
    "You can play around with the controls, but not patch will be done,",
    "when you exit the program!",
    "",
};
// The start of the Ready box for both versions. Its closing "" is the blank line before whatever
// follows, be it readyVersion1, noPlace or readyTail.
const QStringList readyHead{
    "Your file has been patched. Before you hot-sync the new",
    "CWDN.PRC, disable the old version on your Pilot using",
    "Hackmaster. However, you don't have to delete the old hack.",
    "",
};
// Comes straight after readyHead and only for a version 1.x file. It brings its own closing blank
// line, so the parts can be joined without adding one between them.
const QStringList readyVersion1{
    "ATTENTION: Only version 2.x or higher files allow you to patch",
    "the warning levels. Please look for a newer version on my site:",
    "http://www.cellwarden.example/",
    "",
};
// The leading spaces belong to the expected text, since the lines are compared without trimming.
const QString readyTail = QStringLiteral("                    Fun and a long battery life.");
// Heads the list of parts that were not written. The parts follow as lines indented by three
// spaces, and one blank line closes the list before readyTail. When nothing is to be listed,
// heading and blank line are both left out.
const QString noPlace = QStringLiteral("NOTE: CWDN.PRC has no place for the following, so they were not patched:");

// Says which parts of the settings a patch wrote. The four flags are easy to mix up at a call:
// Wrote(false, true, false, false) means that the position was written only in part, and neither
// the calibration nor the levels were. For a version 1.x file that gives "the symbol position
// (only partly written)" and "the symbol calibration".
EncodeReport Wrote(bool position, bool partly, bool calibration, bool levels)
{
    return {position, partly, calibration, levels};
}

// Builds the result of reading CWDN.PRC once more. The default kind matters: Loaded with
// HackKind::None stands for a file that could be read but holds no block of settings, which is a
// different case from a file that could not be opened.
LoadResult Again(LoadOutcome outcome, HackKind kind = HackKind::None)
{
    LoadResult load;
    load.outcome = outcome;
    load.hackFile = QStringLiteral("CWDN.PRC");
    // Made from hackFile, so it has to come after the line that sets it.
    load.path = NativePathOf(load.hackFile);
    // Only the kind of the scan is filled in; its other members keep their defaults, so these rows
    // can check just the words that depend on outcome and kind.
    load.scan.kind = kind;
    return load;
}

// Each message box: its title and its lines.
struct MessageCase {
    std::string name;
    // The finished message, built while the rows are made and before the tests run. The test
    // itself only compares.
    Message message;
    QString title;
    // Written without line feeds, as LinesOf() takes them off; "" is a blank line.
    QStringList lines;
};

class MessageWords : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageWords, TitleAndLinesAsDesigned)
{
    const MessageCase &c = GetParam();
    EXPECT_EQ(c.message.title, c.title);
    // Comparing lists and not one long text makes a failure show the lines apart, and LinesOf()
    // checks the closing line feed on the way.
    EXPECT_EQ(LinesOf(c.message), c.lines);
}

// QStringList(readyHead) makes a copy to append to, since the shared lists are const. A false flag
// for the levels is not treated alike in both versions: with Version3x it lists "the warning
// levels and the warn-once options", while with Version1x it lists nothing, as readyVersion1
// already speaks of them. The Again rows dereference what NotRepatchableMessage() returns, so a
// load used there must be one that yields a message; Loaded with Version3x does not.
INSTANTIATE_TEST_SUITE_P(
    Words, MessageWords,
    testing::Values(
        MessageCase{"NotFound", NotFoundMessage(), "NO CWDN.PRC OR CWDN_REG.PRC FOUND", notFoundLines},
        MessageCase{"TooLarge", TooLargeMessage("CWDN.PRC"), "NO CWDN.PRC OR CWDN_REG.PRC FOUND",
                    QStringList(notFoundLines)
                        << "CWDN.PRC is larger than 5000 bytes and cannot be a Cellwarden hack."},
        MessageCase{"Unreadable", UnreadableMessage("The reason."), "NO CWDN.PRC OR CWDN_REG.PRC FOUND",
                    QStringList(notFoundLines) << "The reason."},
        MessageCase{"Version1",
                    Version1Message(),
                    "GET MORE FROM CELLWARDEN",
                    {"Wardtune detected a version 1.x of Cellwarden only!", "",
                     "If you are a registered user of Cellwarden, copy",
                     "the latest version you got to the Wardtune directory!", "",
                     "You will be able to play with the warning level section,",
                     "but only the version 3.x hack will use it."}},
        MessageCase{"OutOfRange",
                    OutOfRangeMessage("CWDN.PRC"),
                    "VALUES OUT OF RANGE",
                    {"Some values in CWDN.PRC lie outside the ranges that the controls can show.",
                     "They were brought into those ranges, so the patch writes the values shown."}},
        MessageCase{"ReadyVersion3", ReadyMessage(HackKind::Version3x, "CWDN.PRC", Wrote(true, false, true, true)),
                    "Ready", QStringList(readyHead) << readyTail},
        MessageCase{"ReadyVersion1", ReadyMessage(HackKind::Version1x, "CWDN.PRC", Wrote(true, false, true, false)),
                    "Ready", QStringList(readyHead) << readyVersion1 << readyTail},
        // What a file had no place for, each part in the words the user reads.
        MessageCase{"ReadyWithoutPlaces",
                    ReadyMessage(HackKind::Version3x, "CWDN.PRC", Wrote(false, false, false, false)), "Ready",
                    QStringList(readyHead) << noPlace << "   the symbol position"
                                           << "   the symbol calibration and the hide options"
                                           << "   the warning levels and the warn-once options"
                                           << "" << readyTail},
        MessageCase{"ReadyVersion1WithoutPlaces",
                    ReadyMessage(HackKind::Version1x, "CWDN.PRC", Wrote(false, true, false, false)), "Ready",
                    QStringList(readyHead) << readyVersion1 << noPlace << "   the symbol position (only partly written)"
                                           << "   the symbol calibration"
                                           << "" << readyTail},
        MessageCase{"NotPatched",
                    NotPatchedMessage("CWDN.PRC", Refused(FileCause::DiskFull)),
                    "PATCH NOT DONE",
                    {"The patch could not be written to CWDN.PRC:",
                     "The disk is full, so the patched CWDN.PRC could not be saved.", "",
                     "CWDN.PRC was left as it was. Mend the cause and patch again,",
                     "or leave with \"EXIT without patch\"."}},
        MessageCase{"NotPatchedAndDamaged",
                    NotPatchedMessage("CWDN.PRC", Refused(FileCause::DiskError, false)),
                    "PATCH NOT DONE",
                    {"The patch could not be written to CWDN.PRC:",
                     "The disk reported an error while the patched CWDN.PRC was being saved.", "",
                     "Wardtune could not put the old bytes of CWDN.PRC back, so it may be damaged:",
                     "copy it anew from your backup or your Pilot before you hot-sync it."}},
        MessageCase{"Changed",
                    ChangedMessage("CWDN.PRC", Refused(FileCause::Changed)),
                    "PATCH NOT DONE",
                    {"The patch could not be written to CWDN.PRC:",
                     "CWDN.PRC was changed by another program after Wardtune read it.", "",
                     "CWDN.PRC was left as the other program made it; your settings are kept.",
                     "\"Patch the file as it is now\" reads CWDN.PRC again and patches your settings into it;",
                     "\"Leave it\" leaves it alone and the window open."}},
        MessageCase{"AgainGone",
                    *NotRepatchableMessage("CWDN.PRC", Again(LoadOutcome::CannotOpen)),
                    "PATCH NOT DONE",
                    {"CWDN.PRC was read again, but it has no place for your settings now:",
                     "CWDN.PRC is gone, or is no longer an ordinary file.", "",
                     "CWDN.PRC was left as it is; your settings are kept."}},
        MessageCase{"AgainUnreadable",
                    *NotRepatchableMessage("CWDN.PRC", Unreadable(FileCause::NoRight)),
                    "PATCH NOT DONE",
                    {"CWDN.PRC was read again, but it has no place for your settings now:",
                     "CWDN.PRC is there, but cannot be read: you have no right to read it.", "",
                     "CWDN.PRC was left as it is; your settings are kept."}},
        MessageCase{"AgainTooLarge",
                    *NotRepatchableMessage("CWDN.PRC", Again(LoadOutcome::TooLarge)),
                    "PATCH NOT DONE",
                    {"CWDN.PRC was read again, but it has no place for your settings now:",
                     "CWDN.PRC is larger than 5000 bytes now and cannot be a Cellwarden hack.", "",
                     "CWDN.PRC was left as it is; your settings are kept."}},
        MessageCase{"AgainWithoutBlock",
                    *NotRepatchableMessage("CWDN.PRC", Again(LoadOutcome::Loaded)),
                    "PATCH NOT DONE",
                    {"CWDN.PRC was read again, but it has no place for your settings now:",
                     "CWDN.PRC holds no block of Cellwarden's settings now.", "",
                     "CWDN.PRC was left as it is; your settings are kept."}},
        MessageCase{"Unpatched",
                    UnpatchedMessage("CWDN.PRC", "/home/hollin/Palm", "CWDN.PRC", "/media/card/PALM"),
                    "CHANGES NOT PATCHED",
                    {"Leave your changes to CWDN.PRC in /home/hollin/Palm unpatched,",
                     "and open CWDN.PRC in /media/card/PALM?"}},
        MessageCase{
            "UnpatchedForAFolder",
            UnpatchedMessage("CWDN.PRC", "/home/hollin/Palm", "", "/media/card"),
            "CHANGES NOT PATCHED",
            {"Leave your changes to CWDN.PRC in /home/hollin/Palm unpatched,", "and open the folder /media/card?"}}),
    RowName{});

TEST(Words, AFileThatCanTakeTheSettingsAgainNeedsNoMessage)
{
    // The counterpart of the row AgainWithoutBlock, from which it differs only in the kind. An
    // empty result is the sign that the settings can be patched into the file, so callers have to
    // test it before they use the message.
    EXPECT_FALSE(NotRepatchableMessage("CWDN.PRC", Again(LoadOutcome::Loaded, HackKind::Version3x)));
}

TEST(Words, CaptionSaysWhatWasFound)
{
    // The start ends in "--- " with its space, so a suffix can be put straight after it.
    EXPECT_EQ(TitleStart("3.0"), "Cellwarden Patch-Board - v3.0 --- ");
    // With no file opened the suffix names both files that were looked for. The check for a loaded
    // file without a block, further down, expects only the name of the file that was read.
    EXPECT_EQ(CaptionSuffix(Again(LoadOutcome::CannotOpen)), "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND");
    EXPECT_EQ(CaptionSuffix(Again(LoadOutcome::Loaded, HackKind::Version1x)), "Version 1.x  CWDN.PRC file found");
    EXPECT_EQ(CaptionSuffix(Again(LoadOutcome::Loaded, HackKind::Version3x)), "Version 3.x  CWDN.PRC file found");
    // Uses the default kind, HackKind::None: the file was loaded, but there is nothing in it to
    // patch.
    EXPECT_EQ(CaptionSuffix(Again(LoadOutcome::Loaded)), "NO PATCHABLE CWDN.PRC FILE FOUND");
    // Ends in a space, so that a folder can follow directly.
    EXPECT_EQ(OpenRememberedCaption("CWDN.PRC"), "Open CWDN.PRC in ");
}

TEST(Words, HelpOfTheCommandLine)
{
    // The list of names goes into the text as it is given. It starts a line of its own, which
    // leaves it the most room before the line gets too wide.
    EXPECT_EQ(ProgramDescription("A, B and C"),
              "Wardtune, the Cellwarden Patch-Board: edits the settings of the Cellwarden\n"
              "battery hack for Palm OS inside its hack file (.PRC). Without FILE or FOLDER\n"
              "it looks in the current folder for the first of\nA, B and C, in that order.\n"
              "After --, every argument is a path, even one that starts with a dash.");
    // Compared as two lists in one order, so texts that were swapped between two options would
    // fail here as well as texts that were changed.
    EXPECT_EQ(QStringList({helpOptionHelp, helpAllOptionHelp, versionOptionHelp, printOptionHelp, pathArgumentHelp}),
              QStringList({"Shows this help and ends.", "Shows this help and Qt's own options, and ends.",
                           "Shows the version and ends.",
                           "Prints the file found and its settings as the window would show them, without opening a "
                           "window.",
                           "The hack file to open, whatever its name, or the folder to look in."}));
    EXPECT_EQ(usageLine, "Usage: wardtune [options] [--] [FILE | FOLDER]");
    EXPECT_EQ(qtOptionsHeading, "Qt's options, before --, with one dash or two:");
}

TEST(Words, ErrorLinesHaveOnePrefix)
{
    // WriteErrorText() supplies only "write error: " and the reason; the program's name and the
    // line feed come from ErrorLine(). The next check passes the same words ready-made and expects
    // the same line, so the prefix appears once and not twice.
    EXPECT_EQ(ErrorLine(WriteErrorText("No space left on device")), "wardtune: write error: No space left on device\n");
    EXPECT_EQ(ErrorLine("write error: No space left on device"), "wardtune: write error: No space left on device\n");
    // A usage error has a second line that points to --help. The problem is passed in without
    // prefix or line feed, just as for ErrorLine().
    EXPECT_EQ(UsageError("unknown option '-x'"),
              "wardtune: unknown option '-x'\nTry 'wardtune --help' for more information.\n");
    // The text that was typed arrives already in quotes, and UsageProblemText() adds none. That
    // lets TooManyPaths pass its count, "2", through the same parameter and show it bare.
    EXPECT_EQ(UsageProblemText(UsageProblem::NeedsValue, "'-style'"), "option '-style' needs a value");
    EXPECT_EQ(UsageProblemText(UsageProblem::UnknownOption, "'-x'"), "unknown option '-x'");
    EXPECT_EQ(UsageProblemText(UsageProblem::TooManyPaths, "2"), "one FILE or FOLDER at most, not 2");
    EXPECT_EQ(UsageProblemText(UsageProblem::NoSuchPath, "'gone'"), "no such file or folder: 'gone'");
    // The only problem here that takes a third text, the reason, which is set after the colon.
    EXPECT_EQ(UsageProblemText(UsageProblem::CannotLookAt, "'loop'", "Too many levels of symbolic links"),
              "cannot look at 'loop': Too many levels of symbolic links");
    // Typed text may itself look like a place marker. If the two values were filled in one after
    // the other with arg(), "'%2'" would go in first and the second call would then replace that
    // %2 too, giving "cannot look at 'denied': denied". The typed text has to come out untouched.
    EXPECT_EQ(UsageProblemText(UsageProblem::CannotLookAt, "'%2'", "denied"), "cannot look at '%2': denied");
    // Already a whole line with prefix and line feed, so it must not be passed through ErrorLine()
    // again.
    EXPECT_EQ(NoDisplayText(),
              "wardtune: cannot open the window: no DISPLAY or WAYLAND_DISPLAY; try 'wardtune --print'\n");
}

// The window's words for one control of a battery frame.
struct ControlCase {
    std::string name;
    // The text as the window would get it, either a constant or the result of a call made while
    // the rows are built.
    QString words;
    QString expected;
};

class ControlWords : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlWords, AsTheDesignHasThem)
{
    // The test knows nothing of where the words come from, so a constant, a call or several texts
    // joined with '|' can all be rows of one table.
    EXPECT_EQ(GetParam().words, GetParam().expected);
}

// Short names that keep the rows below readable.
constexpr Battery alk = Battery::Alkaline;
constexpr Battery nic = Battery::NiCad;

// Bars and levels are counted from 0 in the calls and from 1 in the words: bar 7 is "The 8th
// display bar" and level 2 is "Warnlevel 3". HelpPageName(3), however, is page 3. Only bars 0 and
// 7 name a slider; those between are computed. Voltages are passed in hundredths of a volt, so 285
// reads "2.85 V". A level label goes to the nearest 0.05 V, 213 giving "2.15 V", and drops a
// closing zero, 210 giving "2,1 V" in German, whereas the start text keeps it as "2.10 V".
INSTANTIATE_TEST_SUITE_P(
    Words, ControlWords,
    testing::Values(
        ControlCase{"CalibrationHeading", calibrationHeading, "  Symbol Calibration"},
        ControlCase{"AlkalineCalibration", CalibrationName(alk), "Alkaline symbol calibration"},
        ControlCase{"NicadCalibrationMax", CalibrationMaxName(nic), "NiCad symbol calibration, maximum"},
        ControlCase{"AlkalineCalibrationMin", CalibrationMinName(alk), "Alkaline symbol calibration, minimum"},
        ControlCase{"CalibrationMaxDescription", calibrationMaxDescription,
                    "The voltage of the symbol's top bar, in volts"},
        ControlCase{"CalibrationMinDescription", calibrationMinDescription,
                    "The voltage of the symbol's bottom bar, in volts"},
        ControlCase{"CalibrationValue", CalibrationValueText(285), "2.85 V"},
        ControlCase{"AlkalineTopBar", BarLabelTip(alk, 7),
                    "The 8th display bar for alkalines - Change that value with the top slider"},
        ControlCase{"AlkalineMiddleBar", BarLabelTip(alk, 2),
                    "The 3rd display bar for alkalines - Computed from the top/bottom levels"},
        ControlCase{"NicadBottomBar", BarLabelTip(nic, 0),
                    "The 1st display bar for NiCads - Change that value with the bottom slider"},
        ControlCase{"NicadSecondBar", BarLabelTip(nic, 1),
                    "The 2nd display bar for NiCads - Computed from the top/bottom levels"},
        ControlCase{"LevelFrameCaption", LevelFrameCaption(2), "Warnlevel 3"},
        ControlCase{"AlkalineLevelFrame", LevelFrameTip(alk, 0), "Change first warning level for Alkalines"},
        ControlCase{"NicadLevelFrame", LevelFrameTip(nic, 2), "Change third warning level for NiCads"},
        ControlCase{"AlkalineLevelBar", LevelBarName(alk, 1), "Alkaline warning level 2"},
        ControlCase{"NicadLevelBarDescription", LevelBarDescription(nic, 1),
                    "Change second warning level for NiCads, in volts"},
        ControlCase{"AlkalineLevelLabel", LevelLabelTip(alk, 0), "First warning voltage for Alkaline setting"},
        ControlCase{"NicadLevelLabel", LevelLabelTip(nic, 2), "Third warning voltage for NiCad setting"},
        ControlCase{"LevelLabel", LevelLabelText(213, QLocale::c()), "2.15 V"},
        ControlCase{"LevelLabelGerman", LevelLabelText(210, QLocale(QLocale::German)), "2,1 V"},
        ControlCase{"FirstLevelStart", QLatin1String(levelStartTexts[0]), "2.10 V"},
        ControlCase{"HideCaption", hideCaption, "Hide symbol if voltage is above max."},
        ControlCase{"OnceCaption", onceCaption, "Warn me once only per level"},
        ControlCase{"NicadHide", CheckBoxName(nic, hideCaption), "NiCad: Hide symbol if voltage is above max."},
        ControlCase{"HideDescription", hideDescription,
                    "The symbol stays away while the voltage is above the calibration maximum"},
        ControlCase{"OnceDescription", onceDescription,
                    "One warning at level 1 and one at level 2; level 3 keeps warning every 3 minutes"},
        ControlCase{"PreviewTip", previewTip, "Click on the Pilot screen to drag the battery symbol"},
        ControlCase{"PreviewName", previewName, "Handheld preview"},
        ControlCase{"PreviewDescription", PreviewDescription("136", "40"),
                    "The handheld with the battery symbol on its screen at 136, 40; drag it with the mouse"},
        ControlCase{"PositionX", positionXName, "Symbol position X"},
        ControlCase{"PositionXDescription", positionXDescription,
                    "Moves the battery symbol left and right in 8-pixel steps"},
        ControlCase{"PositionY", positionYName, "Symbol position Y"},
        ControlCase{"PositionYDescription", positionYDescription, "Moves the battery symbol up and down"},
        ControlCase{"PositionLines",
                    [] {
                        // PositionTexts() takes a whole set of settings, and filling two members
                        // needs statements, hence a lambda that is called on the spot.
                        PatchSettings s;
                        // One positive and one negative value show both forms of the number: 136
                        // has a space before it, while the minus sign of -4 stands in that space's
                        // place.
                        s.symX = 136, s.symY = -4;
                        const std::array<QString, 2> texts = PositionTexts(s);
                        // The X text comes first. Both end in a space, which the bar between them
                        // makes visible in the expected text.
                        return texts[0] + '|' + texts[1];
                    }(),
                    "X-Pos: 136 |Y-Pos:-4 "},
        ControlCase{"AboutName", aboutName, "About Cellwarden Patch-Board"},
        ControlCase{"AboutVersion", AboutVersionText("3.0"), "version 3.0"},
        ControlCase{"AboutDescription", AboutDescription("3.0"),
                    "Cellwarden: an 8-bar battery symbol and warning levels of your own for Palm OS handhelds. "
                    "Cellwarden battery hack and Wardtune patch-board, by the Wardtune team, with thanks to all who "
                    "tested it. Version 3.0. Click the picture or press Escape to close it."},
        ControlCase{"Caption", firstCaption, "Cellwarden Patch-Board"},
        ControlCase{"Menu", QStringList{menuTitle, openEntry, patchEntry, helpEntry, exitEntry, aboutEntry}.join('|'),
                    " &The this and that menu|&Open a hack file...|&Do the patch and EXIT|Tell me more (HELP)|"
                    "EXIT without patch|About"},
        ControlCase{"PresetCaptions", QStringList(presetCaptions.begin(), presetCaptions.end()).join('|'),
                    "Restore PalmPilot OS 2.x defaults|Restore Pilot OS 1.x defaults|Alkaline set #1|Alkaline set #2|"
                    "NiCad/NiMH set #1|NiCad/NiMH set #2|Renewal set #1|Renewal set #2|Warning level management only|"
                    "Hollin's NiMH setting"},
        ControlCase{"HelpButtons", QStringList{helpOk, helpNext, helpPrevious}.join('|'), "OK|NEXT|PREVIOUS"},
        ControlCase{"LargeFontsTip", largeFontsTip, "There's alot of space when you use large fonts!"},
        ControlCase{"NotFoundAnswers", QStringList{openAHackFile, okAnswer}.join('|'), "Open a hack file...|OK"},
        ControlCase{"ChangedAnswers", QStringList{patchAsItIsNow, leaveIt}.join('|'),
                    "Patch the file as it is now|Leave it"},
        ControlCase{"UnpatchedAnswers", QStringList{openTheOtherFile, cancelOpen}.join('|'),
                    "Open the other file|Cancel"},
        ControlCase{"HelpBox", helpDescription + '|' + HelpPageName(3),
                    "Tell me more: NEXT and PREVIOUS turn the pages, OK or Escape closes the help|Help page 3 of 6"},
        ControlCase{"InformationIcon", informationIconName + '|' + informationIconDescription,
                    "Information|Information icon"},
        ControlCase{"OpenDialog", openDialogTitle + '|' + openDialogFilter,
                    "Open a hack file|Palm hack files (*.prc *.PRC);;All files (*)"}),
    RowName{});

} // namespace

// --help's settings: their ranges and ties spelt from the facts, in the C locale.
TEST(Words, SettingsHelpFromTheFacts)
{
    const QString help = SettingNamesHelp();
    // The ranges of the three levels follow from the gap of 0.05 V between them. Level 3 starts at
    // 1.5 V, so level 2 cannot go below 1.55 and level 1 not below 1.6; from the top, 2.5 V for
    // level 1 leaves 2.45 and 2.4 for the others. X ends at 152, which is 19 steps of 8. A change
    // to one of these facts changes several lines of this text, and may also move its line breaks.
    EXPECT_TRUE(help.startsWith("\nSettings for --set NAME=VALUE (the window's ranges and rules apply):\n"
                                "  alkaline.max, nicad.max        the symbol's top bar, 1.5 to 3.5 V; at least\n"
                                "                                 0.07 V above min\n"
                                "  alkaline.min, nicad.min        its bottom bar, 1.4 to 3 V\n"
                                "  alkaline.level1, nicad.level1  warning level 1, 1.6 to 2.5 V; at least 0.05 V\n"
                                "                                 above level2\n"
                                "  alkaline.level2, nicad.level2  warning level 2, 1.55 to 2.45 V; at least\n"
                                "                                 0.05 V above level3\n"
                                "  alkaline.level3, nicad.level3  warning level 3, 1.5 to 2.4 V\n"
                                "  alkaline.hide, nicad.hide      on or off: hide the symbol above max\n"
                                "  alkaline.once, nicad.once      on or off: warn once only per level\n"
                                "  position=X,Y                   the symbol's place in pixels, X 0 to 152 in\n"
                                "                                 steps of 8, Y 0 to 147\n"
                                "  position.x, position.y         X or Y alone\n"))
        << help.toStdString();
    // The closing lines tell a script the exit statuses.
    EXPECT_TRUE(help.contains("3 the file was patched,\nbut its report could not be written.\n")) << help.toStdString();
    // Checks the lines between the start and the closing words too, which the checks above do not
    // spell out: none may be wider than 80 characters, or it would wrap in a terminal of that
    // width.
    for (const QString &line : help.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// What was typed, quoted as names are, and cut when it is long.
TEST(Words, TypedTextQuotedAndCut)
{
#ifndef _WIN32
    // Outside Windows the quotes are single ones, as a POSIX shell takes them; on Windows they are
    // double.
    EXPECT_EQ(TypedText("nicad.max=2.8"), "'nicad.max=2.8'");
#else
    EXPECT_EQ(TypedText("nicad.max=2.8"), "\"nicad.max=2.8\"");
#endif
    // The line feed is not printed as such but as $'\n' between two quoted parts, 'a' and 'b', so
    // an error message stays on one line whatever was typed.
    EXPECT_EQ(TypedText("a\nb"), "'a'$'\\n''b'");
    const QString sixty(60, 'x');
    // Sixty characters are the most that is shown whole: 60 and the two quotes make 62.
    EXPECT_EQ(TypedText(sixty).size(), 62);
    // One character more, 61 in all, and the text is cut.
    const QString cut = TypedText(sixty + 'x');
    // Starts at 1 to step over the opening quote. A cut text keeps its first 48 characters, fewer
    // than the 60 that pass uncut, which leaves room for the note after them.
    EXPECT_EQ(cut.mid(1, 48), QString(48, 'x'));
    // The number is the length of what was typed, not of what is left of it.
    EXPECT_TRUE(cut.endsWith("... (61 characters)")) << cut.toStdString();
    // A letter of two UTF-16 units is never cut in two.
    const QString emoji = QString(47, 'x') + QString::fromUtf8("\xF0\x9F\x94\x8B") + QString(20, 'x');
    // The emoji takes the units at 47 and 48, after 47 letters, so a plain cut after 48 units
    // would keep its first half, 0xD83D, and lose the second. With 69 units the text is long
    // enough to be cut. Either outcome is accepted, the whole emoji or none of it, but not the
    // half alone.
    EXPECT_TRUE(TypedText(emoji).contains(QString::fromUtf8("\xF0\x9F\x94\x8B")) ||
                !TypedText(emoji).contains(QChar(0xD83D)));
    // Looks for the same half at the place where a bad cut would leave it, right before the
    // closing quote.
    EXPECT_FALSE(TypedText(emoji).contains(QString(QChar(0xD83D)) + "'"));
}
