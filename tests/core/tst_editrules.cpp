// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editing rules at their edges: the first rule broken is named, by battery type, and
// every one broken at once; the settings' facts tie the settings the rules tie.
#include "coretest.h"
#include "editrules.h"
#include "settingfacts.h"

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

TEST(Rules, EveryBrokenRuleOfBothTypes)
{
    PatchSettings s = StartSettings();
    s.alkMin = s.alkMax;
    s.alkLevel = {200, 198, 150};
    s.nicLevel = {200, 190, 189};
    EXPECT_EQ(BrokenRules(s),
              (std::vector<BrokenRule>{{alk, R::CalibrationSpan}, {alk, R::Levels1And2}, {nic, R::Levels2And3}}));
    EXPECT_EQ(FirstBrokenRule(s), (BrokenRule{alk, R::CalibrationSpan}));
    EXPECT_TRUE(BrokenRules(StartSettings()).empty());
}

// Each fact's tie is a rule: its setting a gap below the one it must lie above breaks
// exactly the rule that ties the two, and one hundredth more keeps it.
TEST(Facts, TiesAreTheRules)
{
    int ties = 0;
    for (const SettingFact &fact : settingFacts) {
        if (!fact.above)
            continue;
        ++ties;
        const SettingFact *lower = FactNamed(fact.above);
        ASSERT_NE(lower, nullptr) << fact.name;
        PatchSettings s = StartSettings();
        ValueOf(s, fact) = static_cast<qint16>(ValueOf(s, *lower) + fact.gap - 1);
        const std::vector<BrokenRule> broken = BrokenRules(s);
        ASSERT_EQ(broken.size(), 1u) << fact.name;
        EXPECT_EQ(TiedBy(broken[0]).higher, &fact) << fact.name;
        EXPECT_EQ(TiedBy(broken[0]).lower, lower) << fact.name;
        ValueOf(s, fact) = static_cast<qint16>(ValueOf(s, *lower) + fact.gap);
        EXPECT_TRUE(BrokenRules(s).empty()) << fact.name;
    }
    EXPECT_EQ(ties, 6); // the span and two gaps, for each battery type
}

// Each fact stands for its own field, and the ranges are the controls'.
TEST(Facts, EachRowItsOwnField)
{
    PatchSettings s{};
    qint16 mark = 1;
    for (const SettingFact &fact : settingFacts)
        ValueOf(s, fact) = mark++;
    const PatchSettings expected{15, 16, 1, 2, 8, 9, {3, 4, 5}, {10, 11, 12}, 6, 13, 7, 14, {}, {}};
    EXPECT_EQ(s, expected);
    EXPECT_EQ(FactOf(SettingRole::Level, Battery::NiCad, 2).name, std::string("nicad.level3"));
    EXPECT_EQ(FactNamed("position.y")->range.high, 147);
    EXPECT_EQ(FactNamed("alkaline.level2")->range.low, 155);
    EXPECT_EQ(FactNamed("alkaline.lvl"), nullptr);
}

} // namespace
