// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The message boxes keep the lines as the messages break them, whatever the screen's size
// and scale: CTest runs this on a 1280 x 1024 screen at 1x, 1.5x and 2x and on an 800 x
// 600 one at 1x (tests/gui/CMakeLists.txt), and every box here must show each line whole,
// on one line of the screen, in a box no wider than the screen.
#include "dialogs.h"
#include "messages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

const QString crlf = QStringLiteral("\r\n");

struct Shown {
    QSize box;
    int labelHeight = 0;    // as the box laid out its text
    int unbrokenHeight = 0; // the text's height with no line broken again
    int lineHeight = 0;
    int designLines = 0;
    QString iconName;
    QString enterGives; // the default button, and the one Escape gives
    QString escapeGives;
};

// Shows `message` in the program's own box, with the two answers when `answers` names
// them, and reads how it laid the text out.
Shown show(const Message &message, const QStringList &answers)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *icon = box->findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
        shown.box = box->frameGeometry().size();
        if (label) {
            shown.labelHeight = label->heightForWidth(label->contentsRect().width());
            shown.unbrokenHeight = label->heightForWidth(QWIDGETSIZE_MAX / 2);
            shown.lineHeight = label->fontMetrics().lineSpacing();
        }
        if (icon)
            shown.iconName = icon->accessibleName();
        if (box->defaultButton())
            shown.enterGives = box->defaultButton()->text();
        if (box->escapeButton())
            shown.escapeGives = box->escapeButton()->text();
        box->accept();
    });
    if (answers.isEmpty())
        DesktopDialogs().inform(nullptr, message.title, message.text);
    else
        (void)DesktopDialogs().ask(nullptr, message.title, message.text, answers.value(0), answers.value(1));
    shown.designLines = int(message.text.count(crlf));
    return shown;
}

} // namespace

class MessageLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesStayWhole_data();
    void linesStayWhole();
};

void MessageLinesTest::linesStayWhole_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QStringList>("answers");
    EncodeReport written;
    written.positionWritten = true;
    written.calibrationWritten = true;
    written.levelsWritten = true;
    const QStringList inform;
    QTest::newRow("not found") << NotFoundMessage(crlf) << inform;
    QTest::newRow("Ready") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN_REG.PRC"), written, crlf)
                           << inform;
    QTest::newRow("Ready, partly") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN.PRC"), EncodeReport{},
                                                   crlf)
                                   << inform;
    QTest::newRow("version 1") << Version1Message(crlf) << inform;
    QTest::newRow("out of range") << OutOfRangeMessage(QStringLiteral("ZELKMORN.PRC"), crlf) << inform;
    QTest::newRow("too large") << TooLargeMessage(QStringLiteral("CWDN_REG.PRC"), crlf) << inform;
    // A name the user gave, with a hyphen, where the toolkit may break a line.
    const QString name = QStringLiteral("MY-HACK.PRC");
    QTest::newRow("not patched") << NotPatchedMessage(name, {FileCause::DiskFull, name, true}, crlf) << inform;
    QTest::newRow("not patched, damaged")
        << NotPatchedMessage(name, {FileCause::DiskError, name, false}, crlf) << inform;
    QTest::newRow("changed on disk") << ChangedMessage(name, {FileCause::Changed, name, true}, crlf)
                                     << QStringList{patchAsItIsNow, leaveIt};
    LoadResult gone;
    gone.hackFile = name;
    QTest::newRow("not patchable now") << *NotRepatchableMessage(name, gone, crlf) << inform;
    // Folders as long as a handheld's backup folder's.
    QTest::newRow("changes not patched") << UnpatchedMessage(name, QStringLiteral("/home/hollin/Palm/Backup"),
                                                             QStringLiteral("CWDN.PRC"),
                                                             QStringLiteral("/media/hollin/CARD/PALM/Launcher"), crlf)
                                         << QStringList{openTheOtherFile, cancelOpen};
    QTest::newRow("changes not patched, a folder")
        << UnpatchedMessage(name, QStringLiteral("/home/hollin/Palm/Backup"), QString(),
                            QStringLiteral("/media/hollin/CARD/PALM/Launcher"), crlf)
        << QStringList{openTheOtherFile, cancelOpen};
}

void MessageLinesTest::linesStayWhole()
{
    QFETCH(Message, message);
    QFETCH(QStringList, answers);
    const Shown shown = show(message, answers);
    QVERIFY2(shown.lineHeight > 0, "no message box was shown");
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(shown.box.width() <= screen.width(),
             qPrintable(QString("a box %1 wide on a screen %2 wide").arg(shown.box.width()).arg(screen.width())));
    // Broken again, a line would take more height than the lines as written.
    QVERIFY2(shown.labelHeight == shown.unbrokenHeight,
             qPrintable(QString("%1 lines shown for %2 written, at a scale of %3 on %4 x %5")
                            .arg(shown.labelHeight / shown.lineHeight)
                            .arg(shown.unbrokenHeight / shown.lineHeight)
                            .arg(qApp->devicePixelRatio())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY(shown.unbrokenHeight >= shown.designLines * shown.lineHeight);
    // A question shows the question icon, and Enter and Escape give its safe answer;
    // every other box shows the information icon.
    QCOMPARE(shown.iconName, answers.isEmpty() ? QString("Information") : QString("Question"));
    if (!answers.isEmpty()) {
        QCOMPARE(shown.enterGives, "&" + answers.value(1));
        QCOMPARE(shown.escapeGives, "&" + answers.value(1));
    }
}

QTEST_MAIN(MessageLinesTest)
#include "tst_messagelines.moc"
