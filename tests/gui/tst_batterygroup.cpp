// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Alkaline and NiCad frames: scroll bars, labels and check boxes driven as a user
// drives them, always checked together with the PatchSettings they store into.

#include "batterygroup.h"
#include "designfont.h"
#include "guitest.h"
#include "mainwindow.h"
#include "numbertext.h"
#include "prcbuilder.h"
#include "windowwords.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Starts from a default PatchSettings and lets ApplyPreset write the preset over it. The result is
// an independent copy, so tests use it both as a starting state and as the expected state to
// compare with.
PatchSettings presetSettings(int index)
{
    PatchSettings settings;
    ApplyPreset(settings, index);
    return settings;
}

// Both frames on a plain parent, sharing settings that start as preset 0.
struct Board {
    // Member order matters here. Both frames are built from settings and window, so those two must
    // exist first. Destruction runs the other way, so the frames leave their parent before the
    // window goes; otherwise the window would delete children that are members of this struct.
    PatchSettings settings = presetSettings(0);
    QWidget window;
    BatteryGroup alk;
    BatteryGroup nic;

    explicit Board(Twips twips = {})
        : alk(Battery::Alkaline, settings, twips, &window), nic(Battery::NiCad, settings, twips, &window)
    {
        window.resize(900, 400);
        // Widths are in twips. The second frame starts at 4400, past the first one's right edge at
        // 4335, so neither covers the other when a test shows the window and clicks in it.
        alk.setGeometry(twips.rect(0, 0, 4335, 2715));
        nic.setGeometry(twips.rect(4400, 0, 4335, 2715));
    }

    // Returns a reference to the member, so a test table can name a battery type and the test
    // still drives the very frame that stores into settings.
    BatteryGroup &group(Battery battery) { return battery == Battery::Alkaline ? alk : nic; }

    // The window's refresh: minimum before maximum, the levels alternating between the
    // battery types, then the flags and the bar labels.
    void refresh()
    {
        PushBarValues(alk, nic);
        alk.pushOnce();
        alk.pushHide();
        nic.pushOnce();
        nic.pushHide();
        // The bar values are worked out after the push, because the push may first bring a
        // calibration value into range. A stored maximum of 400 becomes 350, and the eight bars
        // must be spread up to 350.
        alk.computeBars();
        nic.computeBars();
    }
};

// This accessor and those below map a battery type to its field and return a reference, so one
// table-driven test can both set up and check either type. They work on any PatchSettings,
// including the expected copies the tests build.
qint16 &maxOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkMax : s.nicMax;
}
qint16 &minOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkMin : s.nicMin;
}
std::array<qint16, 3> &levelsOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkLevel : s.nicLevel;
}
std::array<qint16, 8> &barsOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkBar : s.nicBar;
}
qint16 &hideOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkHide : s.nicHide;
}
qint16 &onceOf(PatchSettings &s, Battery b)
{
    return b == Battery::Alkaline ? s.alkOnce : s.nicOnce;
}
// Picks the frame that was not touched, for checking that a change in one battery type leaves the
// other alone.
Battery other(Battery b)
{
    return b == Battery::Alkaline ? Battery::NiCad : Battery::Alkaline;
}

// What the user does to a scroll bar.
enum class Move { Drag, StepUp, StepDown, PageUp, PageDown };

// A drag changes only the thumb; the value follows when the thumb is let go.
void drag(QScrollBar *bar, int value)
{
    // The slider must be held down first. The bars have tracking off, so moving the position
    // leaves value() as it was, and letting go makes Qt take the position over as the value. If
    // the position ends where the value already is, no valueChanged follows.
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
}

// Only a drag uses value. The step and page moves go from the bar's current value by its single
// step or page step, so their table rows pass 0. Qt bounds each result to the bar's range, so a
// step at an end changes nothing.
void apply(QScrollBar *bar, Move move, int value)
{
    switch (move) {
    case Move::Drag:
        drag(bar, value);
        break;
    case Move::StepUp:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Move::StepDown:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Move::PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Move::PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    }
}

// Texts come highest level first, the same order as the settings array and the bars, so the three
// lists can be compared index by index.
QStringList levelTexts(const BatteryGroup &group)
{
    return {group.levelLabel(0)->text(), group.levelLabel(1)->text(), group.levelLabel(2)->text()};
}

QList<int> levelBarValues(const BatteryGroup &group)
{
    return {group.levelBar(0)->value(), group.levelBar(1)->value(), group.levelBar(2)->value()};
}

// Widens the stored qint16 values to the int list that levelBarValues returns, so QCOMPARE gets
// two operands of the same type.
QList<int> asList(const std::array<qint16, 3> &values)
{
    return {values[0], values[1], values[2]};
}

} // namespace

// Test tables store their cells as meta types, so a column of Battery or Move needs this
// declaration. It specialises a Qt template and therefore has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Battery)
Q_DECLARE_METATYPE(Move)

class TestBatteryGroup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one. One
    // test switches the default locale to German; left in place, later tests would get "2,1 V"
    // where they expect "2.1 V".
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
    // Renaming one of the two without the other breaks the pairing, and QFETCH then finds no data.
    void barsBeforeFirstRefresh_data();
    void barsBeforeFirstRefresh();
    void controlsBeforeFirstRefresh();
    void mouseAndKeysMoveTowardsTheClick_data();
    void mouseAndKeysMoveTowardsTheClick();
    void dragStoresOnlyWhenReleased();
    void calibration_data();
    void calibration();
    void levels_data();
    void levels();
    void checkBoxes_data();
    void checkBoxes();
    void presetAfterPreset_data();
    void presetAfterPreset();
    void repaintKeepsUserChangeAndPaintsNothing();
    void firstRefreshLabelsBarsItLeavesAlone();
    void labelsUseLocaleSeparator();
    void damagedValuesComeIntoRange_data();
    void damagedValuesComeIntoRange();
    void damagedFileIsShownAndKeptInRange();
    void places_data();
    void places();
    void barLabelsColouredAgain();
    void checkBoxCaptionsShowWhole();
};

// The ranges leave room for the spacing the frames enforce. Level bars are offset by 5, so level 1
// at its lowest, 160, still allows 155 and 150 below it. A maximum of 150 needs a minimum of 143,
// and a minimum of 300 needs a maximum of 307, both within their bars. The NiCad level bars all
// start at 160, so their spacing only comes with the first refresh.
void TestBatteryGroup::barsBeforeFirstRefresh_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("smallStep");
    QTest::addColumn<int>("largeStep");
    QTest::addColumn<int>("start");
    QTest::newRow("vasmax") << "vasmax" << 150 << 350 << 1 << 10 << 200;
    QTest::newRow("vcsmax") << "vcsmax" << 150 << 350 << 1 << 10 << 200;
    QTest::newRow("vasmin") << "vasmin" << 140 << 300 << 1 << 10 << 150;
    QTest::newRow("vcsmin") << "vcsmin" << 140 << 300 << 1 << 10 << 150;
    QTest::newRow("alkws0") << "alkws0" << 160 << 250 << 5 << 10 << 160;
    QTest::newRow("nicws0") << "nicws0" << 160 << 250 << 5 << 10 << 160;
    QTest::newRow("alkws1") << "alkws1" << 155 << 245 << 5 << 10 << 155;
    QTest::newRow("nicws1") << "nicws1" << 155 << 245 << 5 << 10 << 160;
    QTest::newRow("alkws2") << "alkws2" << 150 << 240 << 5 << 10 << 150;
    QTest::newRow("nicws2") << "nicws2" << 150 << 240 << 5 << 10 << 160;
}

void TestBatteryGroup::barsBeforeFirstRefresh()
{
    QFETCH(QString, name);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, smallStep);
    QFETCH(int, largeStep);
    QFETCH(int, start);
    Board board;
    // The lookup goes by object name across both frames, so the names in the table are part of
    // what is tested.
    auto *bar = board.window.findChild<QScrollBar *>(name);
    QVERIFY(bar);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QCOMPARE(bar->minimum(), low);
    QCOMPARE(bar->maximum(), high);
    QCOMPARE(bar->singleStep(), smallStep);
    QCOMPARE(bar->pageStep(), largeStep);
    QCOMPARE(bar->value(), start);
    QVERIFY(bar->invertedAppearance()); // the top shows the highest value
    // With tracking off, a drag reaches the settings once, on release, and not at each position
    // the thumb passes.
    QVERIFY(!bar->hasTracking());
}

void TestBatteryGroup::controlsBeforeFirstRefresh()
{
    Board board;
    // Building the frames must not store the controls' start values.
    QCOMPARE(board.settings, presetSettings(0));
    for (Battery battery : {Battery::Alkaline, Battery::NiCad}) {
        BatteryGroup &group = board.group(battery);
        // The start texts have two decimals, while a refresh writes "2.1 V". The two forms show
        // whether a label still holds its start text.
        QCOMPARE(levelTexts(group), QStringList({"2.10 V", "1.90 V", "1.80 V"}));
        QVERIFY(!group.hideBox()->isChecked());
        QVERIFY(!group.onceBox()->isChecked());
    }
}

// The rows starting at 150 and 350 sit at the ends of the bar on purpose: they leave the whole
// trough on one side of the thumb for the click, and they also switch on the thumb position
// checks. Arrows and keys move by 1, pages by 10.
void TestBatteryGroup::mouseAndKeysMoveTowardsTheClick_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("expected");
    QTest::newRow("top arrow raises") << 200 << "top arrow" << 201;
    QTest::newRow("bottom arrow lowers") << 200 << "bottom arrow" << 199;
    QTest::newRow("trough above the thumb raises a page") << 150 << "above thumb" << 160;
    QTest::newRow("trough below the thumb lowers a page") << 350 << "below thumb" << 340;
    QTest::newRow("key up raises") << 200 << "key up" << 201;
    QTest::newRow("key down lowers") << 200 << "key down" << 199;
    QTest::newRow("page up raises a page") << 200 << "key page up" << 210;
}

void TestBatteryGroup::mouseAndKeysMoveTowardsTheClick()
{
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, expected);
    Board board;
    // The two values must stay 7 apart, and 143 + 7 is 150, the lowest value the maximum bar
    // offers. With the preset's 210, moving the maximum to 150 would push the minimum as well.
    board.settings.alkMin = 143; // leaves the maximum free over its whole range
    board.refresh();
    board.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.window));
    QScrollBar *bar = board.alk.maxBar();
    bar->setValue(start);

    // The rectangles are taken after setValue, since the thumb's place depends on the value.
    // SubLine is the upper arrow, and on these inverted bars it raises the value: a click at 200
    // gives 201.
    const QRect top = partOf(bar, QStyle::SC_ScrollBarSubLine);
    const QRect bottom = partOf(bar, QStyle::SC_ScrollBarAddLine);
    const QRect thumb = partOf(bar, QStyle::SC_ScrollBarSlider);
    // QRect::bottom() is the last row inside the rectangle, so a thumb that touches the arrow
    // begins one row further down.
    if (start == bar->maximum()) // the highest value sits at the top
        QCOMPARE(thumb.top(), top.bottom() + 1);
    if (start == bar->minimum()) // the lowest at the bottom
        QCOMPARE(thumb.bottom(), bottom.top() - 1);
    // Trough clicks go to the middle of the bar's width and halfway between an arrow and the
    // thumb, so they hit neither, whatever sizes the style gives those parts.
    const int x = bar->width() / 2;
    if (input == "top arrow")
        QTest::mouseClick(bar, Qt::LeftButton, {}, top.center());
    else if (input == "bottom arrow")
        QTest::mouseClick(bar, Qt::LeftButton, {}, bottom.center());
    else if (input == "above thumb")
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, (top.bottom() + thumb.top()) / 2));
    else if (input == "below thumb")
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, (thumb.bottom() + bottom.top()) / 2));
    else if (input == "key up")
        QTest::keyClick(bar, Qt::Key_Up);
    else if (input == "key down")
        QTest::keyClick(bar, Qt::Key_Down);
    else if (input == "key page up")
        QTest::keyClick(bar, Qt::Key_PageUp);
    // Both sides are checked: the bar could move without its value reaching the settings.
    QCOMPARE(bar->value(), expected);
    QCOMPARE(board.settings.alkMax, expected);
}

// While the thumb is held at 180, the value, the settings and the labels all stay at 210, 190 and
// 180. Release stores 180 and pushes the lower levels down to keep steps of 5: 180 - 5 = 175, then
// 175 - 5 = 170.
void TestBatteryGroup::dragStoresOnlyWhenReleased()
{
    Board board;
    board.refresh();
    QScrollBar *bar = board.alk.levelBar(0);
    bar->setSliderDown(true);
    bar->setSliderPosition(180);
    QCOMPARE(bar->value(), 210);
    QCOMPARE(asList(board.settings.alkLevel), QList<int>({210, 190, 180}));
    QCOMPARE(levelTexts(board.alk), QStringList({"2.1 V", "1.9 V", "1.8 V"}));
    bar->setSliderDown(false);
    QCOMPARE(asList(board.settings.alkLevel), QList<int>({180, 175, 170}));
    QCOMPARE(levelTexts(board.alk), QStringList({"1.8 V", "1.75 V", "1.7 V"}));
}

// The maximum must stay at least 7 above the minimum, and the bar the user moves wins while the
// other gives way. Rows cover a gap of exactly 7, which is kept, and moves that would break it:
// from 200 and 207, an arrow down on the maximum gives 206 and takes the minimum to 199; a page up
// on the minimum gives 210 and takes the maximum to 217.
void TestBatteryGroup::calibration_data()
{
    QTest::addColumn<Battery>("battery");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("moveMax");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");
    QTest::addColumn<QString>("topText");
    QTest::addColumn<QString>("bottomText");
    const auto alk = Battery::Alkaline;
    const auto nic = Battery::NiCad;
    QTest::newRow("alk max to its lowest pushes min to 143")
        << alk << 210 << 280 << true << Move::Drag << 150 << 143 << 150 << "1.5"
        << "1.43";
    QTest::newRow("alk min to its highest pushes max to 307")
        << alk << 210 << 280 << false << Move::Drag << 300 << 300 << 307 << "3.07"
        << "3";
    QTest::newRow("nic max exactly 7 above min is kept")
        << nic << 143 << 200 << true << Move::Drag << 150 << 143 << 150 << "1.5"
        << "1.43";
    QTest::newRow("nic min exactly 7 below max is kept")
        << nic << 210 << 245 << false << Move::Drag << 238 << 238 << 245 << "2.45"
        << "2.38";
    QTest::newRow("alk max arrow down at the gap takes min along")
        << alk << 200 << 207 << true << Move::StepDown << 0 << 199 << 206 << "2.06"
        << "1.99";
    QTest::newRow("nic min page up past max takes max along")
        << nic << 200 << 207 << false << Move::PageUp << 0 << 210 << 217 << "2.17"
        << "2.1";
    QTest::newRow("alk max arrow up leaves min")
        << alk << 210 << 280 << true << Move::StepUp << 0 << 210 << 281 << "2.81"
        << "2.1";
    QTest::newRow("nic min page down leaves max")
        << nic << 210 << 245 << false << Move::PageDown << 0 << 200 << 245 << "2.45"
        << "2";
    QTest::newRow("alk widest span") << alk << 140 << 280 << true << Move::Drag << 350 << 140 << 350 << "3.5"
                                     << "1.4";
}

void TestBatteryGroup::calibration()
{
    QFETCH(Battery, battery);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, moveMax);
    QFETCH(Move, move);
    QFETCH(int, value);
    QFETCH(int, expectedMin);
    QFETCH(int, expectedMax);
    QFETCH(QString, topText);
    QFETCH(QString, bottomText);
    Board board;
    // The values go into the settings directly and reach the bars through the refresh, so the
    // start state does not depend on the bar moves under test.
    minOf(board.settings, battery) = qint16(min);
    maxOf(board.settings, battery) = qint16(max);
    board.refresh();
    // The copy is taken after the refresh because the refresh itself writes the worked-out bar
    // values into the settings. Taken earlier, it would differ in those as well as in what the
    // move changed.
    const PatchSettings before = board.settings;
    BatteryGroup &group = board.group(battery);

    apply(moveMax ? group.maxBar() : group.minBar(), move, value);

    QCOMPARE(group.minBar()->value(), expectedMin);
    QCOMPARE(group.maxBar()->value(), expectedMax);
    QCOMPARE(minOf(board.settings, battery), expectedMin);
    QCOMPARE(maxOf(board.settings, battery), expectedMax);
    QCOMPARE(barsOf(board.settings, battery), ComputeBars(qint16(expectedMin), qint16(expectedMax)));
    // Labels run from the top down, so label 0 shows the maximum and label 7 the minimum. The
    // stored bar array runs the other way, with the maximum at index 7.
    QCOMPARE(group.barLabel(0)->text(), topText);
    QCOMPARE(group.barLabel(7)->text(), bottomText);

    // Nothing else moved: the levels, the flags and the other battery type.
    PatchSettings expected = before;
    minOf(expected, battery) = qint16(expectedMin);
    maxOf(expected, battery) = qint16(expectedMax);
    // The bar values are copied from the result, so the whole-struct comparison below says nothing
    // about them; the comparison with ComputeBars above has already covered them.
    barsOf(expected, battery) = barsOf(board.settings, battery);
    QCOMPARE(board.settings, expected);
    const BatteryGroup &otherGroup = board.group(other(battery));
    QCOMPARE(otherGroup.maxBar()->value(), maxOf(board.settings, other(battery)));
    // The other frame keeps preset 0's minimum of 210, and its lowest label shows that as "2.1".
    QCOMPARE(otherGroup.barLabel(7)->text(), "2.1");
}

// Neighbouring levels must stay at least 5 apart. The moved level keeps its value and pushes the
// others only as far as needed, in a chain if necessary: level 3 raised to 213 lifts level 2 to
// 218 and level 1 to 223. Bars step by 5, but a drag can stop at any whole value.
void TestBatteryGroup::levels_data()
{
    QTest::addColumn<Battery>("battery");
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QStringList>("texts");
    const auto alk = Battery::Alkaline;
    const auto nic = Battery::NiCad;
    const QList<int> os2{210, 190, 180};
    QTest::newRow("alk level 1 down to 180 pushes 2 and 3")
        << alk << os2 << 0 << Move::Drag << 180 << QList<int>{180, 175, 170} << QStringList{"1.8 V", "1.75 V", "1.7 V"};
    QTest::newRow("nic level 1 to its lowest")
        << nic << os2 << 0 << Move::Drag << 160 << QList<int>{160, 155, 150} << QStringList{"1.6 V", "1.55 V", "1.5 V"};
    QTest::newRow("alk level 3 to its highest pushes 2 and 1")
        << alk << os2 << 2 << Move::Drag << 240 << QList<int>{250, 245, 240} << QStringList{"2.5 V", "2.45 V", "2.4 V"};
    // With 212 on level 1, level 2 may be at most 207 and drops from 210, while 200 is already low
    // enough and stays. Labels round to the nearest 0.05 V, so 212 reads "2.1 V" and 207 reads
    // "2.05 V", while bars and settings keep the exact values.
    QTest::newRow("nic level 1 dragged to 212 over 210: label rounds, value kept")
        << nic << QList<int>{220, 210, 200} << 0 << Move::Drag << 212 << QList<int>{212, 207, 200}
        << QStringList{"2.1 V", "2.05 V", "2 V"};
    QTest::newRow("alk level 2 arrow up into level 1 raises it")
        << alk << QList<int>{210, 205, 180} << 1 << Move::StepUp << 0 << QList<int>{215, 210, 180}
        << QStringList{"2.15 V", "2.1 V", "1.8 V"};
    // A page is 10, so 190 goes to 180. Level 3 at 185 is then too high and falls to 175.
    QTest::newRow("nic level 2 page down into level 3 lowers it")
        << nic << QList<int>{210, 190, 185} << 1 << Move::PageDown << 0 << QList<int>{210, 180, 175}
        << QStringList{"2.1 V", "1.8 V", "1.75 V"};
    QTest::newRow("alk level 3 dragged up moves both above it")
        << alk << os2 << 2 << Move::Drag << 213 << QList<int>{223, 218, 213}
        << QStringList{"2.25 V", "2.2 V", "2.15 V"};
    QTest::newRow("alk level 2 inside its room leaves the others")
        << alk << os2 << 1 << Move::Drag << 200 << QList<int>{210, 200, 180} << QStringList{"2.1 V", "2 V", "1.8 V"};
    QTest::newRow("nic level 1 arrow up leaves the others")
        << nic << os2 << 0 << Move::StepUp << 0 << QList<int>{215, 190, 180} << QStringList{"2.15 V", "1.9 V", "1.8 V"};
    // The bar already stands at its minimum of 150, so the arrow leaves the value alone and no
    // push starts.
    QTest::newRow("nic level 3 arrow down at its lowest stays")
        << nic << QList<int>{160, 155, 150} << 2 << Move::StepDown << 0 << QList<int>{160, 155, 150}
        << QStringList{"1.6 V", "1.55 V", "1.5 V"};
}

void TestBatteryGroup::levels()
{
    QFETCH(Battery, battery);
    QFETCH(QList<int>, start);
    QFETCH(int, index);
    QFETCH(Move, move);
    QFETCH(int, value);
    QFETCH(QList<int>, expected);
    QFETCH(QStringList, texts);
    Board board;
    for (int i = 0; i < 3; ++i)
        levelsOf(board.settings, battery)[i] = qint16(start[i]);
    board.refresh();
    PatchSettings before = board.settings;
    BatteryGroup &group = board.group(battery);

    apply(group.levelBar(index), move, value);

    QCOMPARE(levelBarValues(group), expected);
    QCOMPARE(levelBarValues(group), expected);
    QCOMPARE(asList(levelsOf(board.settings, battery)), expected);
    QCOMPARE(levelTexts(group), texts);
    // Puts the old levels of this battery type back into a copy of the result. If the copy then
    // equals the state before the move, the levels are the only thing the move changed.
    PatchSettings unchanged = board.settings;
    levelsOf(unchanged, battery) = levelsOf(before, battery);
    QCOMPARE(unchanged, before);
    QCOMPARE(levelTexts(board.group(other(battery))), QStringList({"2.1 V", "1.9 V", "1.8 V"}));
}

// Each row is named after the box's object name. The second column picks between the hide box and
// the once box of that frame.
void TestBatteryGroup::checkBoxes_data()
{
    QTest::addColumn<Battery>("battery");
    QTest::addColumn<bool>("hideBox");
    QTest::newRow("ablank") << Battery::Alkaline << true;
    QTest::newRow("aonce") << Battery::Alkaline << false;
    QTest::newRow("nblank") << Battery::NiCad << true;
    QTest::newRow("nonce") << Battery::NiCad << false;
}

void TestBatteryGroup::checkBoxes()
{
    QFETCH(Battery, battery);
    QFETCH(bool, hideBox);
    Board board;
    board.refresh();
    const PatchSettings before = board.settings;
    BatteryGroup &group = board.group(battery);
    QCheckBox *box = hideBox ? group.hideBox() : group.onceBox();
    // A reference into the board's settings, not a copy, so each comparison after a click reads
    // what the box has just stored.
    qint16 &flag = hideBox ? hideOf(board.settings, battery) : onceOf(board.settings, battery);

    box->click();
    QCOMPARE(flag, 1);
    // Clearing the one flag in a copy must give back the earlier settings, which shows that the
    // click set nothing else. It relies on preset 0 starting with the flag at 0.
    PatchSettings others = board.settings;
    (hideBox ? hideOf(others, battery) : onceOf(others, battery)) = 0;
    QCOMPARE(others, before);

    box->click();
    QCOMPARE(flag, 0);
    QCOMPARE(board.settings, before);
}

// The pairs run 6, 0, 8, 9, 7, each row beginning with the preset the row before ended on. Every
// row still gets a new window, so nothing carries over between them.
void TestBatteryGroup::presetAfterPreset_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("Renewal set #1, then OS 2.x defaults") << 6 << 0;
    QTest::newRow("OS 2.x defaults, then level management only") << 0 << 8;
    QTest::newRow("level management only, then Hollin's NiMH") << 8 << 9;
    QTest::newRow("Hollin's NiMH, then Renewal set #2") << 9 << 7;
}

// Applying a preset moves several bars in turn, and a bar that moves can push its neighbours. The
// final state must equal the second preset alone, with nothing left from the first and nothing
// altered by such pushes on the way.
void TestBatteryGroup::presetAfterPreset()
{
    QFETCH(int, first);
    QFETCH(int, second);
    Window window;
    QVERIFY(window.shown());
    window.main->presetAction(first)->trigger();
    window.main->presetAction(second)->trigger();

    PatchSettings expected = presetSettings(second);
    // The comparison takes in the stored bar arrays, so the expected copy needs them worked out
    // from the preset's minimum and maximum too.
    ComputeAlkBars(expected);
    ComputeNicBars(expected);
    QCOMPARE(window.main->patchSettings(), expected);
    for (Battery battery : {Battery::Alkaline, Battery::NiCad}) {
        const BatteryGroup &group = battery == Battery::Alkaline ? *window.main->alkGroup() : *window.main->nicGroup();
        QCOMPARE(group.minBar()->value(), minOf(expected, battery));
        QCOMPARE(group.maxBar()->value(), maxOf(expected, battery));
        QCOMPARE(levelBarValues(group), asList(levelsOf(expected, battery)));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(group.levelLabel(i)->text(), LevelLabelText(levelsOf(expected, battery)[i]));
        QCOMPARE(group.hideBox()->isChecked(), hideOf(expected, battery) == 1);
        QCOMPARE(group.onceBox()->isChecked(), onceOf(expected, battery) == 1);
        const std::array<QString, 8> barTexts = BarLabelTexts(barsOf(expected, battery));
        for (int k = 0; k < 8; ++k)
            QCOMPARE(group.barLabel(k)->text(), barTexts[k]);
    }
}

void TestBatteryGroup::repaintKeepsUserChangeAndPaintsNothing()
{
    Board board;
    board.refresh();
    board.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.window));
    // These changes also move their neighbours: the Alkaline levels become 180, 175 and 170, and
    // the NiCad minimum of 240 lifts its maximum to 247. The refresh has to keep the pushed values
    // as well as the ones set by hand.
    drag(board.alk.levelBar(0), 180);
    drag(board.nic.minBar(), 240);
    board.nic.onceBox()->click();
    // Lets the paints caused by the moves above run now; if they were still pending, the counter
    // installed below would count them as caused by the refresh.
    QCoreApplication::processEvents();
    const PatchSettings userSet = board.settings;

    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    PaintCounter counter;
    for (QWidget *child : board.window.findChildren<QWidget *>()) {
        // The filter goes on every child of the window, labels and level frames included, so a
        // label that is set again and repainted is caught even though no spy watches it.
        child->installEventFilter(&counter);
        if (auto *bar = qobject_cast<QScrollBar *>(child))
            spies.push_back(std::make_unique<QSignalSpy>(bar, &QScrollBar::valueChanged));
        if (auto *box = qobject_cast<QCheckBox *>(child))
            spies.push_back(std::make_unique<QSignalSpy>(box, &QCheckBox::toggled));
    }
    board.refresh();
    // Qt delivers widget updates through the event loop, so a repaint asked for by the refresh
    // would only reach the counter here.
    QCoreApplication::processEvents();

    QCOMPARE(board.settings, userSet);
    QCOMPARE(asList(board.settings.alkLevel), QList<int>({180, 175, 170}));
    QCOMPARE(levelBarValues(board.alk), QList<int>({180, 175, 170}));
    QCOMPARE(levelTexts(board.alk), QStringList({"1.8 V", "1.75 V", "1.7 V"}));
    QCOMPARE(board.nic.maxBar()->value(), 247);
    QCOMPARE(board.nic.barLabel(7)->text(), "2.4");
    QVERIFY(board.nic.onceBox()->isChecked());
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(counter.paints, 0);
}

void TestBatteryGroup::firstRefreshLabelsBarsItLeavesAlone()
{
    Board board;
    // The Alkaline levels equal every bar's start value, the first NiCad level only its own.
    board.settings.alkLevel = {160, 155, 150};
    // Each NiCad level bar starts at 160, so pushing 160 to the first one changes no value and Qt
    // emits no valueChanged. Its label must still go from the start text "2.10 V" to "1.6 V", so
    // the refresh cannot leave the labels to that signal alone.
    board.settings.nicLevel = {160, 155, 150};
    board.refresh();
    QCOMPARE(levelTexts(board.alk), QStringList({"1.6 V", "1.55 V", "1.5 V"}));
    QCOMPARE(levelTexts(board.nic), QStringList({"1.6 V", "1.55 V", "1.5 V"}));
    QCOMPARE(levelBarValues(board.nic), QList<int>({160, 155, 150}));
}

void TestBatteryGroup::labelsUseLocaleSeparator()
{
    // Set before the frames are built and refreshed, because the label texts follow the default
    // locale at the time they are written. The cleanup slot puts the C locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Board board;
    board.settings.alkMax = 285;
    board.refresh();
    QCOMPARE(board.alk.barLabel(0)->text(), "2,85");
    QCOMPARE(levelTexts(board.nic), QStringList({"2,1 V", "1,9 V", "1,8 V"}));
}

// Only a damaged file gives a value outside a bar's range. The bar shows the nearest value
// it can, and the settings must hold that same value, also when the bar already showed it.
void TestBatteryGroup::damagedValuesComeIntoRange_data()
{
    // In the rows with the bar already at its end, the pushed value is bounded to what the bar
    // shows, so Qt reports no change. For an Alkaline maximum of 400 with the bar at 350, the
    // settings would keep 400 if they were corrected only on valueChanged.
    QTest::addColumn<Battery>("battery");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("damaged");
    QTest::addColumn<bool>("barAtEndAlready");
    QTest::addColumn<int>("shown");
    const auto alk = Battery::Alkaline;
    const auto nic = Battery::NiCad;
    QTest::newRow("alk max 400") << alk << "max" << 400 << false << 350;
    QTest::newRow("alk max 400, bar at 350 already") << alk << "max" << 400 << true << 350;
    QTest::newRow("nic min -5, bar at 140 already") << nic << "min" << -5 << true << 140;
    QTest::newRow("nic min 320") << nic << "min" << 320 << false << 300;
    QTest::newRow("alk level 1 300, bar at 250 already") << alk << "level0" << 300 << true << 250;
    QTest::newRow("nic level 3 -20") << nic << "level2" << -20 << false << 150;
    QTest::newRow("alk level 3 -20, bar at 150 already") << alk << "level2" << -20 << true << 150;
}

void TestBatteryGroup::damagedValuesComeIntoRange()
{
    QFETCH(Battery, battery);
    QFETCH(QString, field);
    QFETCH(int, damaged);
    QFETCH(bool, barAtEndAlready);
    QFETCH(int, shown);
    Board board;
    BatteryGroup &group = board.group(battery);
    // Returns a reference, so the same lambda stores the damaged value and later reads the
    // corrected one. For a level, the last character of the field name is the index: "level2"
    // gives 2.
    auto valueOf = [&]() -> qint16 & {
        if (field == "max")
            return maxOf(board.settings, battery);
        if (field == "min")
            return minOf(board.settings, battery);
        return levelsOf(board.settings, battery)[field.back().digitValue()];
    };
    QScrollBar *bar = field == "max"   ? group.maxBar()
                      : field == "min" ? group.minBar()
                                       : group.levelBar(field.back().digitValue());
    // Brings the bar to the end of its range by an ordinary drag first, so that the damaged value
    // pushed afterwards is bounded to the value already showing.
    if (barAtEndAlready) {
        board.refresh();
        drag(bar, shown);
        QCOMPARE(bar->value(), shown);
    }
    valueOf() = qint16(damaged);
    board.refresh();

    QCOMPARE(bar->value(), shown);
    QCOMPARE(valueOf(), shown);
    QVERIFY(InsideControlRanges(board.settings));
    QCOMPARE(minOf(board.settings, battery), group.minBar()->value());
    QCOMPARE(maxOf(board.settings, battery), group.maxBar()->value());
    // Bringing one value into range must not break the spacing. A NiCad minimum of 320 is shown as
    // 300, so its maximum has to be at least 307 afterwards.
    QVERIFY(maxOf(board.settings, battery) >= minOf(board.settings, battery) + 7);
    const std::array<qint16, 3> levels = levelsOf(board.settings, battery);
    QCOMPARE(levelBarValues(group), asList(levels));
    QVERIFY(levels[0] >= levels[1] + 5 && levels[1] >= levels[2] + 5);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group.levelLabel(i)->text(), LevelLabelText(levels[i]));
    // Index 7 of the stored bars is the top one. It must match the corrected maximum, which shows
    // that the bars were worked out after the value came into range.
    QCOMPARE(barsOf(board.settings, battery)[7], maxOf(board.settings, battery));
}

void TestBatteryGroup::damagedFileIsShownAndKeptInRange()
{
    prc::HackValues hack;
    hack.alkBars[0] = 400;            // the Alkaline maximum, stored first
    // The cast gives 65516, the 16-bit pattern of -20. It has to be read as a signed number again:
    // as -20 it comes to the bar's lowest value, 150, whereas 65516 would end at the highest, 240.
    hack.nicLevels[2] = quint16(-20); // NiCad level 3
    Window window(hack);
    QVERIFY(window.shown());

    // Two values are out of range, but only one message may appear for the whole file.
    QCOMPARE(window.dialogs.messages.size(), 1);
    QCOMPARE(window.dialogs.messages[0].title, OutOfRangeTitle());
    // Holds a copy, so the comparison after the later refresh is against the state right after
    // opening.
    PatchSettings settings = window.main->patchSettings();
    QVERIFY(InsideControlRanges(settings));
    QCOMPARE(settings.alkMax, 350);
    QCOMPARE(settings.nicLevel[2], 150);
    const BatteryGroup &alk = *window.main->alkGroup();
    const BatteryGroup &nic = *window.main->nicGroup();
    QCOMPARE(alk.maxBar()->value(), 350);
    QCOMPARE(alk.barLabel(0)->text(), "3.5");
    QCOMPARE(levelBarValues(nic), asList(settings.nicLevel));
    QCOMPARE(nic.levelLabel(2)->text(), "1.5 V");

    // Later repaints keep the values and say nothing more.
    window.main->RefreshControls();
    QCOMPARE(window.main->patchSettings(), settings);
    QCOMPARE(window.dialogs.messages.size(), 1);
}

// Each row names the matching widget in both frames and the one place they share. An empty name
// means that frame has no widget in that row: the two once boxes differ in width, 2835 against
// 2895, and so get a row each.
void TestBatteryGroup::places_data()
{
    // Twips within the battery frame, or within the level frame for what sits in one.
    QTest::addColumn<QString>("alkName");
    QTest::addColumn<QString>("nicName");
    QTest::addColumn<QRect>("place");
    QTest::newRow("headings") << "Alk_callab"
                              << "Label1" << QRect(180, 240, 915, 375);
    QTest::newRow("max bars") << "vasmax"
                              << "vcsmax" << QRect(840, 660, 195, 975);
    QTest::newRow("min bars") << "vasmin"
                              << "vcsmin" << QRect(840, 1620, 195, 975);
    QTest::newRow("hide boxes") << "ablank"
                                << "nblank" << QRect(1320, 240, 2895, 195);
    QTest::newRow("aonce") << "aonce"
                           << "" << QRect(1320, 540, 2835, 195);
    QTest::newRow("nonce") << ""
                           << "nonce" << QRect(1320, 540, 2895, 195);
    for (int k = 0; k < 3; ++k) {
        // The frames start at 1140, 2160 and 3180. Each is 1035 wide but only 1020 from the next,
        // so neighbours overlap by 15 twips.
        QTest::addRow("level frame %d", k)
            << QString("alkwf%1").arg(k) << QString("nicwf%1").arg(k) << QRect(1140 + 1020 * k, 840, 1035, 1755);
        QTest::addRow("level bar %d", k) << QString("alkws%1").arg(k) << QString("nicws%1").arg(k)
                                         << QRect(420, 540, 195, 1095);
        QTest::addRow("level label %d", k)
            << QString("alkwl%1").arg(k) << QString("nicwl%1").arg(k) << QRect(180, 240, 675, 255);
    }
    // The step of 7 picks only the first and last label, at heights 660 and 660 + 240 * 7 = 2340.
    // An error in the spacing would show at the last one.
    for (int k = 0; k < 8; k += 7)
        QTest::addRow("bar label %d", k) << QString("alktxt%1").arg(k) << QString("nictxt%1").arg(k)
                                         << QRect(120, 660 + 240 * k, 675, 255);
}

void TestBatteryGroup::places()
{
    QFETCH(QString, alkName);
    QFETCH(QString, nicName);
    QFETCH(QRect, place);
    const Twips twips{120}; // 12 twips a pixel: a place taken as pixels would show
    Board board(twips);
    // The expected place goes through the same conversion the frames were built with. At 12 twips
    // a pixel, the hide box at 1320, 240 lands at pixel 110, 20.
    const QRect expected = twips.rect(place.x(), place.y(), place.width(), place.height());
    for (const auto &[group, name] : {std::pair{&board.alk, alkName}, std::pair{&board.nic, nicName}}) {
        if (name.isEmpty())
            continue;
        // Searching inside the one frame also proves that the widget belongs to it. The search
        // goes down through the level frames, so it finds the level bars and labels too.
        auto *widget = group->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), expected);
        const bool inLevelFrame = name.contains("wl") || name.contains("ws");
        // Geometry is relative to the parent, so correct numbers under the wrong parent would
        // still put the widget in the wrong place. Names with "wl" or "ws" must sit in a level
        // frame, whose name contains "wf", and all others must not.
        QCOMPARE(widget->parentWidget()->objectName().contains("wf"), inLevelFrame);
    }
}

// Start-up colours the bar labels again, whatever they held; each frame its own column.
void TestBatteryGroup::barLabelsColouredAgain()
{
    Board board;
    QLabel *bar = board.nic.barLabel(3);
    QPalette red = bar->palette();
    // Red on both roles stands for a colour left over from before. Window is the label's
    // background and WindowText its writing, and colourBarLabels has to replace both.
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::red);
    bar->setPalette(red);
    // Colouring the Alkaline frame must leave the NiCad label red; only the NiCad frame's own call
    // may change it.
    board.alk.colourBarLabels();
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(Qt::red));
    board.nic.colourBarLabels();
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(64, 128, 255));
    QCOMPARE(bar->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

void TestBatteryGroup::checkBoxCaptionsShowWhole()
{
    // The stand-in faces are wider than the design's; a caption cut to "...above ma" hides
    // what the box does.
    Window window;
    QVERIFY(window.shown());
    for (BatteryGroup *group : {window.main->alkGroup(), window.main->nicGroup()}) {
        for (QCheckBox *box : {group->hideBox(), group->onceBox()}) {
            // The size hint is the width the box needs for its indicator and its full caption. If
            // it is larger than the width the box was given, the caption is cut.
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->objectName()));
            // Sets a lower limit on the font, so a caption cannot pass the width check by being
            // shrunk until nobody can read it.
            QVERIFY(box->font().pointSizeF() > 6.0);
        }
    }
}

// Expands to a main function that creates the application object and runs the slots. The moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestBatteryGroup)
#include "tst_batterygroup.moc"
