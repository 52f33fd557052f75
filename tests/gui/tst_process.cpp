// The real program started with a table of command lines: exit status, standard output and
// standard error. Every line but the window's runs with no display at all (no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM), which shows that it creates nothing of the GUI; the
// window's lines run offscreen and must still be running, not ended by the command line.

#include "prcbuilder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

namespace {

const QString program = QStringLiteral(WARDTUNE_PROGRAM);

// A scratch folder laid out for one row: the program's current folder "work", which holds
// the row's file (if any) under its name, and beside it "other/CWDN_v3.prc", a version 3.x
// file of another name, and "hacks/CWDN.PRC", a version 1.x file in a folder of its own.
struct Scratch {
    QTemporaryDir dir;

    [[nodiscard]] QString work() const { return dir.filePath("work"); }
    // A path as the program shows it, in the system's own spelling.
    [[nodiscard]] QString shown(const QString &arg) const { return QDir::toNativeSeparators(text(arg)); }
    [[nodiscard]] QString text(QString arg) const
    {
        return arg.replace("@other", dir.filePath("other/CWDN_v3.prc"))
            .replace("@hacks", dir.filePath("hacks"))
            .replace("@missing", dir.filePath("gone"));
    }
    [[nodiscard]] bool make(const QString &name, const QByteArray &bytes) const
    {
        QDir root(dir.path());
        return root.mkdir("work") && root.mkdir("other") && root.mkdir("hacks") &&
               prc::WriteFixture(text("@other"), prc::MakeVersion3Hack().bytes) &&
               prc::WriteFixture(text("@hacks/CWDN.PRC"), prc::MakeVersion1Hack().bytes) &&
               (name.isEmpty() || prc::WriteFixture(QDir(work()).filePath(name), bytes));
    }
};

QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// What the program said, with its lines ended as on Linux: Windows' C runtime writes a
// text stream's line ends as CRLF, as every console program there does.
QString Said(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return text;
}

QByteArray Large()
{
    prc::HackShape shape;
    shape.fileSize = 5001;
    return prc::MakeHack({}, shape).bytes;
}

constexpr int stillRunning = -1; // the window's rows

} // namespace

class TestProcess : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void folderNameOnlyTheSystemSpells();
    void printShowsNamesAsTheSystemSpellsThem_data();
    void printShowsNamesAsTheSystemSpellsThem();
};

void TestProcess::commandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name"); // the file in the current folder; empty: none
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out"); // lines stdout must hold, in this order, each whole
    QTest::addColumn<QString>("err");     // all of stderr

    const QByteArray v3 = prc::MakeVersion3Hack().bytes;
    const QByteArray v1 = prc::MakeVersion1Hack().bytes;
    const QString caption = "Caption: Cellwarden Patch-Board - v3.0 --- ";

    QTest::newRow("no argument: the window")
        << QStringList() << "CWDN.PRC" << v3 << stillRunning << QStringList() << "";
    QTest::newRow("a folder: the window")
        << QStringList{"@hacks"} << "" << QByteArray() << stillRunning << QStringList() << "";
    QTest::newRow("a file of another name: the window")
        << QStringList{"@other"} << "" << QByteArray() << stillRunning << QStringList() << "";

    QTest::newRow("a path that does not exist") << QStringList{"@missing"} << "CWDN.PRC" << v3 << 2 << QStringList()
                                                << "wardtune: no such file or folder: @missing\n";
    QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << "CWDN.PRC" << v3 << 2 << QStringList()
                                       << "wardtune: Unknown option 'frobnicate'.\n";
    QTest::newRow("two paths") << QStringList{"@other", "@hacks"} << "" << QByteArray() << 2 << QStringList()
                               << "wardtune: one FILE or FOLDER at most, not 2\n";
    QTest::newRow("--print with a wrong option")
        << QStringList{"--print", "-x"} << "CWDN.PRC" << v3 << 2 << QStringList() << "wardtune: Unknown option 'x'.\n";

    QTest::newRow("--help") << QStringList{"--help"} << "" << QByteArray() << 0
                            << QStringList{"Usage: wardtune [options] [FILE | FOLDER]"} << "";
    QTest::newRow("--version") << QStringList{"--version"} << "" << QByteArray() << 0 << QStringList{"wardtune 3.0"}
                               << "";

    QTest::newRow("--print, version 3.x here")
        << QStringList{"--print"} << "CWDN.PRC" << v3 << 0
        << QStringList{"File: ./CWDN.PRC",
                       "Kind: 2, version 3.x",
                       caption + "Version 3.x  CWDN.PRC file found",
                       QStringLiteral("  warning block: %1").arg(prc::MakeVersion3Hack().layout.levelPos()),
                       "Position: X-Pos: 0  Y-Pos: 0",
                       "  Warnlevel 1: 2.1 V"}
        << "";
    QTest::newRow("-p, a file of another name")
        << QStringList{"-p", "@other"} << "CWDN.PRC" << v1 << 0
        << QStringList{"File: @other", "Kind: 2, version 3.x", caption + "Version 3.x  CWDN_v3.prc file found"} << "";
    QTest::newRow("-p, version 1.x in a folder")
        << QStringList{"@hacks", "-p"} << "" << QByteArray() << 0
        << QStringList{"File: @hacks/CWDN.PRC", "Kind: 1, version 1.x", "  warning block: not found",
                       "  Warnlevel 1: 2.1 V (not in the file)"}
        << "";
    QTest::newRow("--print, no file") << QStringList{"--print"} << "" << QByteArray() << 1
                                      << QStringList{"File: ./CWDN_REG.PRC", "Kind: 0, none",
                                                     caption + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND",
                                                     "Not patchable: no hack file found, or it cannot be opened"}
                                      << "";
    QTest::newRow("--print, a file over 5000 bytes")
        << QStringList{"--print"} << "CWDN.PRC" << Large() << 1
        << QStringList{"File: ./CWDN.PRC", "Kind: 0, none", "Not patchable: larger than 5000 bytes"} << "";
}

void TestProcess::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    Scratch scratch;
    QVERIFY(scratch.make(name, bytes));
    QStringList arguments;
    for (const QString &arg : args)
        arguments << scratch.text(arg);

    QProcess process;
    process.setWorkingDirectory(scratch.work());
    QProcessEnvironment env = WithoutDisplay();
    if (status == stillRunning)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

    if (status == stillRunning) {
        // A command line it took for wrong, or a crash, would end it at once.
        const bool ended = process.waitForFinished(1500);
        const QByteArray said = process.readAllStandardError();
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY2(!ended, said.constData());
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        return;
    }

    QVERIFY(process.waitForFinished(30000));
    const QString stdOut = Said(process.readAllStandardOutput());
    const QString stdErr = Said(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(stdErr, scratch.shown(err));
    QCOMPARE(process.exitCode(), status);
    const QStringList lines = stdOut.split('\n');
    qsizetype from = 0;
    for (const QString &line : out) {
        const qsizetype at = lines.indexOf(scratch.shown(line), from);
        QVERIFY2(at >= 0, qPrintable("no line \"" + scratch.shown(line) + "\" in order in:\n" + stdOut));
        from = at + 1;
    }
    QVERIFY(out.isEmpty() ? stdOut.isEmpty() : stdOut.endsWith('\n'));
}

// A folder's name that the program gets only through the system's own form of the command
// line: on Linux a Latin-1 byte that is not UTF-8 (argv's bytes, never decoded); on Windows
// letters that the ANSI code page of main()'s argv cannot hold (the wide command line).
void TestProcess::folderNameOnlyTheSystemSpells()
{
    Scratch scratch;
    QVERIFY(scratch.make({}, {}));
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.setWorkingDirectory(scratch.dir.path());
#ifdef Q_OS_WIN
    const QString folder = QString::fromUtf8("\u03a9\u03bc\u03ad\u03b3\u03b1-\u65e5\u672c");
    QVERIFY(QDir(scratch.dir.path()).mkdir(folder));
    QVERIFY(QFile::copy(scratch.text("@other"), scratch.dir.filePath(folder + "/CWDN.PRC")));
    process.start(program, {"--print", folder});
#else
    // QProcess cannot pass such an argument, so a shell makes it with printf.
    const QByteArray folder = QFile::encodeName(scratch.dir.path()) + "/caf\xe9";
    QVERIFY(std::filesystem::create_directory(folder.toStdString()));
    const std::string file = folder.toStdString() + "/CWDN.PRC";
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray *)> removal(
        &folder, [](const QByteArray *path) { std::filesystem::remove_all(path->toStdString()); }); // QDir cannot
    QVERIFY(std::filesystem::copy_file(scratch.text("@other").toStdString(), file));
    process.start("/bin/sh", {"-c", "exec \"$0\" --print \"$(printf 'caf\\351')\"", program});
#endif
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    const QString output = Said(process.readAllStandardOutput());
    QVERIFY2(output.contains("Kind: 2, version 3.x\n"), qPrintable(output));
    QVERIFY(output.contains("Version 3.x  CWDN.PRC file found\n"));
}

void TestProcess::printShowsNamesAsTheSystemSpellsThem_data()
{
    QTest::addColumn<QByteArray>("name"); // the system's bytes of the name (on Windows, its UTF-8)
    QTest::addColumn<bool>("given");      // named on the command line, or found by the lookup
    QTest::addColumn<QString>("shown");

    const QByteArray greek = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 caf\xC3\xA9.prc";
    QTest::newRow("letters beyond ASCII, given") << greek << true << QString::fromUtf8(greek);
    const QByteArray kelvin = "ZEL\xE2\x84\xAA_V2.PRC"; // the Kelvin sign, which the lookup takes for "K"
    QTest::newRow("letters beyond ASCII, found") << kelvin << false << "./" + QString::fromUtf8(kelvin);
#ifndef Q_OS_WIN
    QTest::newRow("a byte that is not UTF-8, given") << QByteArray("caf\xE9.prc") << true << "caf\uFFFD.prc";
#endif
}

// "File:" and the caption show the name as the system spells it, a byte that is not UTF-8
// as U+FFFD, and it is that file which is read.
void TestProcess::printShowsNamesAsTheSystemSpellsThem()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, given);
    QFETCH(QString, shown);

    Scratch scratch;
    QVERIFY(scratch.make({}, {}));
#ifdef Q_OS_WIN
    const std::filesystem::path file =
        std::filesystem::path(scratch.work().toStdWString()) / QString::fromUtf8(name).toStdWString();
#else
    const std::filesystem::path file = QFile::encodeName(scratch.work()).toStdString() + '/' + name.toStdString();
#endif
    // QDir cannot remove a name that is not UTF-8.
    const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path *)> removal(
        &file, [](const std::filesystem::path *path) { std::filesystem::remove(*path); });
    QVERIFY(std::filesystem::copy_file(scratch.text("@other").toStdString(), file));

    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.setWorkingDirectory(scratch.work());
    QStringList arguments{"--print"};
#ifdef Q_OS_WIN
    if (given)
        arguments << QString::fromUtf8(name);
    process.start(program, arguments);
#else
    // QProcess passes only UTF-8, so a shell passes the name's bytes, made by printf from
    // octal escapes.
    QString escaped;
    for (const char byte : name)
        escaped += QStringLiteral("\\%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
    if (given)
        arguments << "\"$(printf '" + escaped + "')\"";
    process.start("/bin/sh", {"-c", "exec \"$0\" " + arguments.join(' '), program});
#endif
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = Said(process.readAllStandardOutput()).split('\n');
    QVERIFY2(lines.contains("File: " + QDir::toNativeSeparators(shown)), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("Caption: Cellwarden Patch-Board - v3.0 --- Version 3.x  " + shown.section('/', -1) +
                            " file found"),
             qPrintable(lines.join('\n')));
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
