// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every state the battery frames' scroll bars can reach keeps the editing rules: both
// frames are driven through many moves a user can make (arrow and trough clicks, the
// thumb dragged to any value, a preset's refresh, a damaged file's values pushed), and
// after each one the rule functions must accept the settings, which must be what the bars
// show.

#include "batterygroup.h"
#include "editrules.h"
#include "guitest.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

struct Board {
    PatchSettings settings = StartSettings();
    QWidget window;
    BatteryGroup alk{Battery::Alkaline, settings, Twips{}, &window};
    BatteryGroup nic{Battery::NiCad, settings, Twips{}, &window};

    // As the window's refresh pushes them.
    void refresh() { PushBarValues(alk, nic); }
    [[nodiscard]] std::array<QScrollBar *, 5> bars(const BatteryGroup &group) const
    {
        return {group.maxBar(), group.minBar(), group.levelBar(0), group.levelBar(1), group.levelBar(2)};
    }
};

// The settings as the bars show them, and whether they keep the rules.
QString Check(const Board &board)
{
    if (const std::optional<BrokenRule> broken = FirstBrokenRule(board.settings))
        return QStringLiteral("rule %1 of battery %2 broken").arg(int(broken->rule)).arg(int(broken->battery));
    for (const BatteryGroup *group : {&board.alk, &board.nic}) {
        const BatteryFields &fields = FieldsOf(group == &board.alk ? Battery::Alkaline : Battery::NiCad);
        if (group->maxBar()->value() != board.settings.*fields.max ||
            group->minBar()->value() != board.settings.*fields.min)
            return QStringLiteral("calibration bars differ from the settings");
        for (int i = 0; i < 3; ++i)
            if (group->levelBar(i)->value() != (board.settings.*fields.level)[i])
                return QStringLiteral("level bar %1 differs from the settings").arg(i);
    }
    return {};
}

} // namespace

class TestBarMoves : public QObject {
    Q_OBJECT

private slots:
    void everyReachableStateKeepsTheRules();
    void everyDraggedValueKeepsTheRules();
};

void TestBarMoves::everyReachableStateKeepsTheRules()
{
    Board board;
    board.refresh();
    QCOMPARE(Check(board), QString());
    QRandomGenerator random(26); // the same moves every run
    const std::array<QAbstractSlider::SliderAction, 4> steps{
        QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderPageStepSub};
    for (int move = 0; move < 20000; ++move) {
        const BatteryGroup &group = random.bounded(2) == 0 ? board.alk : board.nic;
        QScrollBar *bar = board.bars(group)[random.bounded(5)];
        QString what;
        switch (random.bounded(10)) {
        case 0: { // a preset's values, refreshed
            const int preset = random.bounded(presetCount);
            ApplyPreset(board.settings, preset);
            board.refresh();
            what = QStringLiteral("preset %1").arg(preset);
            break;
        }
        case 1: { // a damaged file: any values, in range or not, pushed by the refresh
            for (const BatteryFields &fields : batteryFields) {
                board.settings.*fields.max = qint16(random.bounded(100, 400));
                board.settings.*fields.min = qint16(random.bounded(100, 400));
                for (qint16 &level : board.settings.*fields.level)
                    level = qint16(random.bounded(100, 300));
            }
            board.refresh();
            what = QStringLiteral("a damaged file's values");
            break;
        }
        case 2:
        case 3:
        case 4: { // the thumb dragged anywhere on the bar
            const int value = random.bounded(bar->minimum(), bar->maximum() + 1);
            bar->setValue(value);
            what = QStringLiteral("%1 dragged to %2").arg(bar->objectName()).arg(value);
            break;
        }
        default: // an arrow or a click in the trough
            bar->triggerAction(steps[random.bounded(int(steps.size()))]);
            what = QStringLiteral("%1 stepped").arg(bar->objectName());
            break;
        }
        const QString problem = Check(board);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("move %1, %2: %3").arg(move).arg(what, problem)));
    }
}

void TestBarMoves::everyDraggedValueKeepsTheRules()
{
    // Each bar from each preset to every value it offers: the whole of one move's reach.
    for (int preset = 0; preset < presetCount; ++preset) {
        Board board;
        for (int b = 0; b < 5; ++b) {
            for (const BatteryGroup *group : {&board.alk, &board.nic}) {
                QScrollBar *bar = board.bars(*group)[b];
                for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
                    ApplyPreset(board.settings, preset);
                    board.refresh();
                    bar->setValue(value);
                    const QString problem = Check(board);
                    QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("preset %1, %2 at %3: %4")
                                                               .arg(preset)
                                                               .arg(bar->objectName())
                                                               .arg(value)
                                                               .arg(problem)));
                }
            }
        }
    }
}

QTEST_MAIN(TestBarMoves)
#include "tst_barmoves.moc"
