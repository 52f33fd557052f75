// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editing rules at their edges: the first rule broken is named, by battery type.
#include "coretest.h"
#include "editrules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the table: the values given to one battery, and the rule expected to be named, or
// nullopt when no rule is broken.
struct RuleCase {
    std::string name;
    Battery battery; // the one changed from preset 0
    qint16 max, min;
    std::array<qint16, 3> levels;
    std::optional<BrokenRule> broken;
};

class RuleTable : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTable, FirstBrokenRuleIsNamed)
{
    const RuleCase &c = GetParam();
    PatchSettings s = StartSettings();
    const BatteryFields &fields = FieldsOf(c.battery);
    // The fields are pointers to members, so the same lines fill either battery. The other battery
    // keeps its starting values, which must themselves obey the rules or the nullopt rows would
    // fail.
    s.*fields.max = c.max;
    s.*fields.min = c.min;
    s.*fields.level = c.levels;
    EXPECT_EQ(FirstBrokenRule(s), c.broken);
}

using R = EditRule;
const Battery alk = Battery::Alkaline;
const Battery nic = Battery::NiCad;
// A calibration span of 150 - 143 = 7 is enough and 150 - 144 = 6 is not; levels 5 apart pass and
// 210 - 206 = 4 fails. SpanBeforeLevels breaks both kinds of rule, and the span is the one named.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleTable,
    testing::Values(RuleCase{"SpanOfExactly7", alk, 150, 143, {210, 190, 180}, std::nullopt},
                    RuleCase{"SpanOf6", alk, 150, 144, {210, 190, 180}, BrokenRule{alk, R::CalibrationSpan}},
                    RuleCase{"MaxBelowMin", nic, 200, 250, {210, 190, 180}, BrokenRule{nic, R::CalibrationSpan}},
                    RuleCase{"LevelsExactly5Apart", nic, 245, 210, {160, 155, 150}, std::nullopt},
                    RuleCase{"Level2Only4Below", alk, 280, 210, {210, 206, 180}, BrokenRule{alk, R::Levels1And2}},
                    RuleCase{"Level2AboveLevel1", nic, 245, 210, {200, 210, 180}, BrokenRule{nic, R::Levels1And2}},
                    RuleCase{"Level3Only4Below", nic, 245, 210, {210, 190, 186}, BrokenRule{nic, R::Levels2And3}},
                    RuleCase{"SpanBeforeLevels", alk, 150, 150, {180, 180, 180}, BrokenRule{alk, R::CalibrationSpan}}),
    RowName{});

} // namespace
