// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopdialogs.h"

#include "windowwords.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The design breaks its messages into lines by hand. Qt wraps a box's text again where
// the box would be wider than half the screen (at 2x, or on an 800-pixel screen), so
// within a line no blank or hyphen may break: the lines stay whole, and the box grows
// with the longest of them, up to the width Qt allows a box on the screen (BoxWidthLimit).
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

// A caption as it shows: "&&" is an "&", any other "&" marks the next letter.
QString WithoutAccessKeys(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// How wide Qt lets a message box grow on `screen`: as wide as a screen of up to 1024
// pixels, else 480 pixels less, at most 1000. Buttons wider than that together are squeezed,
// both ends of their text cut off.
int BoxWidthLimit(const QScreen *screen)
{
    const int width = screen ? screen->availableGeometry().width() : 1024;
    return width <= 1024 ? width : std::min(width - 480, 1000);
}

// Shortens the folders of the buttons in their middle until the row of buttons fits the box.
void FitFolders(QMessageBox &box, const QList<BoxButton> &buttons, const QList<QPushButton *> &added)
{
    auto *row = box.findChild<QDialogButtonBox *>();
    if (!row || !box.layout())
        return;
    box.ensurePolished();
    // Inside the box's margins, and as much again short of the limit, where the window's
    // frame goes when the limit is the screen's width.
    const QMargins margins = box.layout()->contentsMargins();
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int room = BoxWidthLimit(screen) - 2 * (margins.left() + margins.right());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        if (buttons[i].folder.isEmpty())
            continue;
        if (row->layout())
            row->layout()->invalidate();
        const int over = row->sizeHint().width() - room;
        if (over <= 0)
            return;
        const QFontMetrics metrics(added[i]->font());
        const int width = metrics.horizontalAdvance(buttons[i].folder);
        const BoxButton shortened(buttons[i].caption,
                                  metrics.elidedText(buttons[i].folder, Qt::ElideMiddle, std::max(0, width - over)));
        added[i]->setText(shortened.text());
    }
}

} // namespace

void DesktopDialogs::inform(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    ShowAsDesigned(box);
    box.exec();
}

bool DesktopDialogs::ask(const QString &title, const QString &text, const QString &yes, const QString &no)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, window);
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

int DesktopDialogs::offer(const QString &title, const QString &text, const QList<BoxButton> &buttons, int okIndex)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, window);
    box.setTextFormat(Qt::PlainText);
    ShowAsDesigned(box);
    QList<QPushButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton *button =
            box.addButton(buttons[i].text(), i == okIndex ? QMessageBox::AcceptRole : QMessageBox::ActionRole);
        if (!buttons[i].folder.isEmpty()) {
            const QString whole = WithoutAccessKeys(buttons[i].caption) + buttons[i].folder;
            button->setToolTip(whole);
            button->setAccessibleDescription(whole);
        }
        added << button;
    }
    FitFolders(box, buttons, added);
    // OK stays what Enter and Escape give, as in the box with OK alone.
    box.setDefaultButton(added.value(okIndex));
    box.setEscapeButton(added.value(okIndex));
    box.exec();
    const qsizetype chosen = added.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen < 0 ? okIndex : int(chosen);
}

NativePath DesktopDialogs::chooseHackFile(const NativePath &folder)
{
    const QString chosen = QFileDialog::getOpenFileName(window, openDialogTitle, DisplayText(folder), openDialogFilter);
    return chosen.isEmpty() ? NativePath() : NativePathOf(chosen);
}

void DesktopDialogs::endProgram()
{
    // Hidden windows take no more input and paint nothing; the event loop stops as
    // soon as the handler that asked for the end returns to it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *each : windows)
        each->hide();
    QCoreApplication::exit(0);
}
