// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpview.h"

#include "windowstyle.h"
#include "windowwords.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void place(QWidget *widget, const FloatPlace &at)
{
    widget->setGeometry(ToPixel(at.left), ToPixel(at.top), ToPixel(at.width), ToPixel(at.height));
}

} // namespace

HelpPages HelpPageTexts()
{
    HelpPages table;
    table.fill(emptySlot);
    const auto pages = HelpPageWords();
    std::copy(pages.begin(), pages.end(), table.begin() + 1);
    return table;
}

// Single precision, dividing first: W / 100 × 13, not W × 13 / 100.
HelpButtonPlaces HelpButtonLayout(int w, int h)
{
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float T = H / 400.0f * 366.0f;
    const float B = H / 100.0f * 6.0f;
    HelpButtonPlaces places;
    places.hbut = {W / 100.0f * 2.0f, T, W / 100.0f * 10.0f, B};
    places.nbut = {W / 100.0f * 85.0f, T, W / 100.0f * 13.0f, B};
    places.bbut = {W / 100.0f * 71.0f, T, W / 100.0f * 13.0f, B};
    return places;
}

HelpView::HelpView(QPlainTextEdit *hlp, QPushButton *hbut, QPushButton *nbut, QPushButton *bbut, QAction *menuTop,
                   QList<QWidget *> covered, QObject *parent)
    : QObject(parent), hlp(hlp), hbut(hbut), nbut(nbut), bbut(bbut), menuTop(menuTop), covered(std::move(covered))
{
    // No scroll bars: long lines wrap at the box's width. The user may type; the next
    // page shown replaces what was typed.
    hlp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hlp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hlp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hlp->setReadOnly(false);
    // Tab leaves the box for its buttons, as everywhere else in the window.
    hlp->setTabChangesFocus(true);
    QPalette palette = hlp->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    hlp->setPalette(palette);
    hlp->setAccessibleName(QStringLiteral("Help"));
    hlp->setAccessibleDescription(helpDescription);

    // Drawn as the rest of the window, whatever the desktop's style: the box's border, and
    // the buttons' focus as every other control's.
    for (QWidget *widget : std::initializer_list<QWidget *>{hlp, hbut, nbut, bbut})
        WindowStyle::Apply(widget);

    connect(hbut, &QPushButton::clicked, this, &HelpView::closeHelp);
    connect(nbut, &QPushButton::clicked, this, &HelpView::nextPage);
    connect(bbut, &QPushButton::clicked, this, &HelpView::previousPage);
}

void HelpView::BuildHelpPages(QSize inner)
{
    helpPages = HelpPageTexts();

    hlp->setGeometry(0, 0, inner.width(), inner.height());
    QFont font = hlp->font();
    font.setPointSize(10);
    hlp->setFont(font);

    // The buttons follow the size the box really took.
    const HelpButtonPlaces places = HelpButtonLayout(hlp->width(), hlp->height());
    place(hbut, places.hbut);
    place(nbut, places.nbut);
    place(bbut, places.bbut);
}

void HelpView::ShowHelpPage()
{
    // The markers around the pages keep helpPage within 1..6.
    Q_ASSERT(helpPage >= 1 && helpPage + 1 < static_cast<int>(helpPages.size()));
    hbut->setVisible(true);
    nbut->setVisible(helpPages[helpPage + 1] != emptySlot);
    bbut->setVisible(helpPages[helpPage - 1] != emptySlot);
    hlp->setPlainText(helpPages[helpPage]);
    // A screen reader announces the page as the box takes the focus or its name changes.
    hlp->setAccessibleName(HelpPageName(helpPage));
    hlp->setVisible(true);
    menuTop->setEnabled(false);
}

void HelpView::openHelp()
{
    helpPage = 1;
    ShowHelpPage();
    // The keys read the page, not a control that the page covers; closing gives the
    // focus back to where it was.
    if (!hlp->hasFocus())
        focusBefore = QApplication::focusWidget();
    hlp->setFocus(Qt::OtherFocusReason);
    for (QWidget *panel : std::as_const(covered))
        panel->setEnabled(false);
}

void HelpView::closeHelp()
{
    // The focus goes back before anything it rests on hides: a hidden focus would first
    // pass to the next control in the chain (PREVIOUS on page 2), which a screen reader
    // announces on the way.
    menuTop->setEnabled(true);
    for (QWidget *panel : std::as_const(covered))
        panel->setEnabled(true);
    if (focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    hlp->setVisible(false);
    hbut->setVisible(false);
    nbut->setVisible(false);
    bbut->setVisible(false);
}

void HelpView::nextPage()
{
    ++helpPage;
    ShowHelpPage();
}

void HelpView::previousPage()
{
    --helpPage;
    ShowHelpPage();
}
