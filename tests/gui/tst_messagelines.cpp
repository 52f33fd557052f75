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
};

// Shows `message` in the program's own box and reads how it laid the text out.
Shown show(const Message &message)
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
        box->accept();
    });
    DesktopDialogs().inform(nullptr, message.title, message.text);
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
    EncodeReport written;
    written.positionWritten = true;
    written.calibrationWritten = true;
    written.levelsWritten = true;
    QTest::newRow("not found") << NotFoundMessage(crlf);
    QTest::newRow("Ready") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN_REG.PRC"), written, crlf);
    QTest::newRow("Ready, partly") << ReadyMessage(HackKind::Version3x, QStringLiteral("CWDN.PRC"), EncodeReport{},
                                                   crlf);
    QTest::newRow("version 1") << Version1Message(crlf);
    QTest::newRow("out of range") << OutOfRangeMessage(QStringLiteral("ZELKMORN.PRC"), crlf);
    QTest::newRow("too large") << TooLargeMessage(QStringLiteral("CWDN_REG.PRC"), crlf);
}

void MessageLinesTest::linesStayWhole()
{
    QFETCH(Message, message);
    const Shown shown = show(message);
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
    QCOMPARE(shown.iconName, QString("Information"));
}

QTEST_MAIN(MessageLinesTest)
#include "tst_messagelines.moc"
