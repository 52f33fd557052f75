// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started with a table of command lines: exit status, standard output and
// standard error. Every line but the window's runs with no display at all (no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM), which shows that it creates nothing of the GUI; the
// window's lines run offscreen and must draw the window, not be ended by the command line.

#include "doubles.h"
#include "prcbuilder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <filesystem>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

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

// The window's rows ask Qt for its own log of the window's painting, on standard error
// wherever the program runs (Windows sends a window program's log elsewhere otherwise).
void LogPainting(QProcessEnvironment &env)
{
    env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    env.insert("QT_FORCE_STDERR_LOGGING", "1");
}

// Whether the program drew its window, or the message box that comes before it (a version
// 1.x file's): Qt logs the moment a window's whole picture goes to the screen. A command
// line it took for wrong, or a crash, ends it before; a hang before the window never gets
// there. It is ended then; `said` is its standard error
// without the painting log.
bool DrewItsWindow(QProcess &process, QString &said)
{
    const QRegularExpression drawn(
        QStringLiteral(R"(^qt\.widgets\.painting: Flushing QRegion\(0,0 \d+x\d+\) of (Main|QMessageBox)\()"));
    const QString log = QStringLiteral("qt.widgets.painting: ");
    QDeadlineTimer bound(10000);
    QByteArray pending;
    bool seen = false;
    const auto take = [&] {
        pending += process.readAllStandardError();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QString line = Said(pending.left(end));
            if (drawn.match(line).hasMatch())
                seen = true;
            else if (!line.startsWith(log))
                said += line + '\n';
        }
    };
    while (!seen && process.state() == QProcess::Running && !bound.hasExpired()) {
        process.waitForReadyRead(100);
        take();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    take();
    if (!seen)
        said += bound.hasExpired() ? "(no window drawn in 10 s)\n" : "(ended without a window)\n";
    return seen;
}

// A wrong command line's two lines on standard error; what the first says, tst_commandline
// holds where the parser makes it.
const QString wrong = QStringLiteral("@wrong");
const QRegularExpression
    wrongLines(QStringLiteral("^wardtune: [^\n]+\nTry 'wardtune --help' for more information.\n$"));

} // namespace

class TestProcess : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void qtOptionsReachQtAlone_data();
    void qtOptionsReachQtAlone();
    void failedWriteToStandardOutput_data();
    void failedWriteToStandardOutput();
    void manPageTellsTheExitStatus_data();
    void manPageTellsTheExitStatus();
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
    QTest::addColumn<QStringList>("out"); // lines stdout must hold, in this order, each whole, the first first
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

    QTest::newRow("a path that does not exist")
        << QStringList{"@missing"} << "CWDN.PRC" << v3 << 2 << QStringList() << wrong;
    QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << "CWDN.PRC" << v3 << 2 << QStringList()
                                       << wrong;
    QTest::newRow("two paths") << QStringList{"@other", "@hacks"} << "" << QByteArray() << 2 << QStringList() << wrong;
    QTest::newRow("--print with a wrong option")
        << QStringList{"--print", "-x"} << "CWDN.PRC" << v3 << 2 << QStringList() << wrong;
    QTest::newRow("Qt's option without its value")
        << QStringList{"-p", "-style"} << "CWDN.PRC" << v3 << 2 << QStringList() << wrong;
#ifndef Q_OS_WIN // Windows always has its desktop
    // Where Qt would abort: no DISPLAY, no WAYLAND_DISPLAY, no platform named.
    QTest::newRow("the window without a display")
        << QStringList() << "CWDN.PRC" << v3 << 2 << QStringList()
        << "wardtune: cannot open the window: no DISPLAY or WAYLAND_DISPLAY; try 'wardtune --print'\n";
#endif
    // "-" is a name like any other: the program reads no hack file from standard input.
    QTest::newRow("a lone - names a file")
        << QStringList{"--print", "-"} << "-" << v1 << 0 << QStringList{"File: -", "Kind: 1, version 1.x"} << "";
    QTest::newRow("--print takes Qt's options and needs no display")
        << QStringList{"-platform", "xcb", "--print", "-reverse"} << "CWDN.PRC" << v3 << 0
        << QStringList{"File: ./CWDN.PRC", "Kind: 2, version 3.x"} << "";

    QTest::newRow("--help") << QStringList{"--help"} << "" << QByteArray() << 0
                            << QStringList{"Usage: wardtune [options] [--] [FILE | FOLDER]"} << "";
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
    // Standard output: the report alone, naming no file that is not there; why on standard error.
    QTest::newRow("--print, no file") << QStringList{"--print"} << "" << QByteArray() << 1
                                      << QStringList{"Kind: 0, none",
                                                     caption + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND"}
                                      << "wardtune: no hack file in the current folder: none of CWDN_REG.PRC, "
                                         "CWDN.PRC, ZELK_V2.PRC or ZELKMORN.PRC is there as an ordinary file\n";
    QTest::newRow("--print, a file over 5000 bytes")
        << QStringList{"--print"} << "CWDN.PRC" << Large() << 1 << QStringList{"File: ./CWDN.PRC", "Kind: 0, none"}
        << "wardtune: ./CWDN.PRC: larger than 5000 bytes\n";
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
    if (status == stillRunning) {
        env.insert("QT_QPA_PLATFORM", "offscreen");
        LogPainting(env);
    }
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

    if (status == stillRunning) {
        QString said;
        QVERIFY2(DrewItsWindow(process, said), qPrintable(said));
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        return;
    }

    QVERIFY(process.waitForFinished(30000));
    const QString stdOut = Said(process.readAllStandardOutput());
    const QString stdErr = Said(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    if (err == wrong)
        QVERIFY2(wrongLines.match(stdErr).hasMatch(), qPrintable(stdErr));
    else
        QCOMPARE(stdErr, scratch.shown(err));
    QCOMPARE(process.exitCode(), status);
    const QStringList lines = stdOut.split('\n');
    qsizetype from = 0;
    for (const QString &line : out) {
        const qsizetype at = lines.indexOf(scratch.shown(line), from);
        QVERIFY2(at >= 0, qPrintable("no line \"" + scratch.shown(line) + "\" in order in:\n" + stdOut));
        QVERIFY2(from > 0 || at == 0, qPrintable("not first: \"" + line + "\" in:\n" + stdOut));
        from = at + 1;
    }
    QVERIFY(out.isEmpty() ? stdOut.isEmpty() : stdOut.endsWith('\n'));
}

void TestProcess::qtOptionsReachQtAlone_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("name");    // a version 3.x file in the current folder
    QTest::addColumn<bool>("offscreen");  // QT_QPA_PLATFORM=offscreen; else no platform and no display
    QTest::addColumn<QString>("mustSay"); // on standard error; empty: nothing asked
    QTest::addColumn<QString>("mustNotSay");

    // Qt warns of a style it does not have, which shows whether it saw the argument.
    const QString styleWarning = "invalid style override 'nowhere'";
    QTest::newRow("-platform offscreen, without a display")
        << QStringList{"-platform", "offscreen"} << "CWDN.PRC" << false << ""
        << "wardtune:";
    QTest::newRow("Qt's option before --") << QStringList{"-style=nowhere"} << "CWDN.PRC" << true << styleWarning << "";
    QTest::newRow("after --, Qt's option is a file")
        << QStringList{"--", "-style=nowhere"} << "-style=nowhere" << true << "" << styleWarning;
    QTest::newRow("-- -reverse opens the file -reverse") << QStringList{"--", "-reverse"} << "-reverse" << true << ""
                                                         << "wardtune:";
}

void TestProcess::qtOptionsReachQtAlone()
{
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(bool, offscreen);
    QFETCH(QString, mustSay);
    QFETCH(QString, mustNotSay);

    Scratch scratch;
    QVERIFY(scratch.make(name, prc::MakeVersion3Hack().bytes));
    QProcess process;
    process.setWorkingDirectory(scratch.work());
    QProcessEnvironment env = WithoutDisplay();
    if (offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    LogPainting(env);
    process.setProcessEnvironment(env);
    process.start(program, args);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QString said;
    QVERIFY2(DrewItsWindow(process, said), qPrintable(said));
    if (!mustSay.isEmpty())
        QVERIFY2(said.contains(mustSay), qPrintable(said));
    if (!mustNotSay.isEmpty())
        QVERIFY2(!said.contains(mustNotSay), qPrintable(said));
}

void TestProcess::failedWriteToStandardOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sink");
    QTest::addColumn<QString>("why");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("patched"); // the file was written, and the line says so

    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("--version into /dev/full") << QStringList{"--version"} << 0 << full << 1 << false;
    QTest::newRow("--print into /dev/full") << QStringList{"--print"} << 0 << full << 1 << false;
    QTest::newRow("--help-all into a closed pipe") << QStringList{"--help-all"} << 1 << "Broken pipe" << 1 << false;
    QTest::newRow("--version, standard output closed")
        << QStringList{"--version"} << 2 << "Bad file descriptor" << 1 << false;
    // The file is patched, only its report lost: a status of its own tells a script so.
    QTest::newRow("a patch into /dev/full") << QStringList{"--preset", "6"} << 0 << full << 3 << true;
    QTest::newRow("a patch into a closed pipe") << QStringList{"--preset", "6"} << 1 << "Broken pipe" << 3 << true;
    QTest::newRow("a dry run into /dev/full") << QStringList{"--print", "--preset", "6"} << 0 << full << 1 << false;
}

// As GNU tools close standard output: a report that did not arrive is a failure, told on
// standard error, not a status of success nor an end by SIGPIPE.
void TestProcess::failedWriteToStandardOutput()
{
#ifdef Q_OS_WIN
    QSKIP("Wine has no /dev/full, and QProcess hands a child no pipe closed beforehand");
#else
    QFETCH(QStringList, args);
    QFETCH(int, sink); // 0 /dev/full, 1 a pipe whose reading end is closed, 2 no standard output
    QFETCH(QString, why);
    QFETCH(int, status);
    QFETCH(bool, patched);

    Scratch scratch;
    const QByteArray before = prc::MakeVersion3Hack().bytes;
    QVERIFY(scratch.make("CWDN.PRC", before));
    std::array<int, 2> pipe{-1, -1};
    if (sink == 1) {
        QVERIFY(::pipe(pipe.data()) == 0);
        ::close(pipe[0]);
    }
    QProcess process;
    process.setWorkingDirectory(scratch.work());
    process.setProcessEnvironment(WithoutDisplay());
    process.setChildProcessModifier([sink, writeEnd = pipe[1]] { // in the child: system calls only
        if (sink == 0)
            ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else if (sink == 1)
            ::dup2(writeEnd, STDOUT_FILENO);
        else
            ::close(STDOUT_FILENO);
    });
    process.start(program, args);
    QVERIFY(process.waitForFinished(30000));
    if (pipe[1] >= 0)
        ::close(pipe[1]);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString said =
        patched ? "./CWDN.PRC was patched, but the report of it could not be written: " + why : "write error: " + why;
    QCOMPARE(Said(process.readAllStandardError()), "wardtune: " + said + '\n');
    QCOMPARE(process.exitCode(), status);
    QFile file(QDir(scratch.work()).filePath("CWDN.PRC"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll() != before, patched);
#endif
}

namespace {

// The man page's EXIT STATUS: each status and its paragraph as text, the markup dropped.
QMap<int, QString> ManPageStatuses()
{
    QFile page(QStringLiteral(WARDTUNE_MAN_PAGE));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(page.readAll());
    const QString section = text.section(".SH EXIT STATUS\n", 1).section("\n.SH ", 0, 0);
    QMap<int, QString> statuses;
    for (const QString &entry : section.split(".TP\n").mid(1)) {
        QStringList lines = entry.split('\n');
        const int status = lines.takeFirst().remove(".B ").toInt();
        QString words;
        for (QString line : lines)
            words += line.remove(QRegularExpression(QStringLiteral("^\\.[A-Z]+ "))).remove('\\') + ' ';
        statuses.insert(status, words.simplified());
    }
    return statuses;
}

} // namespace

void TestProcess::manPageTellsTheExitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bytes"); // CWDN.PRC; empty: none
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("phrase"); // in the paragraph of the status the program returned

    const QByteArray v3 = prc::MakeVersion3Hack().bytes;
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray() << true << "--version was given";
    QTest::newRow("a patch written") << QStringList{"--preset", "6"} << v3 << true << "--set is written";
    QTest::newRow("a patch that changes nothing")
        << QStringList{"--preset", "0"} << v3 << true << "it changes nothing and the file is left untouched";
    QTest::newRow("a dry run") << QStringList{"-p", "--preset", "6"} << v3 << true << "A dry run";
    QTest::newRow("--print, no file") << QStringList{"--print"} << QByteArray() << true << "--print found no hack file";
    QTest::newRow("a failed write") << QStringList{"--preset", "6"} << v3 << false << "the write failed";
    QTest::newRow("a dry run of a failed write")
        << QStringList{"-p", "--preset", "6"} << v3 << false << "(a dry run: would fail)";
    QTest::newRow("a patch with no file")
        << QStringList{"--set", "nicad.once=on"} << QByteArray() << true << "--set found no hack file";
    QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << QByteArray() << true << "an unknown option";
    QTest::newRow("a refused edit") << QStringList{"--set", "nicad.max=9"} << v3 << true << "is refused";
}

// Every status the man page gives is the one the program returns, and the page names no
// status the program does not return (3, the lost report: failedWriteToStandardOutput).
void TestProcess::manPageTellsTheExitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, writable);
    QFETCH(QString, phrase);

    const QMap<int, QString> statuses = ManPageStatuses();
    QCOMPARE(statuses.keys(), QList<int>({0, 1, 2, 3}));
    QVERIFY2(statuses.value(3).contains("patched, but the report of it could not be written"),
             qPrintable(statuses.value(3)));

    Scratch scratch;
    QVERIFY(scratch.make(bytes.isEmpty() ? QString() : QStringLiteral("CWDN.PRC"), bytes));
    const QString file = QDir(scratch.work()).filePath("CWDN.PRC");
    if (!writable)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QProcess process;
    process.setWorkingDirectory(scratch.work());
    process.setProcessEnvironment(WithoutDisplay());
    process.start(program, args);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const int status = process.exitCode();
    QVERIFY2(statuses.value(status).contains(phrase),
             qPrintable(QStringLiteral("status %1: \"%2\" not in: ").arg(status).arg(phrase) + statuses.value(status)));
    if (!writable)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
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
    // A name found in the current folder is printed with the folder, "./".
    for (const SpelledName &name : NamesTheSystemSpells())
        QTest::newRow(name.row) << name.bytes << name.given << (name.given ? name.shown : "./" + name.shown);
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
