// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Files and folders whose names hold control characters: --print and the error lines keep
// their lines (the names shell-escaped, as ls writes them), and the window's caption and
// boxes show them escaped the same way instead of breaking their lines. Linux takes a line feed
// or an escape in a name; Windows takes DEL and the C1 characters only.

#include "guitest.h"
#include "messages.h"
#include "printout.h"
#include "shownname.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString program = QStringLiteral(WARDTUNE_PROGRAM);

// What the program wrote, with Windows' CRLF line ends as LF.
QString Said(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// A character a terminal would act on, besides the line ends (a message box's CRLF too).
bool HoldsControl(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c != '\n' && (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F));
    });
}

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run Started(const QString &folder, const QStringList &args)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), Said(process.readAllStandardOutput()), Said(process.readAllStandardError())};
}

const QString caption = QStringLiteral("Caption: Cellwarden Patch-Board - v3.0 --- ");

} // namespace

class TestForgedNames : public QObject {
    Q_OBJECT

private slots:
    void printKeepsItsLines_data();
    void printKeepsItsLines();
    void errorLinesQuoteTheName_data();
    void errorLinesQuoteTheName();
    void causesNameTheFileForTheirReader();
    void windowShowsEscapes();
};

void TestForgedNames::printKeepsItsLines_data()
{
    QTest::addColumn<QString>("folder"); // empty: the file is named itself
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printed"); // the File: line's path
    QTest::addColumn<QString>("shown");   // the name in the caption, escaped the same way

    const auto row = [](const char *what, const QString &folder, const QString &file, const QString &printed,
                        const QString &shown) { QTest::newRow(what) << folder << file << printed << shown; };
    const auto named = [&](const char *what, const QString &file, const QString &escaped) {
        row(what, "", file, escaped, escaped);
    };
#ifndef Q_OS_WIN
    named("a file with forged lines", "CWDN\nKind: 0, none\nCaption: forged.PRC",
          "'CWDN'$'\\n''Kind: 0, none'$'\\n''Caption: forged.PRC'");
    row("a folder with forged lines", "hacks\nKind: 0, none", "CWDN.PRC", "'hacks'$'\\n''Kind: 0, none/CWDN.PRC'",
        "CWDN.PRC");
    named("a terminal's title and a cleared screen", "title\x1b]0;owned\x07\x1b[2J.PRC",
          "'title'$'\\033'']0;owned'$'\\a\\033''[2J.PRC'");
    named("a carriage return", "a\rCWDN.PRC", "'a'$'\\r''CWDN.PRC'");
#endif
    // What Windows takes too.
    named("DEL", "CWDN\x7f.PRC", "'CWDN'$'\\177''.PRC'");
    named("C1's CSI", QStringLiteral(u"CWDN\u009b2J.PRC"), "'CWDN'$'\\302\\233''2J.PRC'");
}

void TestForgedNames::printKeepsItsLines()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, printed);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(folder.isEmpty() || QDir(dir.path()).mkdir(folder));
    const QString inside = folder.isEmpty() ? file : folder + '/' + file;
    QVERIFY(prc::WriteFixture(QDir(dir.path()).filePath(inside), prc::MakeVersion3Hack().bytes));

    const Run run = Started(dir.path(), {"--print", folder.isEmpty() ? file : folder});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(!HoldsControl(run.out), qPrintable(run.out));
    const QStringList lines = run.out.split('\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0], "File: " + QDir::toNativeSeparators(printed));
    QCOMPARE(lines[1], "Kind: 2, version 3.x");
    QCOMPARE(lines[2], caption + "Version 3.x  " + shown + " file found");
    QCOMPARE(lines[3], "Places found (byte offsets in the file):");
}

void TestForgedNames::errorLinesQuoteTheName_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said"); // the first line on standard error

#ifndef Q_OS_WIN
    QTest::newRow("a colour") << QStringList{"--print", "nothing\x1b[31m.PRC"}
                              << "wardtune: no such file or folder: 'nothing'$'\\033''[31m.PRC'";
    QTest::newRow("a forged line") << QStringList{"--print", "gone\nwardtune: all is well"}
                                   << "wardtune: no such file or folder: 'gone'$'\\n''wardtune: all is well'";
    QTest::newRow("an unknown option with an escape")
        << QStringList{"--frob\x1b[2J"} << "wardtune: unknown option '--frob'$'\\033''[2J'";
#endif
    QTest::newRow("C1 in a missing name") << QStringList{"--print", QStringLiteral(u"gone\u009b.PRC")}
                                          << "wardtune: no such file or folder: 'gone'$'\\302\\233''.PRC'";
    // Without control characters, as ever.
    QTest::newRow("a plain missing name") << QStringList{"--print", "it's gone.PRC"}
                                          << "wardtune: no such file or folder: " + QuotedName("it's gone.PRC");
}

void TestForgedNames::errorLinesQuoteTheName()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const Run run = Started(dir.path(), args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, said + "\nTry 'wardtune --help' for more information.\n");
}

void TestForgedNames::causesNameTheFileForTheirReader()
{
    // A file that could not be read, or a folder: shell-escaped for both readers, and as
    // ever without control characters.
    LoadResult unreadable;
    unreadable.outcome = LoadOutcome::CannotRead;
    unreadable.readCause = FileCause::NoRight;
    const QString forged = QString::fromLatin1("CWDN\x7f.PRC");
    unreadable.path = NativePathOf("hacks/" + forged);
    unreadable.hackFile = forged;
    const QString why = " is there, but cannot be read: you have no right to read it.";
    // The terminal's line names the folder too, the box has it in its caption.
    const QString folder = DisplayText(NativePathOf(QStringLiteral("hacks/")));
    QCOMPARE(UnreadableReason(unreadable, NameFor::Terminal), "'" + folder + "CWDN'$'\\177''.PRC'" + why);
    QCOMPARE(UnreadableReason(unreadable), "'CWDN'$'\\177''.PRC'" + why);
    QCOMPARE(PrintProblems(unreadable), "wardtune: '" + folder + "CWDN'$'\\177''.PRC'" + why + '\n');

    unreadable.folderUnreadable = true;
    unreadable.path = NativePathOf(QString::fromLatin1("ha\x7f") + "/CWDN_REG.PRC");
    const QString folderWhy = " cannot be read: you have no right to read it.";
    QCOMPARE(UnreadableReason(unreadable, NameFor::Terminal), "The folder 'ha'$'\\177'" + folderWhy);
    QCOMPARE(UnreadableReason(unreadable), "The folder 'ha'$'\\177'" + folderWhy);
    unreadable.path = NativePathOf("my hacks/CWDN_REG.PRC");
    QCOMPARE(UnreadableReason(unreadable, NameFor::Terminal), "The folder my hacks" + folderWhy);
    // A name a terminal does not act on, but a box would break its line at: escaped there alone.
    unreadable.folderUnreadable = false;
    unreadable.path = NativePathOf(QStringLiteral(u"hacks/CWDN\u2028.PRC"));
    QCOMPARE(UnreadableReason(unreadable, NameFor::Terminal), folder + QStringLiteral(u"CWDN\u2028.PRC") + why);
    QCOMPARE(UnreadableReason(unreadable), "'CWDN'$'\\342\\200\\250''.PRC'" + why);

    WriteResult refused;
    refused.cause = FileCause::WriteProtected;
    refused.file = forged;
    QVERIFY(WriteReason(refused, NameFor::Terminal).startsWith("'CWDN'$'\\177''.PRC' is write-protected"));
    const Message box = NotPatchedMessage(forged, refused);
    QVERIFY2(!HoldsControl(box.text), qPrintable(box.text));
    QCOMPARE(box.text.count("'CWDN'$'\\177''.PRC'"), 3);
}

void TestForgedNames::windowShowsEscapes()
{
#ifdef Q_OS_WIN
    const QString name = QString::fromLatin1("CWDN\x7f.PRC");
    const QString escaped = "'CWDN'$'\\177''.PRC'";
#else
    const QString name = QStringLiteral("CWDN\nKind: 0, none.PRC");
    const QString escaped = "'CWDN'$'\\n''Kind: 0, none.PRC'";
#endif
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(name);
    prc::HackValues odd;
    odd.alkLevels = {999, 190, 180}; // out of range: a box names the file at the start
    QVERIFY(prc::WriteFixture(file, prc::MakeVersion3Hack(odd).bytes));
    RecordingDialogs dialogs;
    Main main(Environment{HackLocation{NativePathOf(dir.path()), NativePathOf(file)}, QSize(1280, 1024), 96}, dialogs);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(!dialogs.messages.isEmpty());
    QCOMPARE(main.windowTitle(), "Cellwarden Patch-Board - v3.0 --- Version 3.x  " + escaped + " file found");
    main.PatchAndExit();
    QCOMPARE(dialogs.messages.size(), 2);
    for (const RecordingDialogs::Message &message : dialogs.messages) {
        QVERIFY2(message.text.contains(escaped), qPrintable(message.text));
        QVERIFY2(!HoldsControl(message.text), qPrintable(message.text));
    }
    QCOMPARE(dialogs.messages.back().title, "Ready");
}

QTEST_MAIN(TestForgedNames)
#include "tst_forgednames.moc"
