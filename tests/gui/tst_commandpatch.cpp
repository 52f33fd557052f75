// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program patching from the command line, with no display at all: --preset and
// --set change the settings and the file is patched, what changed is listed; a refused
// edit is one line and exit status 2, a failed write exit status 1, and then the file is
// as it was; --print with the edits shows what would be written and writes nothing.

#include "guitest.h"
#include "prcbuilder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path of the built program, fixed at compile time. Each test puts a generated file in a
// temporary folder, runs this program there as a separate process, and judges it by its exit
// status, its two output streams and the bytes left in the file. Nothing is shared with the
// program in memory, so the file is compared with what the fixture builder makes from the expected
// values.
const QString program = QStringLiteral(WARDTUNE_PROGRAM);

struct Run {
    // Stays -1 when the program did not start, crashed or ran out of time. The tests expect 0, 1
    // or 2, so such a run cannot pass for a real result.
    int status = -1;
    QString out;
    QString err;
};

// The program in `folder` with no display, in the test's locale or the one given.
Run Start(const QString &folder, const QStringList &args, const QString &locale = QString())
{
    QProcess process;
    // The tests mostly name no file, so the program has to find CWDN.PRC in its current folder.
    // That is also why its messages say "./CWDN.PRC".
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well as the display names: a value such as "offscreen" in the
    // surrounding environment would let a program that wrongly opens a GUI pass unnoticed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (!locale.isEmpty())
        env.insert("LC_ALL", locale);
    process.setProcessEnvironment(env);
    process.start(program, args);
    // Allows 30 seconds. A program that cannot be started also ends up here, since waiting for it
    // fails.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    QString err = QString::fromUtf8(process.readAllStandardError());
#ifdef Q_OS_WIN
    // Text output on Windows ends its lines with CR LF. Bringing that down to LF lets the same
    // expected texts serve on every system.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return {process.exitCode(), out, err};
}

// Voltages as the locale writes them ("2.15" or "2,15").
QString Localised(QString text)
{
    // Matches a point between two digits, so "2.15" is changed while "./CWDN.PRC" and
    // "alkaline.max" keep their points.
    static const QRegularExpression voltage(QStringLiteral("([0-9])\\.([0-9])"));
    return text.replace(voltage, QStringLiteral("\\1") + QLocale().decimalPoint() + QStringLiteral("\\2"));
}

// The sample's settings as the fixture builder writes them: preset 0, the symbol at (16, 3).
prc::HackValues Start0()
{
    prc::HackValues values;
    // The offset is 3 rows of 20 bytes plus 2 bytes of 8 pixels, 62 in all.
    values.screenOffset = 3 * 20 + 16 / 8;
    return values;
}

// Preset 6, "Renewal set #1", with level 1 at 2.15 V and the others below it, at (24, 40).
prc::HackValues Renewal()
{
    prc::HackValues values;
    // Eight bars spread evenly from 290 down to 240: 50 over seven steps is about 7.14, so 282.86
    // is stored as 283 and 275.71 as 276. The NiCad bars below follow the same steps from 280 to
    // 230.
    values.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    values.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    values.hideFlags = 0x03;
    values.alkLevels = {215, 210, 205};
    values.nicLevels = {240, 230, 220};
    // 40 rows of 20 bytes plus 3 bytes give 803, which is X 24 and Y 40.
    values.screenOffset = 40 * 20 + 24 / 8;
    return values;
}

} // namespace

// The tests share no state: each one makes its own temporary folder, and the refused edits get a
// new one for every row.
class TestCommandPatch : public QObject {
    Q_OBJECT

private slots:
    void patchListsWhatChanged();
    void voltageTakesTheLocalesSeparator();
    void refusedEditLeavesTheFile_data();
    void refusedEditLeavesTheFile();
    void printShowsWhatWouldBeWritten();
    void failedWriteSaysWhy();
};

void TestCommandPatch::patchListsWhatChanged()
{
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack(Start0()).bytes));
    const Run run =
        Start(dir.path(), {"--preset", "6", "--set", "alkaline.level1=2.15", "--set=alkaline.level2=2.1", "--set",
                           "alkaline.level3=2.05", "--set", "position=24,40", "--set", "nicad.once=off"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // In the number forms of the window's labels, with the locale's separator (the test's
    // and the program's are the same); a setting the edits leave as it was is not listed.
    const QString lines = QStringLiteral("Patched: ./CWDN.PRC\n"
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
    // The first line alone holds a path, so it alone gets the system's separators. The second
    // section() call returns everything from the next line to the end, including the last line
    // end.
    QString expected = QDir::toNativeSeparators(lines.section('\n', 0, 0)) + '\n' + lines.section('\n', 1);
    QCOMPARE(run.out, Localised(expected));
    // The bars follow the calibration, as the window writes them.
    QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), prc::MakeVersion3Hack(Renewal()).bytes);

    // The same again changes nothing, and says so.
    const Run again = Start(dir.path(), {"--set", "position=24,40", dir.filePath("CWDN.PRC")});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.out, "Patched: " + QDir::toNativeSeparators(dir.filePath("CWDN.PRC")) + "\nNo setting changed.\n");
}

void TestCommandPatch::voltageTakesTheLocalesSeparator()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes the locale from the user's settings, not from LC_ALL");
#endif
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    // In a German locale both the comma and the point are read as decimal separators, while the
    // output uses the comma. Level 2 is listed before level 3 although it was edited second: the
    // list follows the order of the settings, not that of the edits.
    const Run run = Start(dir.path(), {"--set", "alkaline.level3=1,75", "--set", "alkaline.level2=1.85"},
                          QStringLiteral("de_DE.UTF-8"));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out,
             QStringLiteral("Patched: ./CWDN.PRC\nalkaline.level2: 1,9 -> 1,85\nalkaline.level3: 1,8 -> 1,75\n"));
    QCOMPARE(run.status, 0);
}

void TestCommandPatch::refusedEditLeavesTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bytes"); // CWDN.PRC
    QTest::addColumn<QString>("err");      // the one line, after "wardtune: "

    const QByteArray v3 = prc::MakeVersion3Hack().bytes;
    QTest::newRow("unknown name") << QStringList{"--set", "alkaline.lvl1=2.15"} << v3
                                  << "alkaline.lvl1=2.15: no setting of that name ('wardtune --help' lists them)";
    QTest::newRow("no value") << QStringList{"--set", "nicad.hide"} << v3
                              << "nicad.hide: --set takes NAME=VALUE, such as alkaline.level1=2.15";
    QTest::newRow("not a voltage") << QStringList{"--set", "alkaline.max=2.8V"} << v3
                                   << "alkaline.max=2.8V: a voltage is a number of volts, such as 2.15";
    // The program inherits the test's locale here, so this row holds where that locale writes a
    // decimal point.
    QTest::newRow("the other locale's separator") << QStringList{"--set", "alkaline.max=2,8"} << v3
                                                  << "alkaline.max=2,8: a voltage is a number of volts, such as 2.15";
    // The third decimal is refused, not rounded to 2.15 or 2.16.
    QTest::newRow("finer than hundredths")
        << QStringList{"--set", "alkaline.level1=2.155"} << v3
        << "alkaline.level1=2.155: a voltage has at most two decimals (hundredths of a volt)";
    QTest::newRow("above its range") << QStringList{"--set", "nicad.level1=2.55"} << v3
                                     << "nicad.level1=2.55: the value must lie from 1.6 to 2.5 V";
    QTest::newRow("below its range") << QStringList{"--set", "alkaline.min=1.39"} << v3
                                     << "alkaline.min=1.39: the value must lie from 1.4 to 3 V";
    QTest::newRow("not a flag") << QStringList{"--set", "nicad.hide=maybe"} << v3
                                << "nicad.hide=maybe: a flag is on or off";
    QTest::newRow("not a position") << QStringList{"--set", "position=16"} << v3
                                    << "position=16: a position is X,Y in pixels, such as 16,40";
    // The screen is 160 pixels wide and the largest X is 152, so the value here is one step of 8
    // beyond it.
    QTest::newRow("position off the screen") << QStringList{"--set", "position=160,40"} << v3
                                             << "position=160,40: the value must lie from X 0 to 152 and Y 0 to 147";
    // 13 is within range but falls inside a byte of 8 pixels, and the stored offset can point only
    // to whole bytes: X 8 or X 16.
    QTest::newRow("position off the grid")
        << QStringList{"--set", "position=13,40"} << v3
        << "position=13,40: X must be a multiple of 8: the hack moves the symbol in steps of 8 pixels";
    QTest::newRow("no such preset") << QStringList{"--preset", "10"} << v3
                                    << "--preset 10: a preset is a number from 0 to 9, as the menu lists them";
    // 2.8 - 2.75 leaves 0.05 V, less than the 0.07 V required. Each value is within its own range,
    // so it is the pair that is refused.
    QTest::newRow("calibration span broken")
        << QStringList{"--set", "alkaline.min=2.75"} << v3
        << "alkaline.min=2.75: the maximum must be at least 0.07 V above the minimum (alkaline.max is 2.8)";
    // The counterpart to patchListsWhatChanged(): the same level 1, but nothing lowers level 2
    // from the preset's 2.4, so the order stays broken and the edit is refused.
    QTest::newRow("level gap broken, after a preset")
        << QStringList{"--preset", "6", "--set", "alkaline.level1=2.15"} << v3
        << "alkaline.level1=2.15: each warning level must be at least 0.05 V below the one before, level 1 highest "
           "(alkaline.level2 is 2.4)";
    // Level 3 at 1.7 would be fine below the file's level 2 of 1.9. The second edit leaves just
    // 0.02 V between them, so the message blames that one and gives the other value in brackets.
    QTest::newRow("the last edit of the two is named")
        << QStringList{"--set", "nicad.level3=1.7", "--set", "nicad.level2=1.72"} << v3
        << "nicad.level2=1.72: each warning level must be at least 0.05 V below the one before, level 1 highest "
           "(nicad.level3 is 1.7)";
    prc::HackValues damaged;
    // Stored levels are hundredths of a volt, so 255 is 2.55 V, above the limit of 2.45. The edit
    // touches only the position, yet it is refused, because every value has to be valid before
    // anything is written.
    damaged.alkLevels = {210, 255, 180};
    QTest::newRow("a value the file holds out of range")
        << QStringList{"--set", "position=8,8"} << prc::MakeVersion3Hack(damaged).bytes
        << "alkaline.level2=2.55 (as CWDN.PRC holds it): the value must lie from 1.55 to 2.45 V";
    // A version 1.x file has no warning block, so a level could not be stored. The edit is refused
    // rather than dropped without a word.
    QTest::newRow("no place in a version 1.x file")
        << QStringList{"--set", "alkaline.level1=2.15"} << prc::MakeVersion1Hack().bytes
        << "alkaline.level1=2.15: CWDN.PRC has no place for this setting";
    prc::HackShape none;
    none.calibrationBlock = none.warningBlock = none.infoTexts = false;
    QTest::newRow("a file with no settings")
        << QStringList{"--preset", "6"} << prc::MakeHack({}, none).bytes
        << "./CWDN.PRC: no calibration or warning block in the file, so nothing can be patched";
}

void TestCommandPatch::refusedEditLeavesTheFile()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), bytes));

    // The edits are checked in the same way with and without --print. Both passes use the same
    // file, which works because the first must leave it as it was.
    for (const bool print : {false, true}) {
        const Run run = Start(dir.path(), print ? QStringList{"--print"} + args : args);
        QCOMPARE(run.err, QDir::toNativeSeparators("wardtune: " + err + '\n'));
        QCOMPARE(run.out, QString());
        // Status 2 marks a refused edit, as opposed to 1 for a file that is missing or cannot be
        // written.
        QCOMPARE(run.status, 2);
        QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), bytes);
    }
}

void TestCommandPatch::printShowsWhatWouldBeWritten()
{
    QTemporaryDir dir;
    const QByteArray before = prc::MakeVersion3Hack(Start0()).bytes;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), before));
    // The preset ticks both hide flags and the --set then clears the NiCad one, so a single edit
    // wins over the preset.
    const Run run = Start(dir.path(), {"--print", "--preset", "6", "--set", "nicad.hide=off"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.value(0), QDir::toNativeSeparators(QStringLiteral("File: ./CWDN.PRC")));
    // The position is still 16,3 because neither edit touches it, while the calibration, bars and
    // levels are those of preset 6.
    QVERIFY2(run.out.contains(Localised("Position: X-Pos: 16  Y-Pos: 3\n"
                                        "Alkaline\n"
                                        "  Symbol Calibration: max 2.9, min 2.4\n"
                                        "  Bars, top first: 2.9 2.83 2.76 2.69 2.61 2.54 2.47 2.4\n"
                                        "  Warnlevel 1: 2.5 V\n"
                                        "  Warnlevel 2: 2.4 V\n"
                                        "  Warnlevel 3: 2.3 V\n"
                                        "  [x] Hide symbol if voltage is above max.\n")),
             qPrintable(run.out));
    // Level 3 is 2.2 V for NiCad and 2.3 V for Alkaline, so this pair of lines can match in the
    // NiCad part alone.
    QVERIFY2(run.out.contains(Localised("  Warnlevel 3: 2.2 V\n  [ ] Hide symbol if voltage is above max.\n")),
             qPrintable(run.out));
    // The printout shows the new values, yet the file must still hold the old bytes.
    QCOMPARE(ReadAll(dir.filePath("CWDN.PRC")), before);
}

void TestCommandPatch::failedWriteSaysWhy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("CWDN.PRC");
    const QByteArray before = prc::MakeVersion3Hack().bytes;
    QVERIFY(prc::WriteFixture(path, before));
    // No write permission for its owner: refused, even to root, as in the window.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Run run = Start(dir.path(), {"--preset", "6"});
    // The expected line is built with the same word functions the window's messages use, so a
    // change of wording there needs no change here. What is checked is the cause and the form of
    // the name meant for a terminal.
    QCOMPARE(run.err, ErrorLine(WriteReason({FileCause::WriteProtected, "CWDN.PRC"}, NameFor::Terminal)));
    // No "Patched:" line may appear when the write failed, or a script reading the output would
    // take it for a success.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.status, 1);
    QCOMPARE(ReadAll(path), before);

    // No hack file at all: as --print says it.
    QTemporaryDir empty;
    const Run none = Start(empty.path(), {"--preset", "6"});
    QCOMPARE(none.err, QStringLiteral("wardtune: no hack file found, or it cannot be opened\n"));
    // A missing file gives status 1 and not 2, since the edit itself was acceptable.
    QCOMPARE(none.status, 1);
}

// The test needs no GUI application object either: it only starts the program and waits for it.
QTEST_GUILESS_MAIN(TestCommandPatch)
#include "tst_commandpatch.moc"
