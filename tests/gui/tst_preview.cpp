// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The position preview: dragging the symbol, the scroll bars, the drawn picture and its
// repaints, on a panel of its own (no main window).

#include "designfont.h"
#include "encoder.h"
#include "guitest.h"
#include "hackformat.h"
#include "pictures.h"
#include "previewfixture.h"
#include "windowwords.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

// Exact colours that drawn pixels are compared with. textColour must match the box's WindowText,
// which boxLooks checks.
const QColor green(0, 192, 0);
const QColor black(0, 0, 0);
const QColor textColour(192, 255, 192);

// The symbol's 8 x 13 pixels as they should appear: G green, B black.
constexpr std::array<const char *, 13> symbolRows{
    "GGGGGGGG", "GGGBBGGG", "GGBBBBGG", "GGBGGBGG", "GGBGGBGG", "GGBGGBGG", "GGBGGBGG",
    "GGBBBBGG", "GGBBBBGG", "GGBBBBGG", "GGBBBBGG", "GGBBBBGG", "GGGGGGGG",
};

// The rows below the screen where the two position lines go.
constexpr int textTop = 210;
// Exclusive, as the scan fails a changed pixel at y >= textBottom: 259 is the last row the text
// may touch.
constexpr int textBottom = 260;
constexpr int textLeft = 76; // 78, less the overhang a glyph may have on its left

} // namespace

// QTest runs each private slot as a test of its own, and a slot named with _data supplies the rows
// for the slot it is named after. The tests of the panel each build their own PreviewFixture, so
// no position or draw count carries over from one row or test to the next.
class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void devicePicture();
    void storedPixelsAreTheDrawnPictures();
    void boxLooks();
    void drawnPicture_data();
    void drawnPicture();
    void dragPoint_data();
    void dragPoint();
    void pressOnCurrentPositionRedrawsNothing();
    void dragFollowsOnlyWhileHeld();
    void dragIsCapturedOutsideTheBox();
    void barSteps_data();
    void barSteps();
    void thumbReleaseStoresUnsnappedColumn();
    void refreshDuringThumbDragKeepsThumb();
    void positionOutsideRangesIsClamped_data();
    void positionOutsideRangesIsClamped();
    void repaintsOnlyOnChangeAndOnlyItself();
};

void PreviewTest::devicePicture()
{
    const QImage device = DevicePicture();
    QCOMPARE(device.size(), QSize(219, 333));
    // The screen is one light tone over exactly 160 x 160 pixels from (34, 34).
    const QRgb lcd = device.pixel(34, 34);
    QVERIFY(qGray(lcd) > 150);
    // The loop runs one pixel past the screen on each side, 33 to 194 for a screen of 34 to 193.
    // That outer ring must differ from the screen's tone, so a picture with a larger or shifted
    // screen fails as well as one with a gap.
    for (int y = 33; y <= 194; ++y) {
        for (int x = 33; x <= 194; ++x) {
            const bool inside = x >= 34 && x <= 193 && y >= 34 && y <= 193;
            if ((device.pixel(x, y) == lcd) != inside)
                QFAIL(qPrintable(QStringLiteral("screen edge wrong at %1, %2").arg(x).arg(y)));
        }
    }
    // The position lines are written in light green: what lies under them is dark.
    for (const QPoint at : {QPoint(80, 214), QPoint(150, 244)})
        QVERIFY(qGray(device.pixel(at)) < 80);
}

// The window shows the device picture from the pixels the build stored: the PNGs' own, for
// either ratio, and nothing where no such pixels are stored.
void PreviewTest::storedPixelsAreTheDrawnPictures()
{
    for (const double ratio : {1.0, 2.0}) {
        const QImage stored = StoredPixels(QStringLiteral(":/device"), ratio);
        const QImage drawn =
            QImage(PictureFor(QStringLiteral(":/drawn/device"), ratio)).convertToFormat(QImage::Format_RGB32);
        // Checked first, so that a picture that did not load is told as such and not as a
        // difference in format or pixels.
        QVERIFY(!drawn.isNull());
        QCOMPARE(stored.devicePixelRatio(), ratio);
        QCOMPARE(stored.format(), QImage::Format_RGB32);
        QCOMPARE(stored, drawn);
    }
    QVERIFY(StoredPixels(QStringLiteral(":/drawn/device"), 1.0).isNull()); // a PNG, not pixels
}

void PreviewTest::boxLooks()
{
    PreviewFixture f;
    PreviewBox *pic1 = f.panel->pic1();
    QCOMPARE(pic1->toolTip(), previewTip);
    QCOMPARE(pic1->frameShape(), QFrame::NoFrame);
    // With this attribute Qt does not clear the background before a paint, so the box has to cover
    // all its pixels itself, including the strip beyond the picture. drawnPicture checks that
    // strip.
    QVERIFY(pic1->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(pic1->font().bold());
    QCOMPARE(pic1->font().families(), SystemDesignFace().families());
    QCOMPARE(pic1->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(pic1->palette().color(QPalette::WindowText), textColour);
    QVERIFY(pic1->image().isNull()); // nothing drawn before the first refresh

    QCOMPARE(f.pilmem->pixmap().size(), QSize(219, 333));
    QVERIFY(f.pilmem->isHidden());

    QCOMPARE(f.panel->xs()->minimum(), 0);
    // The greatest position keeps the whole symbol on the 160 x 160 screen: 160 - 8 = 152 across
    // and 160 - 13 = 147 down.
    QCOMPARE(f.panel->xs()->maximum(), 152);
    QCOMPARE(f.panel->ys()->minimum(), 0);
    QCOMPARE(f.panel->ys()->maximum(), 147);
    // Without tracking, a bar's value changes when the thumb is let go, not while it moves.
    // thumbReleaseStoresUnsnappedColumn and refreshDuringThumbDragKeepsThumb both rest on this.
    QVERIFY(!f.panel->xs()->hasTracking());
    QVERIFY(!f.panel->ys()->hasTracking());
}

void PreviewTest::drawnPicture_data()
{
    QTest::addColumn<int>("symX");
    QTest::addColumn<int>("symY");
    QTest::addColumn<QString>("xLine");
    QTest::addColumn<QString>("yLine");
    QTest::newRow("16, 18") << 16 << 18 << QStringLiteral("X-Pos: 16 ") << QStringLiteral("Y-Pos: 18 ");
    QTest::newRow("last column and row") << 152 << 147 << QStringLiteral("X-Pos: 152 ")
                                         << QStringLiteral("Y-Pos: 147 ");
    QTest::newRow("no file: 0, 0") << 0 << 0 << QStringLiteral("X-Pos: 0 ") << QStringLiteral("Y-Pos: 0 ");
    // 13 is no multiple of 8, yet the symbol is drawn at column 13 itself: drawing does not snap,
    // only dragging in the picture does.
    QTest::newRow("off the byte grid") << 13 << 5 << QStringLiteral("X-Pos: 13 ") << QStringLiteral("Y-Pos: 5 ");
}

void PreviewTest::drawnPicture()
{
    QFETCH(int, symX);
    QFETCH(int, symY);
    QFETCH(QString, xLine);
    QFETCH(QString, yLine);
    PreviewFixture f;
    f.placeSymbol(qint16(symX), qint16(symY));
    QCOMPARE(f.panel->lastTexts()[0], xLine);
    QCOMPARE(f.panel->lastTexts()[1], yLine);

    // In RGB32 every pixel reads back with full alpha, so it can be compared directly with the
    // qRgb() value used for the grey below.
    const QImage drawn = f.drawn().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.devicePixelRatio(), 1.0);
    QCOMPARE(drawn.size(), QSize(221, 337)); // the whole box
    // The screen begins at (34, 34) in the box, so position 16, 18 covers pixels (50, 52) to (57,
    // 64), and 152, 147 ends at (193, 193), the screen's last pixel.
    const QRect symbol(symX + 34, symY + 34, 8, 13);
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 8; ++col) {
            const QColor want = symbolRows[row][col] == 'G' ? green : black;
            QCOMPARE(QColor(drawn.pixel(symbol.left() + col, symbol.top() + row)), want);
        }
    }

    // Everything else is the device picture, but for the two lines of text below the
    // screen, and the box's grey beyond the picture.
    const QImage device = DevicePicture();
    int xLinePixels = 0;
    int yLinePixels = 0;
    bool textInItsColour = false;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (symbol.contains(x, y))
                continue;
            // The box is 221 x 337 and the picture 219 x 333, which leaves two columns on the
            // right and four rows at the bottom in the box's grey.
            const QRgb want = device.rect().contains(x, y) ? device.pixel(x, y) : qRgb(192, 192, 192);
            if (drawn.pixel(x, y) == want)
                continue;
            // A changed pixel is allowed only where the text goes. There is no limit on the right,
            // since the width of the glyphs depends on the font.
            if (x < textLeft || y < textTop || y >= textBottom)
                QFAIL(qPrintable(QStringLiteral("stray pixel at %1, %2").arg(x).arg(y)));
            // Row 230 divides the two lines: 210 to 229 count for X-Pos, 230 to 259 for Y-Pos.
            ++(y < 230 ? xLinePixels : yLinePixels);
            // One pixel in the pure colour is enough, because smoothed glyph edges are blends of
            // the text colour and the picture.
            textInItsColour = textInItsColour || QColor(drawn.pixel(x, y)) == textColour;
        }
    }
    QVERIFY(xLinePixels > 20);
    QVERIFY(yLinePixels > 20);
    QVERIFY(textInItsColour);
}

// The rows pin down how a point becomes a position. Across, 4 is taken off and the rest goes down
// to a multiple of 8: 20 gives 16, 11 gives 0, 12 gives 8. Down, the point is rounded, a half
// going to the even number, and 12 is taken off: 30 gives 18, 13.5 gives 14 and then 2. Both
// results are then held to the bars' ranges, so 163 gives 152 and -4 gives 0.
void PreviewTest::dragPoint_data()
{
    // Points relative to the handheld's screen; the symbol starts at (80, 70), so every
    // row moves at least one bar. Relative x 88 keeps x at 80.
    QTest::addColumn<qreal>("relX");
    QTest::addColumn<qreal>("relY");
    QTest::addColumn<int>("xs");
    QTest::addColumn<int>("ys");
    QTest::newRow("pic1 54, 64") << 20.0 << 30.0 << 16 << 18;
    QTest::newRow("x 3") << 3.0 << 50.0 << 0 << 38;
    QTest::newRow("x 4, a half going up") << 4.0 << 50.0 << 0 << 38;
    QTest::newRow("x 11") << 11.0 << 50.0 << 0 << 38;
    QTest::newRow("x 12, a half going up") << 12.0 << 50.0 << 8 << 38;
    QTest::newRow("x 163") << 163.0 << 50.0 << 152 << 38;
    QTest::newRow("x beyond the screen") << 400.0 << 50.0 << 152 << 38;
    QTest::newRow("x -4") << -4.0 << 50.0 << 0 << 38;
    QTest::newRow("y 11") << 88.0 << 11.0 << 80 << 0;
    QTest::newRow("y 12") << 88.0 << 12.0 << 80 << 0;
    QTest::newRow("y 13") << 88.0 << 13.0 << 80 << 1;
    QTest::newRow("y 159") << 88.0 << 159.0 << 80 << 147;
    QTest::newRow("y beyond the screen") << 88.0 << 300.0 << 80 << 147;
    QTest::newRow("y 12.5 rounds to even 12") << 88.0 << 12.5 << 80 << 0;
    QTest::newRow("y 13.5 rounds to even 14") << 88.0 << 13.5 << 80 << 2;
    // This point is (29, 29) in the box, on the case beside the screen; the next row's is (-26,
    // -26), outside the box altogether.
    QTest::newRow("negative relative point") << -5.0 << -5.0 << 0 << 0;
    QTest::newRow("left of and above the box") << -60.0 << -60.0 << 0 << 0;
}

void PreviewTest::dragPoint()
{
    QFETCH(qreal, relX);
    QFETCH(qreal, relY);
    QFETCH(int, xs);
    QFETCH(int, ys);
    PreviewFixture f;
    f.placeSymbol(80, 70);
    const int before = f.panel->drawCount();

    // Adding 34 turns a point on the screen into one in the box. The event is sent through the
    // fixture because QTest::mousePress takes whole pixels only, and the rows with 12.5 and 13.5
    // need the fraction.
    f.send(QEvent::MouseButtonPress, QPointF(relX + 34, relY + 34), Qt::LeftButton);
    QCOMPARE(f.panel->xs()->value(), xs);
    QCOMPARE(f.panel->ys()->value(), ys);
    QCOMPARE(f.settings.symX, xs);
    QCOMPARE(f.settings.symY, ys);
    // One redraw for each bar that moved, none for one that stayed.
    QCOMPARE(f.panel->drawCount() - before, int(xs != 80) + int(ys != 70));
    QCOMPARE(f.panel->lastTexts()[0], QStringLiteral("X-Pos: %1 ").arg(xs));
}

// The point (54, 64) is 20, 30 on the screen and so stands for 16, 18, where the symbol already
// is. Neither bar changes its value, and nothing is drawn.
void PreviewTest::pressOnCurrentPositionRedrawsNothing()
{
    PreviewFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.placeSymbol(16, 18);
    const int before = f.panel->drawCount();

    QTest::mousePress(f.panel->pic1(), Qt::LeftButton, {}, QPoint(54, 64));
    QTest::mouseRelease(f.panel->pic1(), Qt::LeftButton, {}, QPoint(54, 64));
    QCOMPARE(f.panel->drawCount(), before);
    QCOMPARE(f.settings.symX, 16);
    QCOMPARE(f.settings.symY, 18);
}

void PreviewTest::dragFollowsOnlyWhileHeld()
{
    PreviewFixture f;
    f.refresh();
    // With the button held this point would give 56, 54, so a position still at 0, 0 shows that
    // the move was ignored.
    f.send(QEvent::MouseMove, QPointF(100, 100), Qt::NoButton); // no button yet
    QCOMPARE(f.settings.symX, 0);
    QCOMPARE(f.settings.symY, 0);

    f.send(QEvent::MouseButtonPress, QPointF(54, 64), Qt::LeftButton);
    f.send(QEvent::MouseMove, QPointF(70, 100), Qt::LeftButton); // relative 36, 66
    QCOMPARE(f.settings.symX, 32);
    QCOMPARE(f.settings.symY, 54);

    f.send(QEvent::MouseButtonRelease, QPointF(70, 100), Qt::NoButton);
    const int before = f.panel->drawCount();
    // Followed, these two moves would give 80, 104 and then 0, 0. The draw count is compared as
    // well, so a move that was followed and then undone would also be noticed.
    f.send(QEvent::MouseMove, QPointF(120, 150), Qt::NoButton);
    f.send(QEvent::MouseMove, QPointF(30, 40), Qt::NoButton);
    QCOMPARE(f.settings.symX, 32);
    QCOMPARE(f.settings.symY, 54);
    QCOMPARE(f.panel->drawCount(), before);
}

void PreviewTest::dragIsCapturedOutsideTheBox()
{
    // Through the platform window, as real input arrives: the box keeps the mouse while
    // the button is held, and the release outside it ends the drag.
    PreviewFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.refresh();
    // A widget has a window handle only once its native window exists, so this has to come after
    // show().
    QWindow *window = f.window.windowHandle();
    // Events sent to the QWindow are in the window's coordinates; the box's corner is added to
    // points meant for the box.
    const QPoint box = f.panel->pic1()->mapTo(&f.window, QPoint(0, 0));
    const QPoint outside(540, 370); // right of and below the box

    QTest::mousePress(window, Qt::LeftButton, {}, box + QPoint(54, 64));
    QCOMPARE(f.settings.symX, 16);
    QTest::mouseMove(window, outside);
    QCOMPARE(f.settings.symX, 152);
    QCOMPARE(f.settings.symY, 147);
    QTest::mouseMove(window, box + QPoint(54, 64));
    QCOMPARE(f.settings.symX, 16);
    QCOMPARE(f.settings.symY, 18);
    QTest::mouseMove(window, outside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
    // This point would give 56, 54 if the box still held the mouse. It lies inside the box, so
    // staying at 152, 147 is due to the release and not to the place.
    QTest::mouseMove(window, box + QPoint(100, 100));
    QCOMPARE(f.settings.symX, 152);
    QCOMPARE(f.settings.symY, 147);
}

// The horizontal bar moves by 8, one screen byte, for arrow and trough alike; the vertical one by
// 1 for an arrow and 10 for the trough. Steps add to the value as it is, so 13 goes to 21 and not
// to 16, and the range cuts off the rest: 140 + 10 stops at 147.
void PreviewTest::barSteps_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("expected");
    using A = QAbstractSlider::SliderAction;
    QTest::newRow("xs right arrow") << true << 0 << int(A::SliderSingleStepAdd) << 8;
    QTest::newRow("xs trough right") << true << 0 << int(A::SliderPageStepAdd) << 8;
    QTest::newRow("xs left arrow") << true << 16 << int(A::SliderSingleStepSub) << 8;
    QTest::newRow("xs trough left") << true << 16 << int(A::SliderPageStepSub) << 8;
    QTest::newRow("xs right arrow at the end") << true << 152 << int(A::SliderSingleStepAdd) << 152;
    QTest::newRow("xs right arrow off the grid") << true << 13 << int(A::SliderSingleStepAdd) << 21;
    QTest::newRow("ys down arrow") << false << 0 << int(A::SliderSingleStepAdd) << 1;
    QTest::newRow("ys trough down") << false << 0 << int(A::SliderPageStepAdd) << 10;
    QTest::newRow("ys trough down near the end") << false << 140 << int(A::SliderPageStepAdd) << 147;
    QTest::newRow("ys up arrow at the top") << false << 0 << int(A::SliderSingleStepSub) << 0;
}

void PreviewTest::barSteps()
{
    QFETCH(bool, horizontal);
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, expected);
    PreviewFixture f;
    f.placeSymbol(horizontal ? qint16(start) : 0, horizontal ? 0 : qint16(start));
    const int before = f.panel->drawCount();

    QScrollBar *bar = horizontal ? f.panel->xs() : f.panel->ys();
    // triggerAction takes the path of a click on the arrow or trough, with no need to know where
    // the style draws them.
    bar->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(horizontal ? f.settings.symX : f.settings.symY, expected);
    // A step that the end of the range swallows, such as 152 to 152, must not redraw.
    QCOMPARE(f.panel->drawCount() - before, int(expected != start));
    const QString line = horizontal ? QStringLiteral("X-Pos: %1 ") : QStringLiteral("Y-Pos: %1 ");
    QCOMPARE(f.panel->lastTexts()[horizontal ? 0 : 1], line.arg(expected));
}

void PreviewTest::thumbReleaseStoresUnsnappedColumn()
{
    PreviewFixture f;
    f.placeSymbol(0, 18);
    QScrollBar *xs = f.panel->xs();
    // Stands for a user holding the thumb: while the slider is down, setSliderPosition moves the
    // thumb and leaves the value alone. setSliderDown(false) then makes the last position, 13, the
    // value.
    xs->setSliderDown(true);
    xs->setSliderPosition(40);
    xs->setSliderPosition(13);
    QCOMPARE(f.settings.symX, 0); // nothing changes while the thumb is dragged
    xs->setSliderDown(false);

    QCOMPARE(f.settings.symX, 13);
    QCOMPARE(f.panel->lastTexts()[0], QStringLiteral("X-Pos: 13 "));
    // The symbol's top row is green throughout, so its first pixel lies at column 34 + 13 and the
    // one before it must still be the picture's.
    QCOMPARE(QColor(f.drawn().pixel(34 + 13, 34 + 18)), green);
    QVERIFY(QColor(f.drawn().pixel(34 + 12, 34 + 18)) != green);

    // The hack addresses screen bytes, so the patch stores the byte's first column, 8.
    HackImage image;
    image.lastIndex = 299;
    // The operand bytes start four bytes before each of the two places set below, 96 for 100 and
    // 196 for 200. ScanHackImage is not given the places, so it has only the image to go by.
    for (const Index at : {96, 196})
        for (std::size_t k = 0; k < positionOperand.size(); ++k)
            image.hackData[std::size_t(at) + k] = positionOperand[k];
    FieldPlaces places;
    places.posPos1 = 100;
    places.posPos2 = 200;
    const EncodeReport report = EncodePatch(image, f.settings, HackKind::Version1x, places);
    QVERIFY(report.positionWritten);
    // Scanning starts from default settings, not from f.settings, so the 8 and 18 found below come
    // out of the image. Column 13 lies in byte 1, which begins at column 8; rows are not rounded.
    const ScanResult decoded = ScanHackImage(image, PatchSettings{});
    QCOMPARE(decoded.settings.symX, 8);
    QCOMPARE(decoded.settings.symY, 18);
}

void PreviewTest::refreshDuringThumbDragKeepsThumb()
{
    // The window refreshes on every repaint, also while the user drags a thumb.
    PreviewFixture f;
    f.placeSymbol(16, 18);
    QScrollBar *xs = f.panel->xs();
    xs->setSliderDown(true);
    xs->setSliderPosition(100);
    const int before = f.panel->drawCount();
    // The bar's value is still 16 here. Setting that value again would pull the thumb back from
    // 100 to 16, since QAbstractSlider::setValue also resets the slider position.
    f.panel->pushPosition();
    QCOMPARE(xs->sliderPosition(), 100);
    QCOMPARE(f.panel->drawCount(), before);
    xs->setSliderDown(false);
    QCOMPARE(f.settings.symX, 100);
}

// In the last two rows the clamped position equals what the bar already holds: 400 becomes 147
// with the bar at 147, and -8 becomes 0 with the bar at 0. The bar then signals no change, so the
// setting has to be corrected without relying on that signal.
void PreviewTest::positionOutsideRangesIsClamped_data()
{
    QTest::addColumn<int>("barX");
    QTest::addColumn<int>("barY");
    QTest::addColumn<int>("symX");
    QTest::addColumn<int>("symY");
    QTest::addColumn<int>("wantX");
    QTest::addColumn<int>("wantY");
    QTest::newRow("right of the screen") << 0 << 0 << 200 << 20 << 152 << 20;
    QTest::newRow("above the screen") << 0 << 0 << 16 << -5 << 16 << 0;
    QTest::newRow("below the screen, bar already at the bottom") << 0 << 147 << 0 << 400 << 0 << 147;
    QTest::newRow("left of the screen, bar already at 0") << 0 << 30 << -8 << 30 << 0 << 30;
}

void PreviewTest::positionOutsideRangesIsClamped()
{
    QFETCH(int, barX);
    QFETCH(int, barY);
    QFETCH(int, symX);
    QFETCH(int, symY);
    QFETCH(int, wantX);
    QFETCH(int, wantY);
    PreviewFixture f;
    // Sets the bars to a valid position first; the settings are then overwritten directly, so that
    // bars and settings disagree until refresh().
    f.placeSymbol(qint16(barX), qint16(barY));
    f.settings.symX = qint16(symX); // as a damaged file decodes
    f.settings.symY = qint16(symY);
    f.refresh();
    QCOMPARE(f.settings.symX, wantX);
    QCOMPARE(f.settings.symY, wantY);
    QCOMPARE(f.panel->xs()->value(), wantX);
    QCOMPARE(f.panel->ys()->value(), wantY);
    QCOMPARE(f.panel->lastTexts()[1], QStringLiteral("Y-Pos: %1 ").arg(wantY));
}

void PreviewTest::repaintsOnlyOnChangeAndOnlyItself()
{
    // A repaint of the window refreshes the controls, and the refresh redraws the
    // preview: drawing it must not repaint the window again.
    PreviewFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    f.placeSymbol(16, 18);
    // Paints still pending from showing the window and placing the symbol are delivered before the
    // counters are installed, or they would be counted.
    QCoreApplication::processEvents();
    PaintCounter boxPaints;
    PaintCounter windowPaints;
    f.panel->pic1()->installEventFilter(&boxPaints);
    f.window.installEventFilter(&windowPaints);

    f.refresh(); // same position: same picture
    QCoreApplication::processEvents();
    QCOMPARE(boxPaints.paints, 0);

    // The point is 46, 86 on the screen and gives 40, 74, so both bars move away from 16, 18 and
    // the picture changes.
    f.send(QEvent::MouseButtonPress, QPointF(80, 120), Qt::LeftButton);
    f.send(QEvent::MouseButtonRelease, QPointF(80, 120), Qt::NoButton);
    // update() only queues a paint, so the counts mean something only after the events have been
    // processed.
    QCoreApplication::processEvents();
    // Not an exact number, since Qt may merge several updates into one paint.
    QVERIFY(boxPaints.paints > 0);
    QCOMPARE(windowPaints.paints, 0);
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
