// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Names as they enter the words: shell-escaped for a terminal exactly as GNU's ls writes
// them (each row checked against ls itself where it is installed), as they are when they
// hold no control character, and with visible signs in the window.

#include "shownname.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

class TestShownName : public QObject {
    Q_OBJECT

private slots:
    void shellEscapedAsLsWrites_data();
    void shellEscapedAsLsWrites();
    void terminalNames_data();
    void terminalNames();
    void windowNames_data();
    void windowNames();
};

void TestShownName::shellEscapedAsLsWrites_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("quoted");

    const auto row = [](const char *what, const QByteArray &name, const QString &quoted) {
        QTest::newRow(what) << name << quoted;
    };
    // Bare: nothing a shell takes.
    row("plain", "CWDN_REG.PRC", "CWDN_REG.PRC");
    row("a leading dash", "-x.PRC", "-x.PRC");
    row("at, percent, plus, comma, colon, bracket", "a@b%c+d,e:f]", "a@b%c+d,e:f]");
    row("'#' and '~' after the start", "a#b~", "a#b~");
    row("'{' among others", "a{b}", "a{b}");
    row("letters beyond ASCII", "\xc3\xa9t\xc3\xa9.PRC", QStringLiteral(u"été.PRC"));
    // Single quotes: what a shell would act on.
    row("a blank", "CWDN v3.PRC", "'CWDN v3.PRC'");
    row("'#' first", "#a", "'#a'");
    row("'~' first", "~a", "'~a'");
    row("'{' alone", "{", "'{'");
    row("shell specials", "a!b\"c$d&e(f)g*h;i<j=k>l?m[n^o`p|q", "'a!b\"c$d&e(f)g*h;i<j=k>l?m[n^o`p|q'");
    row("a backslash", "a\\nb", "'a\\nb'");
    // A single quote: in double quotes when that says it all, else as '\''.
    row("a single quote", "a'b", "\"a'b\"");
    row("a single quote and a blank", "it's v3.PRC", "\"it's v3.PRC\"");
    row("a single quote alone", "'", "\"'\"");
    row("a single quote and a dollar", "a'$b", "'a'\\''$b'");
    row("a single quote and '#' later", "a'b#", "'a'\\''b#'");
    // What cannot be printed: $'...', C escapes where C has them, else octal.
    row("a line feed", "CWDN\nx.PRC", "'CWDN'$'\\n''x.PRC'");
    row("forged lines", "CWDN\nKind: 0, none\nCaption: forged.PRC",
        "'CWDN'$'\\n''Kind: 0, none'$'\\n''Caption: forged.PRC'");
    row("a carriage return", "a\rb", "'a'$'\\r''b'");
    row("a line feed first", "\nx", "''$'\\n''x'");
    row("a line feed last", "x\n", "'x'$'\\n'");
    row("every C escape", "\a\b\t\n\v\f\r", "''$'\\a\\b\\t\\n\\v\\f\\r'");
    row("a terminal's title", "\x1b]0;owned\x07.PRC", "''$'\\033'']0;owned'$'\\a''.PRC'");
    row("clearing the screen", "nothing\x1b[2J.PRC", "'nothing'$'\\033''[2J.PRC'");
    row("a colour", "nothing\x1b[31m.PRC", "'nothing'$'\\033''[31m.PRC'");
    row("DEL", "a\x7f", "'a'$'\\177'");
    row("C1: next line", "a\xc2\x85z", "'a'$'\\302\\205''z'");
    row("C1: CSI",
        "\xc2\x9b"
        "2J",
        "''$'\\302\\233''2J'");
    row("a line separator", "a\xe2\x80\xa8z", "'a'$'\\342\\200\\250''z'");
    row("a control and a single quote", "a\n'b", "'a'$'\\n'\\''b'");
    row("a control and letters beyond ASCII", "\xc3\xa9\n", QStringLiteral(u"'é'$'\\n'"));
    row("a single quote among letters beyond ASCII and an at", "\xc3\xa9'@", QStringLiteral(u"\"é'@\""));
    row("four bytes: an emoji", "\xf0\x9f\x94\x8b.PRC", QStringLiteral(u"\U0001F50B.PRC"));
    row("a combining mark and a zero width space", "e\xcc\x81\xe2\x80\x8b", QStringLiteral(u"e\u0301\u200B"));
    row("private use", "\xee\x80\x80", QStringLiteral(u"\uE000"));
    row("unassigned", "a\xcd\xb8", "'a'$'\\315\\270'");
    // Bytes that are not UTF-8, each in octal.
    row("beyond U+10FFFF", "\xf4\x90\x80\x80", "''$'\\364\\220\\200\\200'");
    row("an overlong three-byte form", "\xe0\x80\x80", "''$'\\340\\200\\200'");
    row("four bytes cut short", "a\xf0\x9f\x94", "'a'$'\\360\\237\\224'");
    row("a byte that is not UTF-8", "\xff.PRC", "''$'\\377''.PRC'");
    row("two such bytes", "a\xfe\xff", "'a'$'\\376\\377'");
    row("a sequence cut short at the end", "x\xe2\x82", "'x'$'\\342\\202'");
    row("a lead byte without its rest", "\xe2(x", "''$'\\342''(x'");
    row("a lone continuation byte", "a\x80z", "'a'$'\\200''z'");
    row("an overlong slash", "\xc0\xaf", "''$'\\300\\257'");
    row("a surrogate spelled in UTF-8", "\xed\xa0\x80", "''$'\\355\\240\\200'");
}

void TestShownName::shellEscapedAsLsWrites()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, quoted);
    QCOMPARE(ShellEscaped(name), quoted);

#ifndef Q_OS_WIN
    // ls itself, on a file of that name alone in a folder, in a UTF-8 locale.
    const QString ls = QStandardPaths::findExecutable("ls");
    if (ls.isEmpty())
        QSKIP("no ls to compare with");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // By its bytes: Qt's own file names are text, and these need not be UTF-8.
    const int made =
        ::open((QFile::encodeName(dir.path()) + '/' + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(made >= 0);
    ::close(made);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    run.setProcessEnvironment(env);
    run.start(ls, {"-1", "--quoting-style=shell-escape", dir.path()});
    QVERIFY(run.waitForFinished(30000));
    const QByteArray listed = run.readAllStandardOutput();
    ::unlink((QFile::encodeName(dir.path()) + '/' + name).constData()); // QTemporaryDir knows no such name
    QCOMPARE(QString::fromUtf8(listed), ShellEscaped(name) + '\n');
#endif
}

void TestShownName::terminalNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("printed"); // --print's File: line
    QTest::addColumn<QString>("quoted");  // an error line's name
    // Without control characters, as ever: blanks, quotes and all, in the quotes of the
    // system's shell, so that the name can be copied back into a command (cmd's on Windows).
#ifdef Q_OS_WIN
    const QChar quote('"');
#else
    const QChar quote('\'');
#endif
    QTest::newRow("plain") << "CWDN.PRC"
                           << "CWDN.PRC" << quote + QStringLiteral("CWDN.PRC") + quote;
    QTest::newRow("blanks and quotes") << "my hacks/it's CWDN.PRC"
                                       << "my hacks/it's CWDN.PRC"
                                       << quote + QStringLiteral("my hacks/it's CWDN.PRC") + quote;
    QTest::newRow("letters beyond ASCII") << QStringLiteral(u"Süß/CWDN.PRC") << QStringLiteral(u"Süß/CWDN.PRC")
                                          << quote + QStringLiteral(u"Süß/CWDN.PRC") + quote;
#ifndef Q_OS_WIN // names there hold no control characters
    // With one, the whole path shell-escaped, folders and all.
    QTest::newRow("a line feed in the folder") << "my hacks\n/CWDN.PRC"
                                               << "'my hacks'$'\\n''/CWDN.PRC'"
                                               << "'my hacks'$'\\n''/CWDN.PRC'";
    QTest::newRow("an escape in the name") << "./nothing\x1b[31m.PRC"
                                           << "'./nothing'$'\\033''[31m.PRC'"
                                           << "'./nothing'$'\\033''[31m.PRC'";
    QTest::newRow("C1 in the name") << QStringLiteral(u"a\u009bz") << "'a'$'\\302\\233''z'"
                                    << "'a'$'\\302\\233''z'";
#endif
}

void TestShownName::terminalNames()
{
    QFETCH(QString, path);
    QFETCH(QString, printed);
    QFETCH(QString, quoted);
    const NativePath native = NativePathOf(path);
    QCOMPARE(TerminalName(native), QDir::toNativeSeparators(printed));
    QCOMPARE(QuotedTerminalName(native), QDir::toNativeSeparators(quoted));
    QCOMPARE(QuotedTerminalText(path), quoted);
}

void TestShownName::windowNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // As they are: blanks, quotes and letters beyond ASCII too.
    QTest::newRow("plain") << "CWDN.PRC"
                           << "CWDN.PRC";
    QTest::newRow("blanks, quotes, beyond ASCII")
        << QStringLiteral(u"it's été ✓.PRC") << QStringLiteral(u"it's été ✓.PRC");
    // Escaped, as for the terminal: no line breaks, nothing a font may lack.
    QTest::newRow("a line feed") << "CWDN\nx.PRC"
                                 << "'CWDN'$'\\n''x.PRC'";
    QTest::newRow("a terminal's title") << QString::fromLatin1("\x1b]0;owned\x07") << "''$'\\033'']0;owned'$'\\a'";
    QTest::newRow("DEL") << QString::fromLatin1("CWDN\x7f.PRC") << "'CWDN'$'\\177''.PRC'";
    QTest::newRow("C1's next line") << QStringLiteral(u"a\u0085b") << "'a'$'\\302\\205''b'";
    QTest::newRow("a line separator") << QStringLiteral(u"a\u2028b") << "'a'$'\\342\\200\\250''b'";
    QTest::newRow("a paragraph separator") << QStringLiteral(u"it's\u2029") << "'it'\\''s'$'\\342\\200\\251'";
}

void TestShownName::windowNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(WindowName(name), shown);
}

QTEST_GUILESS_MAIN(TestShownName)
#include "tst_shownname.moc"
