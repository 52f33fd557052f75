// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <array>
#include <cmath>

class QAction;
class QPlainTextEdit;
class QPushButton;

// The marker of an empty slot; it is never shown.
inline const QString emptySlot = QStringLiteral("leer");

// Slots 0..11: the six pages in slots 1..6, the marker elsewhere. The marker in slots 0
// and 7 is what hides PREVIOUS on the first page and NEXT on the last.
using HelpPages = std::array<QString, 12>;
[[nodiscard]] HelpPages HelpPageTexts();

// A control's place as the layout computes it, in single precision and in pixels.
struct FloatPlace {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The three buttons on the bottom edge of a help box of width w and height h.
struct HelpButtonPlaces {
    FloatPlace hbut; // OK
    FloatPlace nbut; // NEXT
    FloatPlace bbut; // PREVIOUS
};
[[nodiscard]] HelpButtonPlaces HelpButtonLayout(int w, int h);

// Qt places widgets on whole pixels: a computed place goes to the nearest one, an exact
// half to the even neighbour, as every float that this program turns into an integer.
[[nodiscard]] inline int ToPixel(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Drives the help controls that the window created hidden, with their words: the text
// box hlp and the buttons OK (hbut), NEXT (nbut) and PREVIOUS (bbut). While a page is shown the
// window's menu is disabled, and so are the panels the help covers: the mouse cannot
// reach them there, and neither may Tab.
class HelpView : public QObject {
    Q_OBJECT
public:
    HelpView(QPlainTextEdit *hlp, QPushButton *hbut, QPushButton *nbut, QPushButton *bbut, QAction *menuTop,
             QList<QWidget *> covered, QObject *parent);

    // Fills the page table and lays the controls over the window's inner area.
    void BuildHelpPages(QSize inner);
    void ShowHelpPage();
    void openHelp(); // "Tell me more (HELP)": always page 1

    [[nodiscard]] const HelpPages &pages() const { return helpPages; }
    [[nodiscard]] qint16 page() const { return helpPage; }

private:
    void closeHelp();    // OK
    void nextPage();     // NEXT
    void previousPage(); // PREVIOUS

    QPlainTextEdit *hlp;
    QPushButton *hbut;
    QPushButton *nbut;
    QPushButton *bbut;
    QAction *menuTop;
    QList<QWidget *> covered;
    HelpPages helpPages;
    qint16 helpPage = 0;
    QPointer<QWidget> focusBefore; // the control that had the focus when the help opened
};
