// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own words in the user's language, the program's own as they are: what the program
// installs at start, on a German desktop.
#include "guitest.h"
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
#include <QTranslator>

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void qtsOwnWordsInTheUsersLanguage_data();
    void qtsOwnWordsInTheUsersLanguage();
    void windowKeepsItsOwnWords();
};

namespace {

// What the program installs at start, for the user's locale.
bool installForUser()
{
    return InstallQtTranslations(*QCoreApplication::instance(), QLocale());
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

// The run's LANG makes the user's locale German (tests/gui/CMakeLists.txt).
void QtTranslationsTest::init()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + "/qtbase_de.qm"))
        QSKIP(qPrintable("Qt's translations are not installed in " + folder +
                         " (Debian package qt6-translations-l10n)"));
    QCOMPARE(QLocale().language(), QLocale::German);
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
    QTest::addColumn<QString>("german");
    QTest::newRow("message box Cancel") << "cancel" << "Cancel" << "Abbrechen";
    QTest::newRow("file dialog Look in") << "look in" << "Look in:" << "Suchen in:";
}

void QtTranslationsTest::qtsOwnWordsInTheUsersLanguage()
{
    QFETCH(QString, what);
    QFETCH(QString, english);
    QFETCH(QString, german);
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
    QCOMPARE(word(), german);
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

QTEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
