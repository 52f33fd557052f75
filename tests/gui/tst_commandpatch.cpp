// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's run without a window, where its lines are made: --preset and --set
// change the settings and the file is patched, what changed is listed; every refused edit
// of a run is a line of its own and exit status 2, a failed write exit status 1, and then
// the file is as it was; --print with the edits shows what would be written and writes
// nothing; --print --json gives every value back to --set. What only a process adds (the
// streams, the statuses of a lost report) is tst_process's.

#include "commandline.h"
#include "commandpatch.h"
#include "guitest.h"
#include "prcbuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace {

// The command line run in `folder` (its current folder), in `locale`.
CommandOutcome Run(const QString &folder, const QStringList &args, const QLocale &locale = QLocale::c())
{
    // The current folder and the default locale belong to the whole process, so both are saved
    // here and put back before the return. Without that, a later test would read numbers by the
    // locale of an earlier one, or stand in a folder that its QTemporaryDir has since removed.
    const QString was = QDir::currentPath();
    const QLocale wasLocale;
    QDir::setCurrent(folder);
    QLocale::setDefault(locale);
    // The parser takes its arguments as native paths, so each one is converted, option or file
    // name alike.
    std::vector<NativePath> native;
    for (const QString &arg : args)
        native.push_back(NativePathOf(arg));
    // Parsed only after the folder and the locale are set, so that whatever depends on either sees
    // the values of this run.
    const CommandLine line = ParseCommandLine(native);
    CommandOutcome outcome;
    if (line.action == CommandLine::Action::Print || line.action == CommandLine::Action::Patch)
        outcome = RunCommand(line);
    else
        outcome = {-1, {}, line.text, {}};
    QLocale::setDefault(wasLocale);
    QDir::setCurrent(was);
    return outcome;
}

// The sample's settings as the fixture builder writes them: preset 0, the symbol at (16, 3).
prc::HackValues Start0()
{
    prc::HackValues values;
    // The offset counts bytes: 20 to a row of pixels and 8 pixels to a byte, so (16, 3) is 3 * 20
    // + 2 = 62. That is why X can only be a multiple of 8.
    values.screenOffset = 3 * 20 + 16 / 8;
    return values;
}

// Preset 6, "Renewal set #1", with level 1 at 2.15 V and the others below it, at (24, 40).
prc::HackValues Renewal()
{
    prc::HackValues values;
    // The values are hundredths of a volt. Eight bars run evenly from maximum to minimum, each
    // rounded: 290 to 240 is 50 over seven steps, about 7.14 each, which gives 282.86 as 283,
    // 275.71 as 276 and so on down to 240.
    values.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    values.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    // Both hide flags are set, as preset 6 turns hiding on for alkaline and for NiCad.
    values.hideFlags = 0x03;
    // These three come from the --set edits of patchListsWhatChanged; preset 6 by itself gives
    // alkaline 250, 240 and 230. The NiCad levels below are the preset's own.
    values.alkLevels = {215, 210, 205};
    values.nicLevels = {240, 230, 220};
    // 40 * 20 + 3 = 803 for the symbol at (24, 40).
    values.screenOffset = 40 * 20 + 24 / 8;
    return values;
}

// The file's last write time, which shows a rewrite even where the bytes come out the same. The
// overload without an error code throws if the file can't be read, so a missing file can't pass as
// an unchanged one.
std::filesystem::file_time_type Written(const QString &path)
{
    return std::filesystem::last_write_time(NativePathOf(path));
}

} // namespace

class TestCommandPatch : public QObject {
    Q_OBJECT

private slots:
    void patchListsWhatChanged();
    void patchThatChangesNothingLeavesTheFile();
    void voltageTakesTheLocalesSeparator();
    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills the table,
    // and the former runs once for each row.
    void valueAsTyped_data();
    void valueAsTyped();
    void refusedEditLeavesTheFile_data();
    void refusedEditLeavesTheFile();
    void everyRefusalOfARunIsNamed();
    void printShowsWhatWouldBeWritten();
    void printSaysTheWriteWouldBeRefused();
    void version1NamesWhatItCannotHold();
    void failedWriteSaysWhy();
    void jsonGivesEveryValueBack();
};

// Follows one patch from its arguments to the bytes on disk. No file is named, so the run has to
// find CWDN.PRC in the current folder by itself.
void TestCommandPatch::patchListsWhatChanged()
{
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack(Start0()).bytes));
    // The levels are judged together, after the last edit. Level 1 at 2.15 would stand below the
    // preset's level 2 of 2.4 if the rule were checked edit by edit; the final 2.15, 2.1 and 2.05
    // keep exactly the 0.05 V needed. Both spellings, "--set NAME=VALUE" and "--set=NAME=VALUE",
    // are used on purpose in one run.
    const CommandOutcome run =
        Run(dir.path(), {"--preset", "6", "--set", "alkaline.level1=2.15", "--set=alkaline.level2=2.1", "--set",
                         "alkaline.level3=2.05", "--set", "position=24,40", "--set", "nicad.once=off"});
    // The error text is compared before the status here and in most tests below: a failed QCOMPARE
    // leaves the function, so the report then shows the refusal itself and not just a wrong
    // number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // In the number forms of the window's labels; a setting the edits leave as it was is
    // not listed.
    QCOMPARE(run.out, QDir::toNativeSeparators("Patched: ./CWDN.PRC") + "\n"
                                                                        "alkaline.max: 2.8 -> 2.9\n"
                                                                        "alkaline.min: 2.1 -> 2.4\n"
                                                                        "alkaline.level1: 2.1 -> 2.15\n"
                                                                        "alkaline.level2: 1.9 -> 2.1\n"
                                                                        "alkaline.level3: 1.8 -> 2.05\n"
                                                                        "alkaline.hide: off -> on\n"
                                                                        "nicad.max: 2.45 -> 2.8\n"
                                                                        "nicad.min: 2.1 -> 2.3\n"
                                                                        "nicad.level1: 2.1 -> 2.4\n"
                                                                        "nicad.level2: 1.9 -> 2.3\n"
                                                                        "nicad.level3: 1.8 -> 2.2\n"
                                                                        "nicad.hide: off -> on\n"
                                                                        "position: 16,3 -> 24,40\n");
    // The path is the one the run found for itself, relative to the current folder, hence the
    // leading "./".
    QCOMPARE(run.patched, NativePathOf("./CWDN.PRC"));
    // The bars follow the calibration, as the window writes them.
    QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), prc::MakeVersion3Hack(Renewal()).bytes);
}

void TestCommandPatch::patchThatChangesNothingLeavesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("CWDN.PRC");
    QVERIFY(prc::WriteFixture(path, prc::MakeVersion3Hack(Start0()).bytes));
    // The first run does the real patch; the second asks for the same preset, so its edits are
    // valid but leave nothing to write.
    QCOMPARE(Run(dir.path(), {"--preset", "6"}).status, 0);
    const QByteArray patched = ReadAll(path);
    const auto time = Written(path);

    // Neither written nor touched: its time stays, and the run says so.
    const CommandOutcome again = Run(dir.path(), {"--preset", "6", path});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, "No setting changed: " + QDir::toNativeSeparators(path) + " was left untouched.\n");
    // An empty path is how the outcome says that no file was written, though the status is 0.
    QVERIFY(again.patched.empty());
    QCOMPARE(ReadAll(path), patched);
    QVERIFY(Written(path) == time);
}

// In a German locale a voltage may be typed with a comma or with a dot, while the list of changes
// is written with the comma. The two edits are typed as level 3, then level 2, yet listed as level
// 2, then level 3: the list follows the settings, not the command line.
void TestCommandPatch::voltageTakesTheLocalesSeparator()
{
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    const QLocale german(QLocale::German);
    const CommandOutcome run =
        Run(dir.path(), {"--set", "alkaline.level3=1,75", "--set", "alkaline.level2=1.85"}, german);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QDir::toNativeSeparators("Patched: ./CWDN.PRC") +
                          "\nalkaline.level2: 1,9 -> 1,85\nalkaline.level3: 1,8 -> 1,75\n");
    QCOMPARE(run.status, 0);
    // Checked as typed, whatever its size: never cut to 16 bits first.
    const CommandOutcome huge = Run(dir.path(), {"--set", "nicad.min=657,76"}, german);
    QCOMPARE(huge.err, "wardtune: " + QuotedName("nicad.min=657,76") + ": the value must lie from 1,4 to 3 V\n");
    QCOMPARE(huge.status, 2);
}

void TestCommandPatch::valueAsTyped_data()
{
    // One grammar for every number: digits with an optional sign; a voltage with a dot and
    // an optional V, as --print writes a level. What is taken patches exactly that.
    QTest::addColumn<QStringList>("args");
    // Only the first listed change is compared, so a row whose edits change several settings names
    // the one that comes first in the list.
    QTest::addColumn<QString>("change"); // the one line after "Patched: ..."

    QTest::newRow("a level of hundredths")
        << QStringList{"--set", "alkaline.level1=2.47"} << "alkaline.level1: 2.1 -> 2.47";
    QTest::newRow("a sign") << QStringList{"--set", "alkaline.level1=+2.2"} << "alkaline.level1: 2.1 -> 2.2";
    QTest::newRow("as --print writes a level")
        << QStringList{"--set", "alkaline.level1=2.45 V"} << "alkaline.level1: 2.1 -> 2.45";
    // 3.5 V is the top of the range for a maximum, so this row also shows that the limit itself is
    // accepted.
    QTest::newRow("the unit joined, zeros around")
        << QStringList{"--set", "nicad.max=03.500V"} << "nicad.max: 2.45 -> 3.5";
    // The preset changes more than one setting; alkaline.max is listed before the others, so its
    // line is the one expected.
    QTest::newRow("a preset with a sign")
        << QStringList{"--preset", "+8", "--set", "alkaline.level1=2.1"} << "alkaline.max: 2.8 -> 1.5";
    // Leading zeros don't make a number octal: 016 is 16, not 14, and 040 is 40, not 32.
    QTest::newRow("position with leading zeros")
        << QStringList{"--set", "position=016,040"} << "position: 0,0 -> 16,40";
    QTest::newRow("position with a sign") << QStringList{"--set", "position=+16,+40"} << "position: 0,0 -> 16,40";
    // X keeps the file's 0, and the change is still listed as one position, not as position.y. 147
    // is the largest Y allowed.
    QTest::newRow("Y alone, as --print --json names it")
        << QStringList{"--set", "position.y=147"} << "position: 0,0 -> 0,147";
}

void TestCommandPatch::valueAsTyped()
{
    QFETCH(QStringList, args);
    QFETCH(QString, change);
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    const CommandOutcome run = Run(dir.path(), args);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // Element 0 is the "Patched:" line. value(1) gives an empty string if there is no second line,
    // so a run that lists nothing fails the comparison instead of reading past the end.
    QCOMPARE(run.out.split('\n').value(1), change);
}

// Each row is one run with exactly one error line. The test quotes the text between two @ signs
// with QuotedName, so the @ signs in a row must come in pairs.
void TestCommandPatch::refusedEditLeavesTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bytes"); // CWDN.PRC
    QTest::addColumn<QString>("err");      // the one line, after "wardtune: "; @ quotes up to the next @

    const QByteArray v3 = prc::MakeVersion3Hack().bytes;
    QTest::newRow("unknown name") << QStringList{"--set", "alkaline.lvl1=2.15"} << v3
                                  << "@alkaline.lvl1=2.15@: no setting of that name ('wardtune --help' lists them)";
    QTest::newRow("no value") << QStringList{"--set", "nicad.hide"} << v3
                              << "@nicad.hide@: --set takes NAME=VALUE, such as alkaline.level1=2.15";
    // A V may follow the number, but no other unit, so "mV" makes the text no voltage at all
    // instead of a value out of range.
    QTest::newRow("not a voltage") << QStringList{"--set", "alkaline.max=2.8mV"} << v3
                                   << "@alkaline.max=2.8mV@: a voltage is a number of volts, such as 2.15";
    // These runs use the C locale, where a comma is no decimal separator. The dot is the form
    // taken in both locales tested.
    QTest::newRow("the other locale's separator") << QStringList{"--set", "alkaline.max=2,8"} << v3
                                                  << "@alkaline.max=2,8@: a voltage is a number of volts, such as 2.15";
    QTest::newRow("no digit after the dot") << QStringList{"--set", "alkaline.max=2."} << v3
                                            << "@alkaline.max=2.@: a voltage is a number of volts, such as 2.15";
    // A third decimal is refused, not rounded, because the file holds whole hundredths.
    QTest::newRow("finer than hundredths")
        << QStringList{"--set", "alkaline.level1=2.155"} << v3
        << "@alkaline.level1=2.155@: a voltage has at most two decimals (hundredths of a volt)";
    QTest::newRow("above its range") << QStringList{"--set", "nicad.level1=2.55"} << v3
                                     << "@nicad.level1=2.55@: the value must lie from 1.6 to 2.5 V";
    QTest::newRow("below its range") << QStringList{"--set", "alkaline.min=1.39"} << v3
                                     << "@alkaline.min=1.39@: the value must lie from 1.4 to 3 V";
    // Which would be 2.5 V, 2 V and a level out of line if cut to 16 bits first.
    QTest::newRow("beyond 16 bits") << QStringList{"--set", "alkaline.max=657.86"} << v3
                                    << "@alkaline.max=657.86@: the value must lie from 1.5 to 3.5 V";
    // 65736 - 65536 = 200: 2 V lies within level 3's own range but above level 2 at 1.9 V, so a
    // cut value would be refused for the wrong reason.
    QTest::newRow("beyond 16 bits, a level") << QStringList{"--set", "alkaline.level3=657.36"} << v3
                                             << "@alkaline.level3=657.36@: the value must lie from 1.5 to 2.4 V";
    QTest::newRow("five digits are a number") << QStringList{"--set", "alkaline.level1=12345"} << v3
                                              << "@alkaline.level1=12345@: the value must lie from 1.6 to 2.5 V";
    // The sign belongs to the grammar, so -1 is read as a number and fails on its range, not on
    // its form.
    QTest::newRow("a negative number") << QStringList{"--set", "alkaline.level1=-1"} << v3
                                       << "@alkaline.level1=-1@: the value must lie from 1.6 to 2.5 V";
    QTest::newRow("not a flag") << QStringList{"--set", "nicad.hide=maybe"} << v3
                                << "@nicad.hide=maybe@: a flag is on or off";
    QTest::newRow("not a position") << QStringList{"--set", "position=16"} << v3
                                    << "@position=16@: a position is X,Y in pixels, such as 16,40";
    // Exponents are not part of the grammar. A single coordinate also has its own message, apart
    // from the one for an X,Y pair.
    QTest::newRow("X not a number") << QStringList{"--set", "position.x=1e3"} << v3
                                    << "@position.x=1e3@: a position is a whole number of pixels, such as 16";
    // 160 is a multiple of 8, so it is the range alone that refuses it; 152 is the last step that
    // leaves 8 of the 160 pixels.
    QTest::newRow("X off the screen") << QStringList{"--set", "position=160,40"} << v3
                                      << "@position=160,40@: X must lie from 0 to 152";
    // Y by its own range, even when a later --set sets the position again.
    QTest::newRow("Y off the screen, set again after")
        << QStringList{"--set", "position=16,148", "--set", "position=16,40"} << v3
        << "@position=16,148@: Y must lie from 0 to 147";
    // 13 lies within 0 to 152, so only the step of 8 is broken.
    QTest::newRow("position off the grid")
        << QStringList{"--set", "position=13,40"} << v3
        << "@position=13,40@: X must be a multiple of 8: the hack moves the symbol in steps of 8 pixels";
    QTest::newRow("a preset beyond the menu")
        << QStringList{"--preset", "10"} << v3
        << "--preset @10@: the value must lie from 0 to 9, as the menu lists the presets";
    QTest::newRow("a preset that is no number")
        << QStringList{"--preset", "six"} << v3
        << "--preset @six@: a preset is a whole number, such as 6 ('wardtune --help' lists them)";
    // 2.8 - 2.75 is 0.05 V, less than the 0.07 V required. That span gives each of the seven steps
    // between eight bars at least one hundredth. The message names the edited minimum and adds the
    // maximum it clashes with.
    QTest::newRow("calibration span broken")
        << QStringList{"--set", "alkaline.min=2.75"} << v3
        << "@alkaline.min=2.75@: the maximum must be at least 0.07 V above the minimum (alkaline.max is 2.8)";
    // NiCad's rule names NiCad's settings, whatever the other type holds.
    QTest::newRow("NiCad's span broken by its maximum")
        << QStringList{"--set", "alkaline.min=1.5", "--set", "nicad.max=2.15"} << v3
        << "@nicad.max=2.15@: the maximum must be at least 0.07 V above the minimum (nicad.min is 2.1)";
    // Preset 6 puts level 2 at 2.4, so level 1 at 2.15 would lie below it. The --set is blamed,
    // not the preset, and the level it clashes with is given in brackets.
    QTest::newRow("level gap broken, after a preset")
        << QStringList{"--preset", "6", "--set", "alkaline.level1=2.15"} << v3
        << "@alkaline.level1=2.15@: each warning level must be at least 0.05 V below the one before, level 1 "
           "highest (alkaline.level2 is 2.4)";
    // 1.72 - 1.7 is only 0.02 V. Each value is within its own range, so the clash appears only
    // between the two, and the one typed later is named.
    QTest::newRow("the last edit of the two is named")
        << QStringList{"--set", "nicad.level3=1.7", "--set", "nicad.level2=1.72"} << v3
        << "@nicad.level2=1.72@: each warning level must be at least 0.05 V below the one before, level 1 highest "
           "(nicad.level3 is 1.7)";
    // The edit of this row is valid; the refusal comes from what the file already holds. Level 2
    // at 2.55 is also above level 1 at 2.1, yet a single line is expected: a value out of range is
    // not reported again for its gap.
    prc::HackValues damaged;
    damaged.alkLevels = {210, 255, 180};
    QTest::newRow("a value the file holds out of range")
        << QStringList{"--set", "position=8,8"} << prc::MakeVersion3Hack(damaged).bytes
        << "@alkaline.level2=2.55@ (as @CWDN.PRC@ holds it): the value must lie from 1.55 to 2.45 V";
    // A --set that names a setting the file can't hold is an error. A preset that brings such a
    // setting along is not, as version1NamesWhatItCannotHold shows.
    QTest::newRow("no place in a version 1.x file")
        << QStringList{"--set", "alkaline.level1=2.15"} << prc::MakeVersion1Hack().bytes
        << "@alkaline.level1=2.15@: @CWDN.PRC@ has no place for this setting";
    QTest::newRow("no hide flag in a version 1.x file")
        << QStringList{"--set", "nicad.hide=on"} << prc::MakeVersion1Hack().bytes
        << "@nicad.hide=on@: @CWDN.PRC@ has no place for this setting";
    // A hack built without either block of settings. The refusal is about the file and not about
    // an edit, so it starts with the file's path, "./" included.
    prc::HackShape none;
    none.calibrationBlock = none.warningBlock = none.infoTexts = false;
    QTest::newRow("a file with no settings")
        << QStringList{"--preset", "6"} << prc::MakeHack({}, none).bytes
        << "@./CWDN.PRC@: no calibration or warning block in the file, so nothing can be patched";
    // What was typed is quoted as names are: it can neither forge a line nor reach the terminal.
    QTest::newRow("a line feed in the name")
        << QStringList{"--set", "nam\ne=2"} << v3
        << "'nam'$'\\n''e=2': no setting of that name ('wardtune --help' lists them)";
    // The C++ escape \x1b ends at the bracket, which is no hexadecimal digit. The expected text
    // shows the same character as octal \033.
    QTest::newRow("an escape in the value")
        << QStringList{"--set", "alkaline.level1=2\x1b[31m.2"} << v3
        << "'alkaline.level1=2'$'\\033''[31m.2': a voltage is a number of volts, such as 2.15";
    QTest::newRow("a line feed in the preset")
        << QStringList{"--preset", "6\n7"} << v3
        << "--preset '6'$'\\n''7': a preset is a whole number, such as 6 ('wardtune --help' lists them)";
    // The name and its equals sign are 16 characters, so the whole is 100016. The quote stops
    // after the first 48 of them, the 16 and 32 nines. A number of that length is still refused by
    // its range, not as something other than a number.
    QTest::newRow("a value of 100,000 characters")
        << QStringList{"--set", "alkaline.level1=" + QString(100000, '9')} << v3
        << "@alkaline.level1=" + QString(32, '9') + "@... (100016 characters): the value must lie from 1.6 to 2.5 V";
}

void TestCommandPatch::refusedEditLeavesTheFile()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), bytes));
    // "@x@" is x quoted as the system's error lines quote names.
    QString expected;
    // Copies the text up to an @, quotes what lies before the next @, and goes on after it. For
    // "@a=1@: no" the first turn finds @ at 0 and 4 and adds the quoted a=1; the second finds none
    // and adds ": no".
    for (qsizetype at = 0, next; at < err.size(); at = next + 1) {
        next = err.indexOf('@', at);
        if (next < 0) {
            expected += err.mid(at);
            break;
        }
        const qsizetype close = err.indexOf('@', next + 1);
        // Native separators matter for the row that quotes "./CWDN.PRC", which has a backslash on
        // Windows.
        expected += err.mid(at, next - at) + QuotedName(QDir::toNativeSeparators(err.mid(next + 1, close - next - 1)));
        next = close;
    }

    // A dry run has to refuse just as the patch does, with the same line and status and with
    // nothing printed. Both turns use the same file, which works because the first leaves its
    // bytes alone.
    for (const bool print : {false, true}) {
        const CommandOutcome run = Run(dir.path(), print ? QStringList{"--print"} + args : args);
        QCOMPARE(run.err, "wardtune: " + expected + '\n');
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, 2);
        QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), bytes);
    }
}

void TestCommandPatch::everyRefusalOfARunIsNamed()
{
    // Every refused edit, one line each; then every value the file holds out of range,
    // and every rule the rest breaks: one run tells all.
    QTemporaryDir dir;
    prc::HackValues damaged;
    // In hundredths: 2.6 is above level 1's limit of 2.5, and 2.5 is above level 2's limit of
    // 2.45. Neither is touched by an edit below.
    damaged.alkLevels = {260, 250, 180}; // levels 1 and 2 above their ranges
    // 2.10 - 2.08 is 0.02 V, below the required 0.05, while each level is within its own range; so
    // this is reported as a broken rule, not as a bad value.
    damaged.nicLevels = {210, 208, 180}; // levels 1 and 2 too close
    const QByteArray bytes = prc::MakeVersion3Hack(damaged).bytes;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), bytes));
    // Four edits, each refused for a different reason: a level's range, a maximum's range, the
    // step of X and an unknown name. They are expected in the order typed, ahead of the lines
    // about the file's own values.
    const CommandOutcome run = Run(dir.path(), {"--set", "alkaline.level3=9", "--set", "nicad.max=0.5", "--set",
                                                "position=13,0", "--set", "alkaline.lvl=1"});
    const QString file = QuotedName("CWDN.PRC");
    // The text ends in a line feed, so the split leaves an empty last element, which the expected
    // list must have too. The list stands inside the parentheses of QStringList( ) because the
    // macro would otherwise take its commas as separators of its own arguments.
    QCOMPARE(run.err.split('\n'),
             QStringList(
                 {"wardtune: " + QuotedName("alkaline.level3=9") + ": the value must lie from 1.5 to 2.4 V",
                  "wardtune: " + QuotedName("nicad.max=0.5") + ": the value must lie from 1.5 to 3.5 V",
                  "wardtune: " + QuotedName("position=13,0") +
                      ": X must be a multiple of 8: the hack moves the symbol in steps of 8 pixels",
                  "wardtune: " + QuotedName("alkaline.lvl=1") + ": no setting of that name ('wardtune --help' lists them)",
                  "wardtune: " + QuotedName("alkaline.level1=2.6") + " (as " + file +
                      " holds it): the value must lie from 1.6 to 2.5 V",
                  "wardtune: " + QuotedName("alkaline.level2=2.5") + " (as " + file +
                      " holds it): the value must lie from 1.55 to 2.45 V",
                  "wardtune: " + QuotedName("nicad.level1=2.1") + " (as " + file +
                      " holds it): each warning level must be at least 0.05 V below the one before, level 1 "
                      "highest (nicad.level2 is 2.08)",
                  ""}));
    QCOMPARE(run.status, 2);
    QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), bytes);
}

void TestCommandPatch::printShowsWhatWouldBeWritten()
{
    QTemporaryDir dir;
    const QByteArray before = prc::MakeVersion3Hack(Start0()).bytes;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), before));
    // The --set after the preset wins for NiCad's hide flag alone, so the two battery types must
    // print different boxes.
    const CommandOutcome run = Run(dir.path(), {"--print", "--preset", "6", "--set", "nicad.hide=off"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.value(0), QDir::toNativeSeparators(QStringLiteral("File: ./CWDN.PRC")));
    // Compared as one block, so the order of the lines counts as well. The position stays at 16,
    // 3, since a preset does not move the symbol.
    QVERIFY2(run.out.contains("Position: X-Pos: 16  Y-Pos: 3\n"
                              "Alkaline\n"
                              "  Symbol Calibration: max 2.9, min 2.4\n"
                              "  Bars, top first: 2.9 2.83 2.76 2.69 2.61 2.54 2.47 2.4\n"
                              "  Warnlevel 1: 2.5 V\n"
                              "  Warnlevel 2: 2.4 V\n"
                              "  Warnlevel 3: 2.3 V\n"
                              "  [x] Hide symbol if voltage is above max.\n"),
             qPrintable(run.out));
    // Level 3 at 2.2 V tells NiCad's section from alkaline's, where it is 2.3 V, so the empty box
    // is known to be NiCad's.
    QVERIFY2(run.out.contains("  Warnlevel 3: 2.2 V\n  [ ] Hide symbol if voltage is above max.\n"),
             qPrintable(run.out));
    // It says that it wrote nothing, and did not.
    QVERIFY2(run.out.endsWith("\nNothing was written: this is what the patch would write.\n"), qPrintable(run.out));
    QVERIFY(run.patched.empty());
    QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), before);

    // The file already holds preset 0, so the edits change nothing and the closing line is a
    // different one.
    const CommandOutcome same = Run(dir.path(), {"--print", "--preset", "0"});
    QVERIFY2(same.out.endsWith("\nNothing was written, and the patch would change no setting.\n"),
             qPrintable(same.out));
}

void TestCommandPatch::printSaysTheWriteWouldBeRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("CWDN.PRC");
    const QByteArray before = prc::MakeVersion3Hack().bytes;
    QVERIFY(prc::WriteFixture(path, before));
    // No write permission for its owner: the patch would be refused, even to root.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const CommandOutcome run = Run(dir.path(), {"--print", "--preset", "6"});
    QCOMPARE(run.err, "wardtune: the patch would not be written: " +
                          WriteReason({FileCause::WriteProtected, "CWDN.PRC"}, NameFor::Terminal) + '\n');
    // The preview is still printed in full; the error line and status 1 come on top of it. A
    // script can thus tell from a dry run that the patch would fail.
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.endsWith("\nNothing was written: this is what the patch would write.\n"));
    // The patch itself is refused as foretold.
    const CommandOutcome patch = Run(dir.path(), {"--preset", "6"});
    QCOMPARE(patch.err, ErrorLine(WriteReason({FileCause::WriteProtected, "CWDN.PRC"}, NameFor::Terminal)));
    QCOMPARE(patch.status, 1);
    QCOMPARE(ReadAll(path), before);
    // The owner gets write permission back so that QTemporaryDir can remove the file; Windows does
    // not delete a file marked read-only.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// A preset is taken as far as the file has room for it: status 0, the maximum and minimum written,
// the rest named in one closing line. The same level given by --set is refused with status 2.
void TestCommandPatch::version1NamesWhatItCannotHold()
{
    // Preset 6's levels and hide flags have no place in a version 1.x file: the patch and
    // the dry run name them, and the dry run shows what the file would hold.
    QTemporaryDir dir;
    const QString path = dir.filePath("CWDN.PRC");
    QVERIFY(prc::WriteFixture(path, prc::MakeVersion1Hack().bytes));
    const QString notWritten = "Not written, CWDN.PRC has no place for them: alkaline.level1, alkaline.level2, "
                               "alkaline.level3, alkaline.hide, nicad.level1, nicad.level2, nicad.level3, nicad.hide\n";

    const CommandOutcome dry = Run(dir.path(), {"--print", "--preset", "6"});
    QCOMPARE(dry.status, 0);
    // The level shown is 2.1 V, not the preset's 2.5 V, because a dry run shows what the file
    // would hold and not what was asked for.
    QVERIFY2(dry.out.contains("  Warnlevel 1: 2.1 V (not in the file)\n"), qPrintable(dry.out));
    QVERIFY2(dry.out.contains("  [ ] Hide symbol if voltage is above max. (not in the file)\n"), qPrintable(dry.out));
    QVERIFY2(dry.out.endsWith(notWritten + "Nothing was written: this is what the patch would write.\n"),
             qPrintable(dry.out));

    const CommandOutcome run = Run(dir.path(), {"--preset", "6"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QDir::toNativeSeparators("Patched: ./CWDN.PRC") +
                          "\nalkaline.max: 2.8 -> 2.9\nalkaline.min: 2.1 -> 2.4\nnicad.max: 2.45 -> 2.8\n"
                          "nicad.min: 2.1 -> 2.3\n" +
                          notWritten);
    // Only the bars differ from the builder's defaults, so the comparison also proves that no
    // level or flag was written somewhere else in the older layout.
    prc::HackValues calibration;
    calibration.alkBars = Renewal().alkBars;
    calibration.nicBars = Renewal().nicBars;
    QCOMPARE(ReadAll(path), prc::MakeVersion1Hack(calibration).bytes);
}

void TestCommandPatch::failedWriteSaysWhy()
{
    // No hack file at all: where it looked, and for which names.
    QTemporaryDir empty;
    // The edit is valid, so this is status 1 for the file and not status 2 for the arguments.
    const CommandOutcome none = Run(empty.path(), {"--preset", "6"});
    QCOMPARE(none.err, QStringLiteral("wardtune: no hack file in the current folder: none of CWDN_REG.PRC, CWDN.PRC, "
                                      "ZELK_V2.PRC or ZELKMORN.PRC is there as an ordinary file\n"));
    QCOMPARE(none.status, 1);
    // A folder may be given in place of a file. "." is the current folder, so the message has to
    // be the same as with no path at all.
    const CommandOutcome elsewhere = Run(empty.path(), {"--preset", "6", "."});
    QCOMPARE(elsewhere.err, none.err);
}

void TestCommandPatch::jsonGivesEveryValueBack()
{
    QTemporaryDir dir;
    prc::HackValues values = Renewal();
    // A level with an odd hundredth shows that JSON carries the full value: a rounded 2.5 would
    // come back as another byte in the file.
    values.alkLevels = {247, 210, 205}; // 2.47 V, which the window's label rounds
    // This bit is the one that must read back as nicad.once being true.
    values.onceFlags = 0x0002;
    const QByteArray bytes = prc::MakeVersion3Hack(values).bytes;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), bytes));

    // Locale-free: numbers in volts with a dot, under a German locale too.
    const CommandOutcome run = Run(dir.path(), {"--print", "--json"}, QLocale(QLocale::German));
    QCOMPARE(run.status, 0);
    // The whole object is one line with one line feed at its end, so a script can read it as a
    // single record.
    QVERIFY(run.out.endsWith('\n') && run.out.count('\n') == 1);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value("file").toString(), QDir::toNativeSeparators("./CWDN.PRC"));
    QCOMPARE(json.value("kind").toInt(), 2);
    QCOMPARE(json.value("version").toString(), "3.x");
    QCOMPARE(json.value("alkaline").toObject().value("level1").toDouble(), 2.47);
    QCOMPARE(json.value("nicad").toObject().value("max").toDouble(), 2.8);
    QCOMPARE(json.value("nicad").toObject().value("once").toBool(), true);
    QCOMPARE(json.value("position").toObject().value("x").toInt(), 24);
    QCOMPARE(json.value("noPlace").toArray(), QJsonArray());

    // Every value given back to --set by the name its keys spell writes the same file.
    QStringList sets;
    for (const QString &group : QStringList{"alkaline", "nicad", "position"}) {
        const QJsonObject settings = json.value(group).toObject();
        // The count makes sure that no setting is missing from the JSON: one left out would not be
        // given back below, and could go unnoticed where its value is the builder's default.
        QCOMPARE(settings.size(), group == QLatin1String("position") ? 2 : 7);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            sets << "--set" << group + '.' + it.key() + '=' + it.value().toVariant().toString();
    }
    QTemporaryDir other;
    // The second file starts from the builder's defaults, so the values of the first can only
    // reach it through the edits.
    QVERIFY(prc::WriteFixture(other.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    const CommandOutcome back = Run(other.path(), sets);
    QCOMPARE(back.err, QString());
    QCOMPARE(back.status, 0);
    // Equal bytes also mean that the bars were worked out again from the maximum and minimum
    // alone: 2.9 and 2.4 give back all eight.
    QCOMPARE(ReadAll(other.filePath("CWDN.PRC")), bytes);

    // With edits: what would be written, marked as a dry run; a version 1.x file names
    // what it has no place for.
    QVERIFY(prc::WriteFixture(other.filePath("CWDN.PRC"), prc::MakeVersion1Hack().bytes));
    const QJsonObject dry =
        QJsonDocument::fromJson(Run(other.path(), {"--json", "--set", "alkaline.max=3.1"}).out.toUtf8()).object();
    QCOMPARE(dry.value("alkaline").toObject().value("max").toDouble(), 3.1);
    QCOMPARE(dry.value("dryRun").toBool(), true);
    QCOMPARE(dry.value("version").toString(), "1.x");
    // Ten settings have no place here, against the eight that preset 6 names in
    // version1NamesWhatItCannotHold: this list is about the file, not about the edits made.
    QCOMPARE(dry.value("noPlace").toArray().size(), 10);
    QCOMPARE(dry.value("noPlace").toArray().first().toString(), "alkaline.level1");
    QCOMPARE(ReadAll(other.filePath("CWDN.PRC")), prc::MakeVersion1Hack().bytes);
}

QTEST_GUILESS_MAIN(TestCommandPatch)
#include "tst_commandpatch.moc"
