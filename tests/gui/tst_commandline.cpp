// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line as a value, and the text --print makes of a load, without a process
// and without a window.

#include "commandline.h"
#include "guitest.h"
#include "prcbuilder.h"
#include "printout.h"
#include "windowsargs.h"
#include "windowwords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

// Checks two things by calling the program's functions directly: how a list of arguments becomes a
// CommandLine, and how a loaded hack file becomes the output, problem text and exit status of
// --print. The parsing tests take their rows from data tables, turn the arguments into native
// paths and compare the resulting fields. The printing tests write a generated hack file into a
// scratch folder, load it with preset 0 as start values and compare the text. A last pair splits
// raw Windows command lines. The action type is registered here because the data tables store it
// in a QVariant.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// A path as the program shows it: in the system's own spelling.
QString Shown(const QString &path)
{
    // Expected texts have to go through this as well: QTemporaryDir gives paths with forward
    // slashes, while on Windows the messages carry backslashes. On Linux the path comes back
    // unchanged.
    return QDir::toNativeSeparators(path);
}

// A scratch folder with a hack file of another name, a plain folder and, on Linux, a
// folder whose name holds a Latin-1 byte that is not valid UTF-8.
struct Paths {
    // Removes the folder and what is in it when the struct goes, so a Paths object has to live
    // until parsing is done: the parser looks at the disk to tell files, folders and missing paths
    // apart.
    QTemporaryDir dir;
    QString file;
    QString folder;

    // The results of writing the file and making the folder are dropped here; parse() checks that
    // both exist before it relies on them.
    Paths()
    {
        // Not one of the names looked up in a folder, so this file can be reached only by naming
        // it.
        file = dir.filePath("CWDN_v3.prc");
        folder = dir.filePath("hacks");
        (void)prc::WriteFixture(file, prc::MakeVersion3Hack().bytes);
        (void)QDir(dir.path()).mkdir("hacks");
    }
    // The test's own names: "@file", "@folder" and "@missing" stand for paths in the folder.
    [[nodiscard]] NativePath native(const QString &arg) const
    {
        // Matches the whole argument, not a part of it. Options, "-" and "." fall through to the
        // last line and reach the parser as the row wrote them.
        if (arg == "@file")
            return NativePathOf(file);
        if (arg == "@folder")
            return NativePathOf(folder);
        // Nothing creates this file, so the path is well formed but leads nowhere.
        if (arg == "@missing")
            return NativePathOf(dir.filePath("gone.prc"));
        return NativePathOf(arg);
    }
    // Unlike native(), this replaces the markers anywhere in the line, so a path can sit inside a
    // message: QuotedName("@missing") keeps its quotes and gets the real path between them. The
    // line is taken by value because replace() changes the string in place.
    [[nodiscard]] QString text(QString line) const
    {
        return line.replace("@file", Shown(file))
            .replace("@folder", Shown(folder))
            .replace("@missing", Shown(dir.filePath("gone.prc")));
    }
};

// The start values for a load. What the file does not hold keeps these values, which is how the
// version 1.x test can tell them from values read out of the file.
PatchSettings Preset0()
{
    PatchSettings s;
    ApplyPreset(s, 0);
    return s;
}

// Names the file outright instead of searching a folder, which a name outside the candidate list,
// such as CWDN_v3.prc, needs.
LoadResult LoadFile(const QString &path)
{
    return LoadHackFile({NativePath("."), NativePathOf(path)}, Preset0());
}

} // namespace

// Qt Test runs the private slots as tests and pairs them by name: a slot with a "_data" partner
// runs once for each row the partner adds. Renaming one of a pair without the other leaves the
// test without its rows.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void helpNamesEveryOptionWithoutADisplay();
    void qtOptionsGoToQtAlone_data();
    void qtOptionsGoToQtAlone();
    void afterDashesQtSeesNothing();
    void pathThatCannotBeExamined();
    void pathKeepsItsBytes();
    void printVersion3();
    void printVersion1MarksWhatTheFileLacks();
    void printFollowsTheLocale();
    void printOutOfRangeIsNoted();
    void windowsCommandLineSplit_data();
    void windowsCommandLineSplit();
    void printWithoutDecodedFile_data();
    void printWithoutDecodedFile();
};

// Values must be streamed in the order of the columns and with their exact types, which is why the
// action and the string lists are written out as such. For a row that ends in an error, folder and
// file are filler: parse() compares the action and the text there.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("folder"); // as given, "@..." for the scratch paths
    QTest::addColumn<QString>("file");   // empty: look up the candidates
    QTest::addColumn<QString>("text");   // the version line, or the error's first line

    using A = CommandLine::Action;
    QTest::newRow("nothing: the window on the current folder") << QStringList() << A::Window << "."
                                                               << ""
                                                               << "";
    QTest::newRow("a folder") << QStringList{"@folder"} << A::Window << "@folder"
                              << ""
                              << "";
    QTest::newRow("a file of another name") << QStringList{"@file"} << A::Window << "."
                                            << "@file"
                                            << "";
    QTest::newRow("--print alone") << QStringList{"--print"} << A::Print << "."
                                   << ""
                                   << "";
    // Together with the next row this shows that an option may stand on either side of the path.
    QTest::newRow("-p after the file") << QStringList{"@file", "-p"} << A::Print << "."
                                       << "@file"
                                       << "";
    QTest::newRow("-p before the folder") << QStringList{"-p", "@folder"} << A::Print << "@folder"
                                          << ""
                                          << "";
    // --preset's value is not a path; --set's neither, joined or not.
    QTest::newRow("--preset: a patch") << QStringList{"--preset", "6", "@file"} << A::Patch << "."
                                       << "@file"
                                       << "";
    // Both spellings of --set are mixed on purpose: the first takes the next argument as its
    // value, the second carries it after "=". If either value were taken for a path, the line
    // would have more than one path and end in an error.
    QTest::newRow("--set twice: a patch in a folder")
        << QStringList{"--set", "alkaline.hide=on", "--set=nicad.hide=on", "@folder"} << A::Patch << "@folder"
        << ""
        << "";
    // --print outranks the patch options: the same --preset 6 without it gives A::Patch in the row
    // further up.
    QTest::newRow("--print with --preset: printed") << QStringList{"--print", "--preset", "6"} << A::Print << "."
                                                    << ""
                                                    << "";
    // The option is the last argument, so nothing is left to serve as its value.
    QTest::newRow("--preset without its value") << QStringList{"--preset"} << A::Error << "."
                                                << ""
                                                << "wardtune: missing value after '--preset'";
    QTest::newRow("--version") << QStringList{"--version"} << A::Version << "."
                               << ""
                               << "wardtune 3.0\n";
    // The version is answered before paths are checked; the same missing path without -v is an
    // error, as a later row shows.
    QTest::newRow("-v wins over a missing path") << QStringList{"-v", "@missing"} << A::Version << "."
                                                 << ""
                                                 << "wardtune 3.0\n";
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << A::Error << "."
                                         << ""
                                         << "wardtune: unknown option " + QuotedName("--frobnicate");
    QTest::newRow("unknown option with a value, named whole")
        << QStringList{"--frobnicate=1", "-p"} << A::Error << "."
        << ""
        << "wardtune: unknown option " + QuotedName("--frobnicate=1");
    // "p" is a known letter and "q" is not. The message names the argument as typed, "-pq", not
    // the one letter that failed.
    QTest::newRow("unknown short option among known ones") << QStringList{"-pq"} << A::Error << "."
                                                           << ""
                                                           << "wardtune: unknown option " + QuotedName("-pq");
    // Here the message names the option without the joined value, in contrast to an unknown
    // option, which is quoted whole.
    QTest::newRow("a value for a flag") << QStringList{"--print=yes"} << A::Error << "."
                                        << ""
                                        << "wardtune: unexpected value after '--print'";
    QTest::newRow("a path that does not exist") << QStringList{"@missing"} << A::Error << "."
                                                << ""
                                                << "wardtune: no such file or folder: " + QuotedName("@missing");
    QTest::newRow("an empty path") << QStringList{""} << A::Error << "."
                                   << ""
                                   << "wardtune: no such file or folder: " + QuotedName("");
    // Both paths exist, so their number is the only thing wrong. The message ends with that
    // number.
    QTest::newRow("two paths") << QStringList{"@file", "@folder"} << A::Error << "."
                               << ""
                               << "wardtune: one FILE or FOLDER at most, not 2";
    // "-" is a name like any other, before "--" too: a path, not standard input.
    QTest::newRow("a lone - that is not there") << QStringList{"-"} << A::Error << "."
                                                << ""
                                                << "wardtune: no such file or folder: " + QuotedName("-");
    // The "--" marker ends the options and is not counted as a path itself; otherwise this line
    // would fail as having two.
    QTest::newRow("-- before a path counts it once") << QStringList{"--", "@file"} << A::Window << "."
                                                     << "@file"
                                                     << "";
    // The same "-p" that asks for printing elsewhere is looked up on the disk here, and the error
    // shows that it was treated as a path.
    QTest::newRow("after --, a dash is a name, not an option")
        << QStringList{"--", "-p"} << A::Error << "."
        << ""
        << "wardtune: no such file or folder: " + QuotedName("-p");
    // Qt reads "-platform=..." not as its option: the program does not either.
    QTest::newRow("Qt's option joined to a value it does not take")
        << QStringList{"-platform=offscreen"} << A::Error << "."
        << ""
        << "wardtune: unknown option " + QuotedName("-platform=offscreen");
    // A value missing for one of Qt's options is reported by the program's own parser, with the
    // dashes as the user typed them.
    QTest::newRow("Qt's option without its value")
        << QStringList{"@file", "--stylesheet"} << A::Error << "."
        << ""
        << "wardtune: option " + QuotedName("--stylesheet") + " needs a value";
}

// Runs one row: the markers become real paths, the line is parsed, and the action, the text and,
// where it applies, the location are compared.
void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, text);

    const Paths paths;
    // Without this check, a fixture that could not be written would show up as a puzzling "no such
    // file" from the parser.
    QVERIFY(QFileInfo(paths.file).isFile() && QFileInfo(paths.folder).isDir());
    std::vector<NativePath> native;
    for (const QString &arg : args)
        native.push_back(paths.native(arg));

    const CommandLine line = ParseCommandLine(native);
    QCOMPARE(line.action, action);
    // Every wrong command line says where help is.
    const QString tryHelp = QStringLiteral("Try 'wardtune --help' for more information.\n");
    // An error row holds just its first line. For "--preset" the full text expected is "wardtune:
    // missing value after '--preset'", a line end, and then the hint with its own line end. Other
    // actions are compared with the column exactly as it stands, so a version row brings its own
    // line end.
    QCOMPARE(line.text, action == CommandLine::Action::Error ? paths.text(text) + '\n' + tryHelp : paths.text(text));
    // The location is compared for these two actions; in error and version rows those columns have
    // no meaning.
    if (action == CommandLine::Action::Window || action == CommandLine::Action::Print) {
        QCOMPARE(line.location.folder, paths.native(folder));
        // An empty column means that the parser must leave the file unset, so that the candidates
        // are looked up in the folder later.
        QCOMPARE(line.location.file, file.isEmpty() ? NativePath() : paths.native(file));
    }
}

// The help text is built from the same tables the program uses, so a setting or preset added to
// them is looked for here without a change to this test.
void TestCommandLine::helpNamesEveryOptionWithoutADisplay()
{
    // Help wins over everything else on the line, even a wrong path.
    const CommandLine line = ParseCommandLine({NativePath("-ph"), NativePath("/no/such/place")});
    // "-ph" is two short options in one argument. Help wins over the print option beside it and
    // over the path that does not exist.
    QCOMPARE(line.action, CommandLine::Action::Help);
    QVERIFY2(line.text.startsWith("Usage: wardtune [options] [--] [FILE | FOLDER]\n"), qPrintable(line.text));
    for (const char *option : {"-h, --help", "--help-all", "-v, --version", "-p, --print", "--preset <N>",
                               "--set <NAME=VALUE>", "FILE | FOLDER"})
        QVERIFY2(line.text.contains(QLatin1String(option)), option);
    // Every name --set takes, and every preset by its number and caption.
    for (const QString &name : SettingNames())
        QVERIFY2(line.text.contains(name), qPrintable(name));
    for (int i = 0; i < presetCount; ++i)
        QVERIFY(line.text.contains(QStringLiteral("%1 %2").arg(i).arg(presetCaptions[std::size_t(i)])));
    // simplified() turns line breaks and runs of blanks into single blanks, so these sentences are
    // found wherever the help text happens to wrap them.
    QVERIFY(line.text.simplified().contains("CWDN_REG.PRC, CWDN.PRC, ZELK_V2.PRC and ZELKMORN.PRC"));
    QVERIFY(line.text.simplified().contains("After --, every argument is a path"));
    QVERIFY(!line.text.contains("executable_name"));
    QVERIFY(!line.text.contains("--platform")); // Qt's options only in --help-all
    QVERIFY(line.text.endsWith('\n'));

    // --help-all: the same help, then Qt's options with the values they take.
    const CommandLine all = ParseCommandLine({NativePath("--help-all")});
    QCOMPARE(all.action, CommandLine::Action::Help);
    // The longer help must begin with the shorter one, character for character, so both have to
    // come from the same text with Qt's part added at the end.
    QVERIFY(all.text.startsWith(line.text));
    for (const char *option : {"--platform <name[:options]>", "--style <style>", "--stylesheet <file>", "--reverse",
                               "--qwindowgeometry <geometry>", "--display <hostname:screen>", "--widgetcount"})
        QVERIFY2(all.text.contains(QLatin1String(option)), option);

    // A terminal of 80 columns shows every line whole.
    for (const QString &text : {line.text, all.text})
        for (const QString &row : text.split('\n'))
            QVERIFY2(row.size() <= 80, qPrintable(QStringLiteral("%1 columns: ").arg(row.size()) + row));
}

// The rows sort arguments into two sets, those handed on to Qt and those the program keeps. The
// handed-on list must hold the arguments in their order and as typed: "-style=fusion" stays joined
// and "--style" keeps both dashes.
void TestCommandLine::qtOptionsGoToQtAlone_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QStringList>("qt"); // what Qt's application object gets after the program's name
    QTest::addColumn<QString>("file");   // "@file" or empty
    QTest::addColumn<bool>("platformNamed");

    using A = CommandLine::Action;
    QTest::newRow("-platform and its value")
        << QStringList{"-platform", "offscreen"} << A::Window << QStringList{"-platform", "offscreen"} << "" << true;
    QTest::newRow("two dashes, before a file") << QStringList{"--style", "fusion", "@file"} << A::Window
                                               << QStringList{"--style", "fusion"} << "@file" << false;
    // "-p" stands between two of Qt's options and must be taken out without disturbing them. A
    // flag such as -reverse takes no value, so it does not swallow what follows.
    QTest::newRow("joined value and a flag, around -p") << QStringList{"-style=fusion", "-p", "-reverse"} << A::Print
                                                        << QStringList{"-style=fusion", "-reverse"} << "" << false;
    // -qwindowtitle takes the next argument whatever it looks like. "-p" therefore becomes the
    // title, and the action stays Window instead of turning into Print.
    QTest::newRow("a value that looks like an option is Qt's")
        << QStringList{"-qwindowtitle", "-p"} << A::Window << QStringList{"-qwindowtitle", "-p"} << "" << false;
    // The flag is true for -display as well as for -platform, but stays false for options such as
    // -style that do not choose where the window appears.
    QTest::newRow("-display names where the window goes")
        << QStringList{"-display", ":7"} << A::Window << QStringList{"-display", ":7"} << "" << true;
    QTest::newRow("after --, Qt's names are the program's")
        << QStringList{"-reverse", "--", "@file"} << A::Window << QStringList{"-reverse"} << "@file" << false;
    QTest::newRow("a path is never Qt's") << QStringList{"@file"} << A::Window << QStringList() << "@file" << false;
}

// Checks the split from both sides: what Qt is given, and what is left as the program's action and
// file.
void TestCommandLine::qtOptionsGoToQtAlone()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Action, action);
    QFETCH(QStringList, qt);
    QFETCH(QString, file);
    QFETCH(bool, platformNamed);

    const Paths paths;
    std::vector<NativePath> native;
    for (const QString &arg : args)
        native.push_back(paths.native(arg));
    const CommandLine line = ParseCommandLine(native);
    QCOMPARE(line.action, action);
    QStringList given;
    // Turned into text so that a failed comparison prints readable arguments.
    for (const NativePath &arg : line.qtOptions)
        given << DisplayText(arg);
    QCOMPARE(given, qt);
    QCOMPARE(line.location.file, file.isEmpty() ? NativePath() : paths.native(file));
    QCOMPARE(line.platformNamed, platformNamed);
}

// After "--", a file whose name Qt would take for its own option is the program's path.
void TestCommandLine::afterDashesQtSeesNothing()
{
    QTemporaryDir dir;
    // The file has to exist, or the parser would end in an error for a missing path and never show
    // who got the name.
    QVERIFY(prc::WriteFixture(dir.filePath("-reverse"), prc::MakeVersion3Hack().bytes));
    // The current folder belongs to the whole process. It is put back right after the parse and
    // before the comparisons, because a failed QCOMPARE returns from the function at once and
    // would leave later tests inside a folder that has been removed.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path())); // a relative name, as the user types it
    const CommandLine line = ParseCommandLine({NativePath("--"), NativePath("-reverse")});
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(line.action, CommandLine::Action::Window);
    // The relative name must come back as typed, not made absolute.
    QCOMPARE(line.location.file, NativePath("-reverse"));
    QVERIFY(line.qtOptions.empty());
}

// Not "no such file": the path is there, and the line says why it cannot be used.
void TestCommandLine::pathThatCannotBeExamined()
{
    QTemporaryDir dir;
    // Two symbolic links that point at each other: "loop" leads to "pool" and "pool" back to
    // "loop". Following them never reaches a file, so the system reports an error that differs
    // from "not found".
    const QString loop = dir.filePath("loop");
    // With an error code the calls do not throw, so a system that refuses symbolic links leads to
    // a skipped test, not a crash.
    std::error_code error;
    std::filesystem::create_symlink(NativePathOf(dir.filePath("pool")), NativePathOf(loop), error);
    std::filesystem::create_symlink(NativePathOf(loop), NativePathOf(dir.filePath("pool")), error);
    if (error)
        QSKIP("no symbolic links here");
    const CommandLine line = ParseCommandLine({NativePath("-p"), NativePathOf(loop)});
    QCOMPARE(line.action, CommandLine::Action::Error);
    const QStringList lines = line.text.split('\n');
    // Splitting after the final line end yields one more, empty, item: two lines give three.
    QCOMPARE(lines.size(), 3); // two lines, each ended
    // The reason after the colon is worded by the system and differs between platforms, so the
    // test asks only that some text follows.
    QVERIFY2(lines[0].startsWith("wardtune: cannot look at " + QuotedName(Shown(loop)) + ": ") &&
                 lines[0].size() > QString("wardtune: cannot look at " + QuotedName(Shown(loop)) + ": ").size(),
             qPrintable(lines[0]));
    QCOMPARE(lines[1], "Try 'wardtune --help' for more information.");
}

// Works on std::string and std::filesystem from end to end. A detour through QString would replace
// the invalid byte and hide the very loss this test looks for.
void TestCommandLine::pathKeepsItsBytes()
{
#ifdef _WIN32
    // Windows paths are UTF-16 throughout, so no name is lost between bytes and text;
    // TestProcess::folderNameOnlyTheSystemSpells gives one that no ANSI code page holds.
    QSKIP("a Windows path holds no bytes of its own");
#else
    // "café" in Latin-1: E9 alone is not UTF-8, so a name decoded and encoded again would
    // be another name (with U+FFFD in it), one that does not exist.
    QTemporaryDir dir;
    const std::string latin1 = QFile::encodeName(dir.path()).toStdString() + "/caf\xe9";
    QVERIFY(std::filesystem::create_directory(latin1));
    // Used as a scope guard, not as an owner: it holds the address of a local string, and its
    // deleter removes the folder of that name, not the string. The string is declared first and so
    // outlives the guard, and the folder goes even when a check fails and returns early.
    const std::unique_ptr<const std::string, void (*)(const std::string *)> removal(
        &latin1, [](const std::string *path) { std::filesystem::remove_all(*path); }); // QDir cannot name it
    // The literal is split because a hex escape takes as many hex digits as follow: in one piece,
    // the "c" of "ck" would be read as part of the escape.
    const std::string file = latin1 + "/h\xe4"
                                      "ck.prc";
    {
        // fopen() takes the name as raw bytes. The inner block closes the empty file before it is
        // parsed.
        std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
        QVERIFY(out);
    }

    const CommandLine folder = ParseCommandLine({NativePath(latin1)});
    QCOMPARE(folder.action, CommandLine::Action::Window);
    // Compares the stored bytes. Display text would not do, since an invalid byte cannot survive
    // the conversion.
    QCOMPARE(folder.location.folder.native(), latin1);
    const CommandLine printed = ParseCommandLine({NativePath("-p"), NativePath(file)});
    QCOMPARE(printed.action, CommandLine::Action::Print);
    QCOMPARE(printed.location.file.native(), file);
#endif
}

// The values are chosen so that mix-ups show: the two batteries differ in bars and levels, and
// their flags are set crosswise.
void TestCommandLine::printVersion3()
{
    QTemporaryDir dir;
    prc::HackValues v;
    // The ones in the middle must not appear in the output. The printed bars are spread evenly
    // between the ends: (285 - 205) / 7 is about 11.43, so the second bar is 273.57, printed as
    // 2.74, and the third is 262.14, printed as 2.62.
    v.alkBars = {285, 1, 1, 1, 1, 1, 1, 205}; // only the top and bottom bars are read
    v.nicBars = {250, 1, 1, 1, 1, 1, 1, 200};
    // Bit 0 belongs to Alkaline and bit 1 to NiCad, here and in the once flags below. Setting one
    // bit in each field gives each battery one ticked and one empty box, so swapped bits or
    // swapped fields would be noticed.
    v.hideFlags = 0x01;            // Alkaline
    v.alkLevels = {213, 195, 180}; // 213 is 2.13 V, which the window shows as 2.15 V
    v.nicLevels = {200, 190, 170};
    v.onceFlags = 0x0002; // NiCad
    // A row takes 20 bytes and a byte covers 8 pixels: 40 * 20 + 136 / 8 = 817. Reading it back,
    // 817 / 20 gives row 40 with 17 left over, and 17 * 8 gives X 136.
    v.screenOffset = 40 * 20 + 136 / 8;
    const prc::HackFile hack = prc::MakeVersion3Hack(v);
    const QString path = dir.filePath("CWDN_v3.prc");
    QVERIFY(prc::WriteFixture(path, hack.bytes));

    const LoadResult load = LoadFile(path);
    QCOMPARE(PrintStatus(load), 0);
    QCOMPARE(PrintProblems(load), QString());
    // The C locale fixes the decimal point whatever the machine is set to. The offsets come from
    // the layout of the generated file, so a change in the builder does not break the expected
    // text.
    QCOMPARE(PrintOut(load, QLocale::c()),
             EndedLines(
                 {
                     "File: " + Shown(path),
                     "Kind: 2, version 3.x",
                     "Caption: Cellwarden Patch-Board - v3.0 --- Version 3.x  CWDN_v3.prc file found",
                     "Places found (byte offsets in the file):",
                     QStringLiteral("  calibration block: %1").arg(hack.layout.calibPos()),
                     QStringLiteral("  warning block: %1").arg(hack.layout.levelPos()),
                     QStringLiteral("  position, 1 bit per pixel: %1").arg(hack.layout.posPos1()),
                     QStringLiteral("  position, 2 bits per pixel: %1").arg(hack.layout.posPos2()),
                     "Position: X-Pos: 136  Y-Pos: 40",
                     "Alkaline",
                     "  Symbol Calibration: max 2.85, min 2.05",
                     "  Bars, top first: 2.85 2.74 2.62 2.51 2.39 2.28 2.16 2.05",
                     "  Warnlevel 1: 2.13 V (the window shows 2.15 V)",
                     "  Warnlevel 2: 1.95 V",
                     "  Warnlevel 3: 1.8 V",
                     "  [x] Hide symbol if voltage is above max.",
                     "  [ ] Warn me once only per level",
                     "NiCad",
                     "  Symbol Calibration: max 2.5, min 2",
                     "  Bars, top first: 2.5 2.43 2.36 2.29 2.21 2.14 2.07 2",
                     "  Warnlevel 1: 2 V",
                     "  Warnlevel 2: 1.9 V",
                     "  Warnlevel 3: 1.7 V",
                     "  [ ] Hide symbol if voltage is above max.",
                     "  [x] Warn me once only per level",
                 },
                 "\n"));
}

// A value that is missing from the file is still printed, as the window would show it, but with a
// mark at the end of its line.
void TestCommandLine::printVersion1MarksWhatTheFileLacks()
{
    QTemporaryDir dir;
    prc::HackValues v;
    v.hideFlags = 0x03;
    const prc::HackFile hack = prc::MakeVersion1Hack(v);
    QVERIFY(prc::WriteFixture(dir.filePath("ZELK_V2.PRC"), hack.bytes));

    // ZELK_V2.PRC is one of the candidates, so the folder alone is enough to find it.
    const LoadResult load = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0());
    QCOMPARE(PrintStatus(load), 0);
    const QStringList lines = PrintOut(load, QLocale::c()).split('\n');
    QCOMPARE(lines.mid(0, 4), QStringList({"File: " + Shown(dir.filePath("ZELK_V2.PRC")), "Kind: 1, version 1.x",
                                           "Caption: Cellwarden Patch-Board - v3.0 --- Version 1.x  ZELK_V2.PRC "
                                           "file found",
                                           "Places found (byte offsets in the file):"}));
    QVERIFY(lines.contains("  warning block: not found"));
    // The levels and once flags the window shows are preset 0's, not the file's.
    QCOMPARE(lines.filter("Warnlevel 1:"),
             QStringList({"  Warnlevel 1: 2.1 V (not in the file)", "  Warnlevel 1: 2.1 V (not in the file)"}));
    // Two equal lines are expected, one for each battery.
    QCOMPARE(lines.filter("Warn me once"), QStringList(2, "  [ ] Warn me once only per level (not in the file)"));
    // A version 1.x file has no hide flags either: the window shows the start value.
    QCOMPARE(lines.filter("Hide symbol"),
             QStringList(2, "  [x] Hide symbol if voltage is above max. (not in the file)"));
    // These lines carry no mark, because the calibration is read from the file. Alkaline comes
    // first, then NiCad.
    QCOMPARE(lines.filter("Symbol Calibration"),
             QStringList({"  Symbol Calibration: max 2.8, min 2.1", "  Symbol Calibration: max 2.45, min 2.1"}));
}

// The locale is handed to PrintOut as an argument, so the process's default stays untouched for
// the other tests. German writes a decimal comma: 2.45 becomes 2,45.
void TestCommandLine::printFollowsTheLocale()
{
    QTemporaryDir dir;
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    const QString text =
        PrintOut(LoadHackFile(HackLocation::InFolder(dir.path()), Preset0()), QLocale(QLocale::German));
    QVERIFY2(text.contains("  Symbol Calibration: max 2,45, min 2,1\n"), qPrintable(text));
    QVERIFY(text.contains("  Warnlevel 2: 1,9 V\n"));
}

void TestCommandLine::printOutOfRangeIsNoted()
{
    QTemporaryDir dir;
    prc::HackValues v;
    // 160 * 20 = 3200, and 3200 / 20 gives row 160 with nothing left over, so X is 0. Rows count
    // from 0, so the last of 160 rows would be 159.
    v.screenOffset = 160 * 20; // below the screen's last row
    QVERIFY(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack(v).bytes));
    const LoadResult load = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0());
    // A value out of range is not a failure: the status stays 0, the position is printed as the
    // file has it, and a note at the end tells that the window will show something else.
    QCOMPARE(PrintStatus(load), 0);
    const QString text = PrintOut(load, QLocale::c());
    QVERIFY(text.contains("Position: X-Pos: 0  Y-Pos: 160\n"));
    QVERIFY(text.endsWith("Note: some values lie outside the controls' ranges; the window brings them into those "
                          "ranges.\n"));
}

// In the problem column "@" stands for the file's path and "&" for the folder's, because the
// scratch folder is not known until the test runs.
void TestCommandLine::printWithoutDecodedFile_data()
{
    QTest::addColumn<QString>("name"); // empty: no file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kindAndCaption");
    QTest::addColumn<QString>("problem"); // standard error, after "wardtune: "

    // Leaves out both blocks that a hack is recognised by, so the file is there but nothing in it
    // can be decoded.
    prc::HackShape noBlocks;
    noBlocks.calibrationBlock = false;
    noBlocks.warningBlock = false;
    noBlocks.infoTexts = false;
    prc::HackShape large;
    // One byte over the limit of 5000, the smallest size that must be refused.
    large.fileSize = 5001;

    const QString caption = "Caption: Cellwarden Patch-Board - v3.0 --- ";
    // With no file to name, the caption falls back to the two usual names; the rows below name the
    // file that was found but could not be used.
    QTest::newRow("no file") << QString() << QByteArray()
                             << "Kind: 0, none\n" + caption + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND\n"
                             << "no hack file in the folder " + QuotedName("&") +
                                    ": none of CWDN_REG.PRC, CWDN.PRC, ZELK_V2.PRC or ZELKMORN.PRC is there as an "
                                    "ordinary file\n";
    QTest::newRow("no block") << "CWDN.PRC" << prc::MakeHack({}, noBlocks).bytes
                              << "Kind: 0, none\n" + caption + "NO PATCHABLE CWDN.PRC FILE FOUND\n"
                              << "@: no calibration or warning block in the file\n";
    QTest::newRow("5001 bytes") << "CWDN.PRC" << prc::MakeHack({}, large).bytes
                                << "Kind: 0, none\n" + caption + "NO PATCHABLE CWDN.PRC FILE FOUND\n"
                                << "@: larger than 5000 bytes\n";
}

// The status is 1 in all three cases, and the output is split: kind and caption go to PrintOut,
// the reason to PrintProblems.
void TestCommandLine::printWithoutDecodedFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kindAndCaption);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    // The row without a name leaves the folder empty, which is the case it tests.
    if (!name.isEmpty())
        QVERIFY(prc::WriteFixture(dir.filePath(name), bytes));
    const LoadResult load = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0());
    QCOMPARE(PrintStatus(load), 1);
    // Standard output names only a file that is there; the reason goes to standard error.
    const QString file = Shown(dir.filePath(name));
    QCOMPARE(PrintOut(load, QLocale::c()), (name.isEmpty() ? QString() : "File: " + file + '\n') + kindAndCaption);
    // replace() changes the problem text in place, which is fine because QFETCH made a local copy
    // of the row's value.
    QCOMPARE(PrintProblems(load), "wardtune: " + problem.replace('@', file).replace('&', Shown(dir.path())));
}

// The rows turn on what a backslash before a quote means. The usual Windows rule reads it as an
// escaped quote, which spoils a folder name that ends in a backslash.
void TestCommandLine::windowsCommandLineSplit_data()
{
    QTest::addColumn<QString>("line"); // the whole command line, the program's name first
    QTest::addColumn<QStringList>("args");

    // The backslash stays in the name and the quote still closes the argument, as nothing follows
    // it. The next row has a blank after the quote, with the same result, so that "-v" remains an
    // argument of its own.
    QTest::newRow("a folder as cmd completes it")
        << R"(wardtune.exe --print "M:\Palm\")" << QStringList{"--print", R"(M:\Palm\)"};
    QTest::newRow("and an option after it") << R"("C:\Program Files\Wardtune\wardtune.exe" -p "M:\My Palm\" -v)"
                                            << QStringList{"-p", R"(M:\My Palm\)", "-v"};
    // A pair of backslashes before the closing quote stands for one, so this spelling gives the
    // same kind of folder name as a single backslash does.
    QTest::newRow("two backslashes before the quote") << R"(w "M:\\")" << QStringList{R"(M:\)"};
    QTest::newRow("backslashes not before a quote") << R"(w a\\b c\d)" << QStringList{R"(a\\b)", R"(c\d)"};
    // Here a letter follows the quote, so the backslash does escape it: the quote becomes part of
    // the argument, both inside quotes and outside.
    QTest::newRow("an escaped quote inside") << R"(w "a\"b" c\"d)" << QStringList{R"(a"b)", R"(c"d)"};
    QTest::newRow("a quote doubled inside quotes") << R"(w "a""b")" << QStringList{R"(a"b)"};
    // Blanks and tabs separate arguments, and a run of them adds none; an empty argument comes
    // only from a pair of quotes.
    QTest::newRow("an empty argument, blanks around") << "w  \"\"\t x " << QStringList{"", "x"};
    QTest::newRow("a quoted name with blanks")
        << R"(w --set "nicad.max=2.8" "CW DN.PRC")" << QStringList{"--set", "nicad.max=2.8", "CW DN.PRC"};
}

// The splitter works on a plain string, so these rows run on Linux too. The program's name at the
// start of the line must not be in the result.
void TestCommandLine::windowsCommandLineSplit()
{
    QFETCH(QString, line);
    QFETCH(QStringList, args);
    QStringList split;
    for (const std::wstring &arg : SplitWindowsCommandLine(line.toStdWString()))
        split << QString::fromStdWString(arg);
    QCOMPARE(split, args);
}

// Starts the tests with a QCoreApplication, so they need no display. The generated moc code is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
