// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help pages and the About picture: alone on a plain widget of the window's inner
// size, then in the window itself.

#include "aboutbox.h"
#include "guitest.h"
#include "helpview.h"
#include "mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

const QSize innerSize(562, 381); // 8424 x 5712 twips at 96 dpi

// The help controls as the window creates them: hidden, on its inner area.
struct HelpRig {
    QWidget window;
    QAction menuTop{QStringLiteral("menu")};
    QPlainTextEdit *hlp = new QPlainTextEdit(&window);
    QPushButton *hbut = new QPushButton(&window);
    QPushButton *nbut = new QPushButton(&window);
    QPushButton *bbut = new QPushButton(&window);
    HelpView view{hlp, hbut, nbut, bbut, &menuTop, {}, &window};

    explicit HelpRig(QSize inner = innerSize)
    {
        window.resize(inner);
        for (QWidget *w : std::initializer_list<QWidget *>{hlp, hbut, nbut, bbut})
            w->hide();
        view.BuildHelpPages(inner);
        window.show();
    }
    void showPage(int page)
    {
        view.openHelp();
        for (int p = 1; p < page; ++p)
            nbut->click();
    }
};

struct AboutRig {
    QWidget window;
    QAction menuTop{QStringLiteral("menu")};
    QPushButton *beside = new QPushButton(QStringLiteral("beside"), &window); // under apic
    AboutBox *apic;

    AboutRig()
    {
        window.resize(innerSize);
        beside->setGeometry(0, 0, 30, 20);
        apic = new AboutBox(false, &menuTop, &window);
        window.show();
    }
};

// What the help tests ask of the window: its inner area and the controls on it.
QWidget *Child(const Window &w, const char *name)
{
    return w.main->inner()->findChild<QWidget *>(name);
}
bool MenuEnabled(const Window &w)
{
    return w.main->menuTop()->menuAction()->isEnabled();
}
// The control that a click at this point of the inner area would reach.
QString Reached(const Window &w, QPoint at)
{
    QWidget *inner = w.main->inner();
    for (QWidget *c = inner->childAt(at); c; c = c->parentWidget())
        if (c->parentWidget() == inner)
            return c->objectName();
    return {};
}
void Click(const Window &w, QPoint at)
{
    QTest::mouseClick(w.main->windowHandle(), Qt::LeftButton, {}, w.main->inner()->mapTo(w.main.get(), at));
}
// Waits for the refresh that an uncovered window runs, then for it to stop.
bool RefreshesThenIdles(const Window &w, int before)
{
    return QTest::qWaitFor([&] { return w.main->refreshCount() > before; }) && SettledRefreshes(*w.main);
}

// The pixels where the shown picture differs from the stored one.
QRect changedArea(const QImage &shown, const QImage &stored)
{
    QRect area;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = stored.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

int darkestGray(const QImage &image, QRect area)
{
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

class TstHelp : public QObject {
    Q_OBJECT
private slots:
    void pageLines_data();
    void pageLines();
    void emptySlotsCarryTheMarker();
    void layout_data();
    void layout();
    void paging_data();
    void paging();
    void okThenHelpOpensFirstPage();
    void aboutPlacedAndClosedByAClickOnIt();
    void aboutDrawnAfreshEachShowing();
    void versionTextSize_data();
    void versionTextSize();
    void inTheWindow();
};

// Each page line by line, split at its line feeds. "¶" stands for a paragraph of free wording
// (one unbroken line); "¶X" for one that begins with X. A trailing "" means the page
// ends with a line break.
void TstHelp::pageLines_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("lines");
    const QString p = QStringLiteral("¶");
    QTest::newRow("page 1") << 1
                            << QStringList{
                                   "WHAT IS Wardtune?",
                                   QString(17, '='),
                                   p,
                                   "",
                                   "WHY DO I NEED Wardtune?",
                                   QString(24, '='),
                                   p,
                                   "",
                                   "WHAT CAN I DO WITH Wardtune?",
                                   QString(29, '='),
                                   "   1. Change the position of the little battery symbol.",
                                   "   2. Change the calibration of the symbol.",
                                   "   3. Decide, whether you want to hide the symbol above a certain voltage.",
                                   "   4. Set freely up to 3 battery warning levels.",
                                   "   5. Decide, whether you want to be nagged one time only.",
                                   "   6. Get the warning level management only, if you don't like the symbol at all.",
                                   "",
                               };
    QTest::newRow("page 2") << 2
                            << QStringList{"1. CHANGING THE POSITION OF THE SYMBOL",
                                           p,
                                           p + "PLEASE NOTE:",
                                           "symbol horizontal only in 8-pixel steps!",
                                           "",
                                           "2. CALIBRATING THE SYMBOL",
                                           p,
                                           "",
                                           "3. HIDE THE SYMBOL",
                                           p,
                                           "",
                                           ""};
    QTest::newRow("page 3 ends inside section 5") << 3 << QStringList{"4. SETTING YOUR OWN WARNING LEVELS",
                                                                      p,
                                                                      p + "PLEASE:",
                                                                      "",
                                                                      "5. GET WARNED ONCE ONLY FOR THE FIRST 2 LEVELS",
                                                                      p};
    QTest::newRow("page 4 goes on without a heading")
        << 4 << QStringList{p, "", "6. I DON'T LIKE THE SYMBOL - HOW CAN I ONLY USE THE WARNING MANAGEMENT?",
                            p, "", "GENERAL HINTS",
                            p, ""};
    QTest::newRow("page 5 goes on without a heading") << 5 << QStringList{p, "", p, "", p, "", p, ""};
    QTest::newRow("page 6") << 6
                            << QStringList{p + "!!! CELLWARDEN DOES NOT TOUCH THE CRITICAL LEVEL HANDLING !!!", p, p,
                                           "", p};
}

void TstHelp::pageLines()
{
    QFETCH(int, slot);
    QFETCH(QStringList, lines);
    const HelpPages pages = HelpPageTexts();
    const QStringList actual = pages[slot].split('\n');
    QCOMPARE(actual.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = actual[i];
        QVERIFY2(!line.contains('\r') && !line.contains('\n'), qPrintable(QString("line %1: a bare break").arg(i)));
        if (lines[i].startsWith(QStringLiteral("¶"))) {
            QVERIFY2(!line.isEmpty(), qPrintable(QString("line %1 should be a paragraph").arg(i)));
            QVERIFY2(line.startsWith(lines[i].mid(1)), qPrintable(line));
        } else {
            QCOMPARE(line, lines[i]);
        }
    }
}

void TstHelp::emptySlotsCarryTheMarker()
{
    const HelpPages pages = HelpPageTexts();
    for (int slot : {0, 7, 8, 9, 10, 11})
        QCOMPARE(pages[slot], QStringLiteral("leer"));
    for (int slot = 1; slot <= 6; ++slot)
        QVERIFY(pages[slot] != QStringLiteral("leer") && !pages[slot].isEmpty());
}

// Pixels: the nearest one, an exact half to the even neighbour.
void TstHelp::layout_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<float>("top");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QRect>("next");
    QTest::addColumn<QRect>("previous");
    // 381 / 400 x 366 = 348.615, 381 / 100 x 6 = 22.86; 5.62 x 2, x 10, x 85, x 13, x 71.
    QTest::newRow("window") << innerSize << 348.615f << QRect(11, 349, 56, 23) << QRect(478, 349, 73, 23)
                            << QRect(399, 349, 73, 23);
    // 5.25 x 2 = 10.5 and 5.25 x 10 = 52.5 go down to the even pixel; 5.25 x 71 = 372.75 up.
    QTest::newRow("halves") << QSize(525, 400) << 366.0f << QRect(10, 366, 52, 24) << QRect(446, 366, 68, 24)
                            << QRect(373, 366, 68, 24);
}

void TstHelp::layout()
{
    QFETCH(QSize, inner);
    QFETCH(float, top);
    QFETCH(QRect, ok);
    QFETCH(QRect, next);
    QFETCH(QRect, previous);
    HelpRig rig(inner);
    QCOMPARE(rig.hlp->geometry(), QRect(QPoint(0, 0), inner));
    QCOMPARE(rig.hlp->font().pointSize(), 10);
    QCOMPARE(HelpButtonLayout(inner.width(), inner.height()).hbut.top, top);
    QCOMPARE(rig.hbut->geometry(), ok);
    QCOMPARE(rig.nbut->geometry(), next);
    QCOMPARE(rig.bbut->geometry(), previous);
}

void TstHelp::paging_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("previous");
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << true << true;
    QTest::newRow("3") << 3 << true << true;
    QTest::newRow("4") << 4 << true << true;
    QTest::newRow("5") << 5 << true << true;
    QTest::newRow("6") << 6 << false << true;
}

void TstHelp::paging()
{
    QFETCH(int, page);
    QFETCH(bool, next);
    QFETCH(bool, previous);
    HelpRig rig;
    QVERIFY(rig.menuTop.isEnabled());
    rig.showPage(page);

    QCOMPARE(rig.view.page(), page);
    QVERIFY(rig.hlp->isVisible());
    QVERIFY(rig.hbut->isVisible());
    QCOMPARE(rig.nbut->isVisible(), next);
    QCOMPARE(rig.bbut->isVisible(), previous);
    QVERIFY(!rig.menuTop.isEnabled());
    // Every line feed of the page is a line break in the box, and no carriage return shows.
    const QString &text = rig.view.pages()[page];
    QVERIFY(!rig.hlp->toPlainText().contains('\r'));
    QCOMPARE(rig.hlp->document()->blockCount(), text.count('\n') + 1);
    QVERIFY(rig.hlp->toPlainText().startsWith(text.left(text.indexOf('\n'))));

    if (previous) {
        rig.bbut->click();
        QCOMPARE(rig.view.page(), page - 1);
        QCOMPARE(rig.hlp->document()->blockCount(), rig.view.pages()[page - 1].count('\n') + 1);
    }
}

void TstHelp::okThenHelpOpensFirstPage()
{
    HelpRig rig;
    const HelpPages before = rig.view.pages();
    rig.showPage(5);
    rig.hlp->setFocus();
    QTest::keyClicks(rig.hlp, QStringLiteral("typed by the user"));
    QVERIFY(rig.hlp->toPlainText().contains(QStringLiteral("typed by the user")));

    rig.hbut->click();
    for (QWidget *w : std::initializer_list<QWidget *>{rig.hlp, rig.hbut, rig.nbut, rig.bbut})
        QVERIFY(w->isHidden());
    QVERIFY(rig.menuTop.isEnabled());
    QCOMPARE(rig.view.page(), 5); // closing keeps the page

    rig.view.openHelp();
    QCOMPARE(rig.view.page(), 1);
    QVERIFY(rig.hlp->toPlainText().startsWith(QStringLiteral("WHAT IS Wardtune?\n")));
    QVERIFY(!rig.hlp->toPlainText().contains(QStringLiteral("typed by the user")));
    QVERIFY(rig.nbut->isVisible() && !rig.bbut->isVisible());
    QVERIFY(!rig.menuTop.isEnabled());
    QVERIFY(rig.view.pages() == before);
}

void TstHelp::aboutPlacedAndClosedByAClickOnIt()
{
    AboutRig rig;
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.apic->isHidden());
    QVERIFY(rig.apic->asset().isNull()); // start-up does not pay for the picture

    rig.apic->ShowAbout();
    QCOMPARE(rig.apic->asset().size(), QSize(480, 320));
    // Inner 480 x 320 centred: (562 - 480) / 2 = 41, (381 - 320) / 2 = 30.5 to 30.
    QCOMPARE(rig.apic->geometry(), QRect(41, 30, 484, 324));
    QCOMPARE(rig.apic->contentsRect(), QRect(2, 2, 480, 320));
    QVERIFY(rig.apic->isVisible());
    QVERIFY(!rig.menuTop.isEnabled());

    // The window around the picture stays usable, and a click there leaves it open.
    QSignalSpy besideClicked(rig.beside, &QPushButton::clicked);
    QTest::mouseClick(rig.window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(besideClicked.count(), 1);
    QVERIFY(rig.apic->isVisible());
    QVERIFY(!rig.menuTop.isEnabled());

    QTest::mouseClick(rig.window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(rig.apic->isHidden());
    QVERIFY(rig.menuTop.isEnabled());
}

void TstHelp::aboutDrawnAfreshEachShowing()
{
    AboutRig rig;
    rig.apic->ShowAbout();
    QCOMPARE(rig.apic->drawCount(), 1);
    const QImage first = rig.apic->image();
    QCOMPARE(first.size(), QSize(480, 320));

    // The text starts at (370, 18); nothing else of the picture changes. Smoothing may put
    // a pixel of the first letter's edge left of the pen (FreeType's own hinting on Windows).
    const QRect text = changedArea(first, rig.apic->asset());
    QVERIFY(!text.isEmpty());
    QVERIFY2(QRect(369, 18, 111, 40).contains(text),
             qPrintable(QString("%1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
    QVERIFY(text.left() <= 372);
    QCOMPARE(darkestGray(first, text), 0); // black

    rig.apic->repaint(); // painting shows the image, it does not draw again
    QCOMPARE(rig.apic->drawCount(), 1);

    // A second showing draws again, on the stored picture: text drawn over the first
    // showing's would blacken its smoothed edges.
    rig.apic->HideAbout();
    rig.apic->ShowAbout();
    QCOMPARE(rig.apic->drawCount(), 2);
    QVERIFY(rig.apic->image() == first);
}

void TstHelp::versionTextSize_data()
{
    QTest::addColumn<int>("screenWidth"); // pixels at 96 dpi: 15 twips each
    QTest::addColumn<int>("points");
    QTest::newRow("899 px, narrower than 13500 twips") << 899 << 12;
    QTest::newRow("900 px, 13500 twips") << 900 << 16;
}

// The ink of the text is as tall as the text set at the size expected, and the whole
// text lies on the picture: a wide face must not run off its right edge.
void TstHelp::versionTextSize()
{
    QFETCH(int, screenWidth);
    QFETCH(int, points);
    Window rig{Window::later}; // in an empty scratch folder, so with the not-found message
    rig.start(rig.environment({screenWidth, 1024}));
    AboutBox *apic = rig.main->about();
    rig.main->aboutAction()->trigger();
    QImage shown = apic->image();
    const QRect ink = changedArea(shown, apic->asset());

    QFont font = apic->font();
    font.setPointSize(points);
    const int expected = QFontMetrics(font, &shown).tightBoundingRect(QStringLiteral("version 3.0")).height();
    QVERIFY2(qAbs(ink.height() - expected) <= 1,
             qPrintable(QString("ink %1 px high, %2 pt text %3").arg(ink.height()).arg(points).arg(expected)));
    QVERIFY2(ink.right() < shown.width() - 2, qPrintable(QString("ink ends at x %1").arg(ink.right())));
}

// What a click reaches while the help and the About picture are shown: apic over the
// buttons over hlp over the frames; and the menu, the refresh and the idle window after.
void TstHelp::inTheWindow()
{
    Window rig; // in an empty scratch folder, so with the not-found message
    QVERIFY(rig.exposed());
    QCOMPARE(rig.main->inner()->size(), innerSize);
    QCOMPARE(Reached(rig, {5, 5}), QStringLiteral("Frame2"));
    QCOMPARE(Reached(rig, {400, 100}), QStringLiteral("Alk_Frame"));

    rig.main->helpAction()->trigger();
    qobject_cast<QPushButton *>(Child(rig, "nbut"))->click(); // page 2: all three buttons
    QVERIFY(!MenuEnabled(rig));
    QCOMPARE(Reached(rig, {5, 5}), QStringLiteral("hlp"));
    QCOMPARE(Reached(rig, {400, 100}), QStringLiteral("hlp"));
    QCOMPARE(Reached(rig, {39, 360}), QStringLiteral("hbut"));
    QCOMPARE(Reached(rig, {435, 360}), QStringLiteral("bbut"));
    QCOMPARE(Reached(rig, {514, 360}), QStringLiteral("nbut"));

    // Nothing keeps a menu command from arriving now (its shortcut, say).
    rig.main->aboutAction()->trigger();
    QCOMPARE(Reached(rig, {300, 200}), QStringLiteral("apic"));
    QCOMPARE(Reached(rig, {50, 351}), QStringLiteral("apic"));  // over the lower edge of OK
    QCOMPARE(Reached(rig, {430, 351}), QStringLiteral("apic")); // and of PREVIOUS
    QCOMPARE(Reached(rig, {39, 360}), QStringLiteral("hbut"));
    Click(rig, {300, 200});
    QVERIFY(Child(rig, "apic")->isHidden());
    QCOMPARE(Reached(rig, {300, 200}), QStringLiteral("hlp"));

    int before = rig.main->refreshCount();
    Click(rig, {39, 360}); // OK
    QVERIFY(Child(rig, "hlp")->isHidden());
    QVERIFY(MenuEnabled(rig));
    QVERIFY(RefreshesThenIdles(rig, before));

    // The About picture alone: the window around it stays reachable.
    rig.main->aboutAction()->trigger();
    QVERIFY(!MenuEnabled(rig));
    QCOMPARE(Reached(rig, {300, 200}), QStringLiteral("apic"));
    QCOMPARE(Reached(rig, {5, 5}), QStringLiteral("Frame2"));
    before = rig.main->refreshCount();
    Click(rig, {300, 200});
    QVERIFY(Child(rig, "apic")->isHidden());
    QVERIFY(MenuEnabled(rig));
    QVERIFY(RefreshesThenIdles(rig, before));
}

QTEST_MAIN(TstHelp)
#include "tst_help.moc"
