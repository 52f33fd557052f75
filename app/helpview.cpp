// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpview.h"

#include "windowstyle.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The caller gives the length as a number; nothing measures the heading above the line. The first
// heading, "WHAT IS Wardtune?", has 17 characters and gets 17 signs, so a changed heading needs
// its number changed by hand.
QString underline(int length)
{
    // QString's constructor from a size and a character repeats the character; a length of zero or
    // less gives an empty string.
    return QString(length, QLatin1Char('='));
}

// The six pages are one running text cut into pieces: page 3 stops inside section 5,
// page 4 inside the general hints, and the next page goes on without a heading.
// A paragraph is one line that the box wraps; hard breaks stand only where written.
std::array<QString, 6> pageTexts(const QString &crlf, const QString &crlf2)
{
    // The line ends come in as crlf and crlf2 instead of standing in the literals, so the caller
    // decides what separates lines and paragraphs. The numbered items end with crlf one by one,
    // because the box would otherwise run them together into one wrapped paragraph.
    const QString page1 =
        QStringLiteral("WHAT IS Wardtune?") + crlf + underline(17) + crlf +
        QStringLiteral("Wardtune customises Cellwarden, a tiny hack for the Palm Pilot. If you know neither the "
                       "PalmPilot nor hacks, this program is of no use to you.") +
        crlf2 + QStringLiteral("WHY DO I NEED Wardtune?") + crlf + underline(24) + crlf +
        QStringLiteral("Cellwarden was kept as small as possible, so it has no screen of its own for individual "
                       "settings. Most users choose their preferences once and then keep them, and that is the "
                       "job of this program. The version number of Wardtune must be the same as or higher than "
                       "that of the hack you use.") +
        crlf2 + QStringLiteral("WHAT CAN I DO WITH Wardtune?") + crlf + underline(29) + crlf +
        QStringLiteral("   1. Change the position of the little battery symbol.") + crlf +
        QStringLiteral("   2. Change the calibration of the symbol.") + crlf +
        QStringLiteral("   3. Decide, whether you want to hide the symbol above a certain voltage.") + crlf +
        QStringLiteral("   4. Set freely up to 3 battery warning levels.") + crlf +
        QStringLiteral("   5. Decide, whether you want to be nagged one time only.") + crlf +
        QStringLiteral("   6. Get the warning level management only, if you don't like the symbol at all.") + crlf;

    // The text refers to its own sections by number: "see point 3" means the heading "3. HIDE THE
    // SYMBOL" further down. Renumbering the sections means going through these references too. The
    // crlf after "PLEASE NOTE" stands in the middle of a sentence, so that line breaks there at
    // any box width.
    const QString page2 =
        QStringLiteral("1. CHANGING THE POSITION OF THE SYMBOL") + crlf +
        QStringLiteral("The symbol gets in the way almost anywhere, but you can put it where it suits your "
                       "favourite applications; moving it needs no explanation. It can also stay out of sight "
                       "while the battery voltage is above the maximum (see point 3).") +
        crlf + QStringLiteral("PLEASE NOTE: As the hack handles it much faster, you can move the") + crlf +
        QStringLiteral("symbol horizontal only in 8-pixel steps!") + crlf2 +
        QStringLiteral("2. CALIBRATING THE SYMBOL") + crlf +
        QStringLiteral("The two sliders set the minimum and the maximum voltage, between which the 8 bars of the "
                       "symbol operate. Users of rechargeable Renewal cells could define \"empty\" at 2.4 V to "
                       "recharge in time; for NiCads the \"full\" voltage can be lowered to match the charge "
                       "really left. Each battery-type setting of the handheld has its own set of values; for "
                       "the dot 7 command see the readme of Cellwarden.") +
        crlf2 + QStringLiteral("3. HIDE THE SYMBOL") + crlf +
        QStringLiteral("With \"Hide symbol if voltage is above max.\" ticked, the symbol stays away while the "
                       "voltage is above the maximum and first shows when it sinks below that limit, "
                       "independently for the Alkaline and the NiCad setting.") +
        crlf2;

    // It ends without a line end, since the box shows one page at a time and nothing is ever
    // joined on after it.
    const QString page3 =
        QStringLiteral("4. SETTING YOUR OWN WARNING LEVELS") + crlf +
        QStringLiteral("The operating system of the handheld has three warning levels, at 2.1 V, 1.9 V and 1.8 V "
                       "(on the old OS 1.x the first one was at 2.0 V). Between level 1 and level 2 the system "
                       "reminds you every 3 minutes to hot-sync and change the batteries. Between level 2 and "
                       "level 3 the interval drops to 55 seconds, with the same message. After level 3 the "
                       "message no longer mentions hot-syncing, and the interval goes back to 3 minutes. "
                       "Cellwarden keeps these timings and messages, but lets you set levels 1 to 3 freely.") +
        crlf +
        QStringLiteral("PLEASE: As long as the voltage is above level 1, it is measured only at intervals of more "
                       "than 5 minutes. If you set level 1 so low that the batteries give out within 5 minutes, "
                       "you may never get a warning at all. Alkaline cells cannot be relied on down to 1.5 V!") +
        crlf2 + QStringLiteral("5. GET WARNED ONCE ONLY FOR THE FIRST 2 LEVELS") + crlf +
        QStringLiteral("This feature was the main reason for extending Cellwarden: to be told once that the "
                       "batteries are getting weak, and not every 3 minutes.");

    // The names of boxes and menu entries quoted here are plain text with no link to the controls
    // themselves, so a control renamed in the window has to be renamed here as well.
    const QString page4 =
        QStringLiteral("With the box \"Warn me once only per level\" ticked, you get one warning when level 1 is "
                       "reached and one when level 2 is reached. Level 3 keeps the 3-minute interval, as no "
                       "level follows it. This even makes it sensible to raise the first warning level, for "
                       "example to be told that a third of the battery life is left, without being nagged "
                       "afterwards. Few users work at ease below 1.8 V anyway.") +
        crlf2 + QStringLiteral("6. I DON'T LIKE THE SYMBOL - HOW CAN I ONLY USE THE WARNING MANAGEMENT?") + crlf +
        QStringLiteral("To use the warn-once management without ever seeing the symbol, set the calibration "
                       "maximum to its lowest possible value, 1.5 V, and tick the hide box. The symbol then "
                       "shows only below 1.5 V, far too low for normal operation, so it never shows at all. The "
                       "menu holds a sample setup for this: \"Warning level management only\".") +
        crlf2 + QStringLiteral("GENERAL HINTS") + crlf +
        QStringLiteral("On the Alkaline/NiCad feature: even if you use one battery type only, you can use the two "
                       "sets as two definitions of your own, carry both in the handheld and call either up with "
                       "a simple dot command.") +
        crlf;

    // A page may open or close anywhere in the text, but it has to fit the box at the font
    // BuildHelpPages sets, as no scroll bar hints at lines below the edge.
    const QString page5 =
        QStringLiteral("NiCad users should set the first warning level to at least 2.2 V, so that the sudden "
                       "death typical of rechargeable cells does not take them by surprise.") +
        crlf2 +
        QStringLiteral("Apart from the two that restore the levels of the operating system, the presets in the "
                       "menu have no special meaning; they are only starting points. You cannot save sets of "
                       "your own, but the current set is stored in the hack file, and Wardtune reads it back "
                       "from there the next time it starts, which makes fine-tuning easier.") +
        crlf2 +
        QStringLiteral("All values are also written into the info screen of the hack: to see the last settings, "
                       "tap the [?] behind the hack in the HackMaster screen and then the [i] in the upper right "
                       "corner. After a soft reset the hack forgets whether it has already warned at the "
                       "current level (warn-once feature), so if you are between two levels you get one more "
                       "warning after a reset.") +
        crlf2 +
        QStringLiteral("The flag that records a warning already given for a level is reset at the latest 3 "
                       "minutes after new batteries are put in. Exchanging empty batteries for another empty set "
                       "can therefore upset the warnings, but a soft reset always forces at least one warning.") +
        crlf;

    const QString page6 =
        QStringLiteral("!!! CELLWARDEN DOES NOT TOUCH THE CRITICAL LEVEL HANDLING !!! Even with unreasonable "
                       "warning levels the handheld still shuts down before any data is lost.") +
        crlf +
        QStringLiteral("The real critical voltage is not the often quoted 0.79 V: below 1.6 V to 1.5 V it is hard "
                       "to keep the handheld alive, and the maker of its power-supply chip asks for at least "
                       "1.5 V for proper operation (valid for the newer PalmPilots).") +
        crlf +
        QStringLiteral("A theory of where 0.79 V comes from: it is a figure for a single cell that should have "
                       "been doubled, since the handheld runs on two cells. 1.58 V makes much more sense.") +
        crlf2 + QStringLiteral("Enjoy your handheld, and happy patching!");

    // The order here is the reading order: element 0 of this array becomes slot 1 of the table,
    // and so page 1.
    return {page1, page2, page3, page4, page5, page6};
}

// The box shows line feeds; the table keeps the carriage returns.
QString shownText(QString page)
{
    // The page arrives by value, so the replacement changes a copy and the table's entry keeps its
    // text. A carriage return or line feed standing alone passes through as it is.
    return page.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The four figures are turned into pixels one by one, so the right edge is the rounded left plus
// the rounded width and can differ by a pixel from the rounded sum. The places count from the help
// box's corner, which BuildHelpPages puts at 0, 0.
void place(QWidget *widget, const FloatPlace &at)
{
    widget->setGeometry(ToPixel(at.left), ToPixel(at.top), ToPixel(at.width), ToPixel(at.height));
}

} // namespace

// Puts the six pages between marker slots, so that the page number is also the index, and the
// neighbours of the first and the last page tell ShowHelpPage where the text ends.
HelpPages HelpPageTexts(const QString &crlf, const QString &crlf2)
{
    HelpPages table;
    // The fill has to come before the copy: the copy then overwrites slots 1 to 6 and leaves the
    // marker in slot 0 and behind page 6. No page text may equal the marker, or the button leading
    // to it would hide.
    table.fill(emptySlot);
    const auto pages = pageTexts(crlf, crlf2);
    std::copy(pages.begin(), pages.end(), table.begin() + 1);
    return table;
}

// Single precision, dividing first: W / 100 × 13, not W × 13 / 100.
HelpButtonPlaces HelpButtonLayout(int w, int h)
{
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    // The buttons start at 91.5 % of the height and are 6 % high. For a height of 400 that is 366
    // and 24, so they end at 390 and leave 10 below.
    const float T = H / 400.0f * 366.0f;
    const float B = H / 100.0f * 6.0f;
    HelpButtonPlaces places;
    // For a width of 600: OK runs from 12 to 72, PREVIOUS from 426 to 504 and NEXT from 510 to
    // 588. That leaves 6 between the two page buttons and 12 at either side.
    places.hbut = {W / 100.0f * 2.0f, T, W / 100.0f * 10.0f, B};
    places.nbut = {W / 100.0f * 85.0f, T, W / 100.0f * 13.0f, B};
    places.bbut = {W / 100.0f * 71.0f, T, W / 100.0f * 13.0f, B};
    return places;
}

// The widgets are made elsewhere and used through plain pointers, so they must live as long as
// their signals can reach this object. In the body the names mean the parameters, and the list has
// already been moved out of its parameter. The page table is filled by BuildHelpPages, which must
// therefore run before openHelp.
HelpView::HelpView(QPlainTextEdit *hlp, QPushButton *hbut, QPushButton *nbut, QPushButton *bbut, QAction *menuTop,
                   QList<QWidget *> covered, QObject *parent)
    : QObject(parent), hlp(hlp), hbut(hbut), nbut(nbut), bbut(bbut), menuTop(menuTop), covered(std::move(covered))
{
    // No scroll bars: long lines wrap at the box's width. The user may type; the next
    // page shown replaces what was typed.
    hlp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hidden bars do not stop the scrolling: the cursor keys and the wheel still move a text
    // taller than the box.
    hlp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hlp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hlp->setReadOnly(false);
    // Tab leaves the box for its buttons, as everywhere else in the window.
    hlp->setTabChangesFocus(true);
    QPalette palette = hlp->palette();
    // Changes the background behind the text and leaves the palette's other colours as they were.
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    hlp->setPalette(palette);
    hlp->setAccessibleName(QStringLiteral("Help"));
    // The description names the buttons by their captions, so it has to change together with the
    // texts set below.
    hlp->setAccessibleDescription(QStringLiteral("Tell me more: NEXT and PREVIOUS turn the pages, OK or Escape "
                                                 "closes the help"));

    hbut->setText(QStringLiteral("OK"));
    nbut->setText(QStringLiteral("NEXT"));
    bbut->setText(QStringLiteral("PREVIOUS"));

    // Drawn as the rest of the window, whatever the desktop's style: the box's border, and
    // the buttons' focus as every other control's.
    for (QWidget *widget : std::initializer_list<QWidget *>{hlp, hbut, nbut, bbut})
        WindowStyle::Apply(widget);

    connect(hbut, &QPushButton::clicked, this, &HelpView::closeHelp);
    // Neither page slot checks a limit; they rely on ShowHelpPage hiding the button that would
    // lead out of the pages.
    connect(nbut, &QPushButton::clicked, this, &HelpView::nextPage);
    connect(bbut, &QPushButton::clicked, this, &HelpView::previousPage);
}

// Can run again for another inner size: it rebuilds the table and the places, but leaves the page
// number, the text shown and the visibility alone.
void HelpView::BuildHelpPages(const ModuleValues &values, QSize inner)
{
    helpPages = HelpPageTexts(values.crlf, values.crlf2);

    // The box must have its size before the buttons are laid out, because their places are worked
    // out from its width and height.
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
    // On page 6 the next slot holds the marker and NEXT hides; on page 1 slot 0 does the same for
    // PREVIOUS. Pages 2 to 5 show both.
    nbut->setVisible(helpPages[helpPage + 1] != emptySlot);
    bbut->setVisible(helpPages[helpPage - 1] != emptySlot);
    // Besides replacing the text, this puts the cursor back at the start and clears the undo
    // history, so typing on one page cannot be brought back on another.
    hlp->setPlainText(shownText(helpPages[helpPage]));
    // A screen reader announces the page as the box takes the focus or its name changes.
    hlp->setAccessibleName(QStringLiteral("Help page %1 of 6").arg(helpPage));
    hlp->setVisible(true);
    // Repeated harmlessly at each page turn; closeHelp is what enables the menu again.
    menuTop->setEnabled(false);
}

// Starts at page 1 each time, wherever the reader stopped before. The page is shown first, as a
// hidden box could not take the focus at once.
void HelpView::openHelp()
{
    helpPage = 1;
    ShowHelpPage();
    // The keys read the page, not a control that the page covers; closing gives the
    // focus back to where it was.
    if (!hlp->hasFocus())
        focusBefore = QApplication::focusWidget();
    // The focus moves before the panels are disabled: disabling the panel that holds it would make
    // Qt take the focus away by itself.
    hlp->setFocus(Qt::OtherFocusReason);
    // Disabling a panel disables its children too, so neither Tab nor an access key reaches a
    // control under the page.
    for (QWidget *panel : std::as_const(covered))
        panel->setEnabled(false);
}

// Undoes openHelp and ShowHelpPage; the page number stays, since openHelp sets it anew.
void HelpView::closeHelp()
{
    // The focus goes back before anything it rests on hides: a hidden focus would first
    // pass to the next control in the chain (PREVIOUS on page 2), which a screen reader
    // announces on the way.
    menuTop->setEnabled(true);
    // The panels have to be enabled before the focus returns, because a disabled control cannot
    // take it.
    for (QWidget *panel : std::as_const(covered))
        panel->setEnabled(true);
    // Null when no widget of the program had the focus as the help opened; then there is nothing
    // to give back.
    if (focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    hlp->setVisible(false);
    hbut->setVisible(false);
    nbut->setVisible(false);
    bbut->setVisible(false);
}

// Reached from NEXT, which shows on pages 1 to 5, so the number goes to 6 at most.
void HelpView::nextPage()
{
    ++helpPage;
    ShowHelpPage();
}

// Reached from PREVIOUS, which shows from page 2 on, so the number does not fall below 1.
void HelpView::previousPage()
{
    --helpPage;
    ShowHelpPage();
}
