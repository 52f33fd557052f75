// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The message boxes keep the lines as the messages break them, whatever the screen's size
// and scale: CTest runs this on a 1280 x 1024 screen at 1x, 1.5x and 2x and on an 800 x
// 600 one at 1x (tests/gui/CMakeLists.txt), and every box here must show each line whole,
// on one line of the screen, in a box no wider than the screen, and each button whole.
#include "desktopdialogs.h"
#include "messages.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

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
        DesktopDialogs().inform(message.title, message.text);
    else
        (void)DesktopDialogs().ask(message.title, message.text, answers.value(0), answers.value(1));
    shown.designLines = int(message.text.count(QLatin1Char('\n')));
    return shown;
}

} // namespace

class MessageLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesStayWhole_data();
    void linesStayWhole();
    void longFolderFitsItsButton_data();
    void longFolderFitsItsButton();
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
    QTest::newRow("not found") << NotFoundMessage() << inform;
    QTest::newRow("Ready") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN_REG.PRC"), written) << inform;
    QTest::newRow("Ready, partly") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN.PRC"), EncodeReport{})
                                   << inform;
    QTest::newRow("version 1") << Version1Message() << inform;
    QTest::newRow("out of range") << OutOfRangeMessage(QStringLiteral("ZELKMORN.PRC")) << inform;
    QTest::newRow("too large") << TooLargeMessage(QStringLiteral("CWDN_REG.PRC")) << inform;
    // A name the user gave, with a hyphen, where the toolkit may break a line.
    const QString name = QStringLiteral("MY-HACK.PRC");
    QTest::newRow("not patched") << NotPatchedMessage(name, {FileCause::DiskFull, name, true}) << inform;
    QTest::newRow("not patched, damaged") << NotPatchedMessage(name, {FileCause::DiskError, name, false}) << inform;
    QTest::newRow("changed on disk") << ChangedMessage(name, {FileCause::Changed, name, true})
                                     << QStringList{patchAsItIsNow, leaveIt};
    LoadResult gone;
    gone.hackFile = name;
    QTest::newRow("not patchable now") << *NotRepatchableMessage(name, gone) << inform;
    // Folders as long as a handheld's backup folder's.
    QTest::newRow("changes not patched") << UnpatchedMessage(name, QStringLiteral("/home/hollin/Palm/Backup"),
                                                             QStringLiteral("CWDN.PRC"),
                                                             QStringLiteral("/media/hollin/CARD/PALM/Launcher"))
                                         << QStringList{openTheOtherFile, cancelOpen};
    QTest::newRow("changes not patched, a folder")
        << UnpatchedMessage(name, QStringLiteral("/home/hollin/Palm/Backup"), QString(),
                            QStringLiteral("/media/hollin/CARD/PALM/Launcher"))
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

void MessageLinesTest::longFolderFitsItsButton_data()
{
    QTest::addColumn<QString>("folder");
    // 107 characters, as a handheld's folder on a memory card may be.
    QTest::newRow("107 characters") << "/media/hollin/CELLWARDEN-CARD/PALM/Launcher/Backup-2004-09-17/Hollin's NiMH "
                                       "settings/before the patch, v3.0";
    QTest::newRow("short") << "/media/card";
}

// The not-found box's button for the file opened last time shows its words and the
// folder's end, whatever the screen, the folder shortened in its middle where the button
// would not fit otherwise; the folder is whole in its tooltip and accessible description.
void MessageLinesTest::longFolderFitsItsButton()
{
    QFETCH(QString, folder);
    const QString caption = OpenRememberedCaption(QStringLiteral("CWDN.PRC"));
    const QString whole = caption + folder;
    struct {
        QString text;
        int width = 0;
        int needed = 0; // what its text needs
        QString description;
        QSize box;
    } seen;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto buttons = box->findChildren<QPushButton *>();
        for (const QPushButton *button : buttons) {
            if (button->toolTip() == whole) {
                seen.text = button->text();
                seen.width = button->width();
                seen.needed = button->sizeHint().width();
                seen.description = button->accessibleDescription();
            }
        }
        seen.box = box->frameGeometry().size();
        box->accept();
    });
    DesktopDialogs().offer(NotFoundMessage().title, QStringLiteral("x\r\n"),
                           {"&" + openAHackFile, BoxButton(caption, folder), QStringLiteral("OK")}, 2);
    QVERIFY2(!seen.text.isEmpty(), "no button has the folder whole in its tooltip");
    QCOMPARE(seen.description, whole);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(seen.box.width() <= screen.width(), qPrintable(QString("a box %1 wide").arg(seen.box.width())));
    // The text is not cut at both ends: the button is as wide as its text needs.
    QVERIFY2(seen.width >= seen.needed,
             qPrintable(QString("%1 wide for a text of %2: '%3'").arg(seen.width).arg(seen.needed).arg(seen.text)));
    // The words and the folder's start and end show; what is left out is in the middle.
    QVERIFY2(seen.text.startsWith(caption), qPrintable(seen.text));
    const QString shown = seen.text.mid(caption.size());
    if (shown != folder) {
        const qsizetype cut = shown.indexOf(QChar(0x2026)); // the ellipsis
        QVERIFY2(cut >= 6 && shown.size() - cut > 6, qPrintable(seen.text));
        QVERIFY2(folder.startsWith(shown.left(cut)) && folder.endsWith(shown.mid(cut + 1)), qPrintable(seen.text));
    }
}

QTEST_MAIN(MessageLinesTest)
#include "tst_messagelines.moc"
