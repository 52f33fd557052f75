// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own words in the user's language, the program's own as they are: what the program
// installs at start, on a German desktop, and on a Hebrew and an Arabic one, whose Qt
// words turn the application right to left while the window keeps its design.
#include "desktopdialogs.h"
#include "guitest.h"
#include "previewpanel.h"
#include "qttranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void qtsOwnWordsInTheUsersLanguage_data();
    void qtsOwnWordsInTheUsersLanguage();
    void windowKeepsItsOwnWords();
    void windowLooksAsWithoutThem_data();
    void windowLooksAsWithoutThem();
    void sameMovesWriteTheSameBytes();
    void boxesStayLeftToRight_data();
    void boxesStayLeftToRight();
};

namespace {

// The languages of the runs (tests/gui/CMakeLists.txt): Qt's words for two of its texts,
// and the direction its translation names for its language.
struct Language {
    QLocale::Language language;
    const char *cancel;
    const char *lookIn;
    Qt::LayoutDirection direction;
};
const std::array<Language, 3> languages{{
    {QLocale::German, "Abbrechen", "Suchen in:", Qt::LeftToRight},
    {QLocale::Hebrew, "\u05D1\u05D9\u05D8\u05D5\u05DC",
     "\u05D7\u05E4\u05E9 \u05D1\u05EA\u05D5\u05DA:", Qt::RightToLeft},
    {QLocale::Arabic, "\u0623\u0644\u063A\u0650", "\u0627\u0639\u062B\u0631 \u0641\u064A:", Qt::RightToLeft},
}};

// The run's language, as its LANG gives it; none for a language the table lacks.
const Language *usersLanguage()
{
    const auto found = std::find_if(languages.cbegin(), languages.cend(),
                                    [](const Language &l) { return l.language == QLocale().language(); });
    return found == languages.cend() ? nullptr : &*found;
}

// What the program installs at start, for the user's locale.
bool installForUser()
{
    return InstallQtTranslations(*QCoreApplication::instance(), QLocale());
}

// The direction that the translations installed name for their language, which Qt would
// give the whole application: a Hebrew run tests a right-to-left language.
Qt::LayoutDirection translationsDirection()
{
    return QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == QLatin1String("RTL")
               ? Qt::RightToLeft
               : Qt::LeftToRight;
}

// A version 3.x file with the symbol at (16, 3).
prc::HackValues SymbolAt16()
{
    prc::HackValues values;
    values.screenOffset = 3 * 20 + 16 / 8;
    return values;
}

// The window as it looks on a version 3.x file: its controls, its help or its About box.
QImage windowLook(const QString &what)
{
    Window window(SymbolAt16());
    if (!window.shown())
        return {};
    if (what == "help")
        window.main->helpAction()->trigger();
    else if (what == "about")
        window.main->findChild<QAction *>("menu_about")->trigger();
    return window.main->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The X bar's moves a user makes with the mouse and the keys, by where they are on the
// screen: the arrow at the bar's right end, the trough just left of it, and the Right
// key. What the patch then writes, and the X the window had.
struct Written {
    QByteArray bytes;
    int x = -1;
};
Written rightwardMovesWritten()
{
    Window window(SymbolAt16());
    if (!window.shown())
        return {};
    QScrollBar *xs = window.main->preview()->xs();
    const int arrow = xs->height(); // the arrows are square
    QTest::mouseClick(xs, Qt::LeftButton, {}, QPoint(xs->width() - arrow / 2, arrow / 2));
    QTest::mouseClick(xs, Qt::LeftButton, {}, QPoint(xs->width() - arrow - 4, arrow / 2));
    xs->setFocus(Qt::TabFocusReason);
    QTest::keyClick(xs, Qt::Key_Right);
    const int x = window.main->patchSettings().symX;
    window.main->patchAction()->trigger();
    return {ReadAll(window.path()), x};
}

// What a box shows, left to right: its icon and its text by where they start, and its
// buttons' texts in the order they stand.
struct BoxLook {
    bool iconLeftOfText = false;
    QStringList buttons;
};

BoxLook boxLook(const QString &kind)
{
    BoxLook seen;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const auto *icon = box->findChild<QLabel *>("qt_msgboxex_icon_label");
        const auto *text = box->findChild<QLabel *>("qt_msgbox_label");
        seen.iconLeftOfText = icon && text && icon->mapTo(box, QPoint()).x() < text->mapTo(box, QPoint()).x();
        QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
        std::sort(buttons.begin(), buttons.end(), [box](const QPushButton *a, const QPushButton *b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        for (const QPushButton *button : buttons)
            seen.buttons << button->text();
        box->reject();
    });
    DesktopDialogs dialogs;
    const QString text = QStringLiteral("A line of the box\nand another\n");
    if (kind == "inform")
        dialogs.inform("t", text);
    else if (kind == "ask")
        (void)dialogs.ask("t", text, openTheOtherFile, cancelOpen);
    else
        (void)dialogs.offer("t", text, {"&" + openAHackFile, BoxButton("Open CWDN.PRC in ", "/media/card"), okAnswer},
                            2);
    return seen;
}

// Every word the window shows or tells a screen reader, and its messages, on no file.
QStringList windowWords()
{
    Window window;
    if (!window.shown())
        return {};
    QStringList words{window.main->windowTitle()};
    const auto widgets = window.main->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        words << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            words << label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            words << button->text();
        if (const auto *frame = qobject_cast<const QGroupBox *>(widget))
            words << frame->title();
    }
    const auto actions = window.main->findChildren<QAction *>();
    for (const QAction *action : actions)
        words << action->text() << action->toolTip();
    for (const auto &message : window.dialogs.messages)
        words << message.title << message.text;
    words.removeAll(QString());
    return words;
}

} // namespace

// The run's LANG makes the user's locale German, Hebrew or Arabic (tests/gui/CMakeLists.txt).
void QtTranslationsTest::init()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString file = "qtbase_" + QLocale().name().section('_', 0, 0) + ".qm";
    if (!QFileInfo::exists(folder + "/" + file))
        QSKIP(
            qPrintable("Qt's translations are not installed in " + folder + " (Debian package qt6-translations-l10n)"));
    QVERIFY2(usersLanguage(), qPrintable("a run in " + QLocale().name() + ", which the table of languages lacks"));
}

void QtTranslationsTest::cleanup()
{
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void QtTranslationsTest::qtsOwnWordsInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    const Language *language = usersLanguage();
    if (!language)
        return;
    QTest::newRow("message box Cancel") << "cancel"
                                        << "Cancel" << QString::fromUtf8(language->cancel);
    QTest::newRow("file dialog Look in") << "look in"
                                         << "Look in:" << QString::fromUtf8(language->lookIn);
}

void QtTranslationsTest::qtsOwnWordsInTheUsersLanguage()
{
    QFETCH(QString, what);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    const auto word = [&what] {
        if (what == "cancel") {
            QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Ok | QMessageBox::Cancel);
            return box.button(QMessageBox::Cancel)->text();
        }
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.findChild<QLabel *>("lookInLabel")->text();
    };
    QCOMPARE(word(), english);
    QVERIFY(installForUser());
    QCOMPARE(word(), translated);
    QCOMPARE(translationsDirection(), usersLanguage()->direction);
}

// The program's own texts are no translations: with Qt's German ones installed, the window
// says every word as before.
void QtTranslationsTest::windowKeepsItsOwnWords()
{
    const QStringList english = windowWords();
    QVERIFY(english.size() > 50);
    QVERIFY(installForUser());
    QCOMPARE(windowWords(), english);
}

void QtTranslationsTest::windowLooksAsWithoutThem_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("controls") << "controls";
    QTest::newRow("help") << "help";
    QTest::newRow("about") << "about";
}

// The design is an English window with a picture the user drags on: whatever direction
// Qt's words give the application, the window is drawn pixel for pixel as without them,
// its bars, check boxes and captions in their places and its menu bar's entry at the left.
void QtTranslationsTest::windowLooksAsWithoutThem()
{
    QFETCH(QString, what);
    const QImage without = windowLook(what);
    QVERIFY(!without.isNull());
    QVERIFY(installForUser());
    QCOMPARE(translationsDirection(), usersLanguage()->direction);
    const QImage with = windowLook(what);
    const QString difference = firstDifference(with, without, "with Qt's words", "without them");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The X bar's right arrow, the trough right of its thumb and the Right key each move the
// symbol 8 pixels right, from 16 to 40, and the patch writes the same bytes as without
// Qt's words.
void QtTranslationsTest::sameMovesWriteTheSameBytes()
{
    const Written without = rightwardMovesWritten();
    QCOMPARE(without.x, 40);
    QVERIFY(!without.bytes.isEmpty());
    QVERIFY(installForUser());
    QCOMPARE(translationsDirection(), usersLanguage()->direction);
    const Written with = rightwardMovesWritten();
    QCOMPARE(with.x, 40);
    QVERIFY(with.bytes == without.bytes);
}

void QtTranslationsTest::boxesStayLeftToRight_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("buttons");
    QTest::newRow("information") << "inform" << 1;
    QTest::newRow("question") << "ask" << 2;
    QTest::newRow("ways on") << "offer" << 3;
}

// The program's boxes are drawn as the window is: the icon left of the text, the buttons
// in the order they have without Qt's words.
void QtTranslationsTest::boxesStayLeftToRight()
{
    QFETCH(QString, kind);
    QFETCH(int, buttons);
    const BoxLook without = boxLook(kind);
    QVERIFY(without.iconLeftOfText);
    QCOMPARE(without.buttons.size(), buttons);
    QVERIFY(installForUser());
    QCOMPARE(translationsDirection(), usersLanguage()->direction);
    const BoxLook with = boxLook(kind);
    QVERIFY(with.iconLeftOfText);
    // Qt's own OK is in the user's language; the program's own buttons keep their words.
    if (kind == "inform")
        QCOMPARE(with.buttons.size(), buttons);
    else
        QCOMPARE(with.buttons, without.buttons);
}

QTEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
