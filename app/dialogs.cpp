// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs.h"

#include "windowwords.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

QString Shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The design breaks its messages into lines by hand. Qt wraps a box's text again where
// the box would be wider than half the screen (at 2x, or on an 800-pixel screen), so
// within a line no blank or hyphen may break: the lines stay whole, and the box grows
// with the longest of them, up to the screen's width.
QString KeptLines(const QString &text)
{
    QString kept;
    kept.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            kept += QChar(QChar::Nbsp);
            continue;
        }
        kept += c;
        if (c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            kept += QChar(0x2060); // word joiner: no break after it
    }
    return kept;
}

// What a screen reader says of the box besides its text: the icon's meaning.
void NameIcon(QMessageBox &box)
{
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"))) {
        const bool question = box.icon() == QMessageBox::Question;
        icon->setAccessibleName(question ? questionIconName : informationIconName);
        icon->setAccessibleDescription(question ? questionIconDescription : informationIconDescription);
    }
}

// The design's lines and a named icon, for every box the window shows.
void ShowAsDesigned(QMessageBox &box)
{
    const QString text = box.text();
    box.setText(KeptLines(text));
    // A screen reader reads the text as written, with its plain blanks.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    NameIcon(box);
}

} // namespace

void DesktopDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, Shown(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    ShowAsDesigned(box);
    box.exec();
}

bool DesktopDialogs::ask(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                         const QString &no)
{
    QMessageBox box(QMessageBox::Question, title, Shown(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    ShowAsDesigned(box);
    // Each answer has its first letter as access key (Alt+P, Alt+L).
    QPushButton *yesButton = box.addButton("&" + yes, QMessageBox::AcceptRole);
    QPushButton *noButton = box.addButton("&" + no, QMessageBox::RejectRole);
    // The safe answer is the one Enter and Escape give.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

int DesktopDialogs::offer(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                          int okIndex)
{
    QMessageBox box(QMessageBox::Information, title, Shown(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    ShowAsDesigned(box);
    QList<QPushButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i == okIndex ? QMessageBox::AcceptRole : QMessageBox::ActionRole);
    // OK stays what Enter and Escape give, as in the box with OK alone.
    box.setDefaultButton(added.value(okIndex));
    box.setEscapeButton(added.value(okIndex));
    box.exec();
    const qsizetype chosen = added.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen < 0 ? okIndex : int(chosen);
}

NativePath DesktopDialogs::chooseHackFile(QWidget *parent, const NativePath &folder)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, openDialogTitle, DisplayText(folder), openDialogFilter);
    return chosen.isEmpty() ? NativePath() : NativePathOf(chosen);
}

void DesktopDialogs::endProgram()
{
    // Hidden windows take no more input and paint nothing; the event loop stops as
    // soon as the handler that asked for the end returns to it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}
