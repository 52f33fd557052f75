// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Presets, bar thresholds and the controls' ranges.
#include "coretest.h"
#include "editrules.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

namespace {

// The handheld's own way of stepping the bars: a float step, accumulated, rounded half up.
std::array<qint16, 8> FloatSteppedBars(qint16 min, qint16 max)
{
    std::array<qint16, 8> bars{};
    // The difference is narrowed to 16 bits before the division, so this helper only gives usable
    // steps while max - min fits a qint16. The control positions it is compared over do; a span
    // such as -32768 to 32767 would wrap to -1.
    const float step = static_cast<float>(static_cast<qint16>(max - min)) / 7.0f;
    float v = min;
    for (int i = 0; i < 8; ++i) {
        // Seven float additions can land slightly off max, so the top bar is set to max exactly
        // instead of trusting the sum.
        if (i == 7 && v != max)
            v = max;
        // Adding 0.5 and taking the floor rounds half up, for negative values too. With 240 to 290
        // the step is about 7.143, so bar 4 is 268.57 and becomes 269, where truncation would give
        // 268.
        bars[i] = static_cast<qint16>(std::floor(static_cast<double>(v) + 0.5));
        v += step;
    }
    return bars;
}

struct BarsCase {
    std::string name;
    // Min comes first here, while Fields() below takes each pair with max first.
    qint16 min, max;
    std::array<qint16, 8> bars; // bottom bar first
};

class BarsTable : public testing::TestWithParam<BarsCase> {};

TEST_P(BarsTable, ThresholdsRoundToNearest)
{
    const BarsCase &c = GetParam();
    EXPECT_EQ(ComputeBars(c.min, c.max), c.bars);
}

// In DamagedFullRange the span is 65535 and the step about 9362.14, so the second bar is
// -23405.86, rounded to -23406. Equal ends give a step of 0, and reversed ends a negative one.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarsTable,
    testing::Values(
        BarsCase{"Preset0Alkaline", 210, 280, {210, 220, 230, 240, 250, 260, 270, 280}},
        BarsCase{"RenewalRoundsNotTruncates", 240, 290, {240, 247, 254, 261, 269, 276, 283, 290}},
        BarsCase{"SmallestSpan", 143, 150, {143, 144, 145, 146, 147, 148, 149, 150}},
        BarsCase{"WidestSpan", 140, 350, {140, 170, 200, 230, 260, 290, 320, 350}},
        BarsCase{"NiCad150To200", 150, 200, {150, 157, 164, 171, 179, 186, 193, 200}},
        BarsCase{"EqualEnds", 200, 200, {200, 200, 200, 200, 200, 200, 200, 200}},
        // From damaged files: the span does not fit 16 bits, yet every bar lies between the ends.
        BarsCase{"DamagedFullRange", -32768, 32767, {-32768, -23406, -14044, -4682, 4681, 14043, 23405, 32767}},
        BarsCase{"DamagedReversed", 32767, -32768, {32767, 23405, 14043, 4681, -4682, -14044, -23406, -32768}},
        BarsCase{"DamagedNegative", -7, -14, {-7, -8, -9, -10, -11, -12, -13, -14}}),
    RowName{});

TEST(Bars, SameAsTheFloatSteppingOverEveryControlPosition)
{
    for (int min = calibMinRange.low; min <= calibMinRange.high; ++min) {
        // Starting at min + 7 keeps the step at 1 or more, so no two bars share a threshold. When
        // min + 7 lies below the max control's own low end, that end is the start instead.
        for (int max = std::max<int>(min + 7, calibMaxRange.low); max <= calibMaxRange.high; ++max) {
            // ASSERT stops at the first pair that differs, so one wrong formula does not report a
            // failure for every remaining pair.
            ASSERT_EQ(ComputeBars(qint16(min), qint16(max)), FloatSteppedBars(qint16(min), qint16(max)))
                << "min " << min << " max " << max;
        }
    }
}

TEST(Bars, EachBatteryTypeFromItsOwnPair)
{
    PatchSettings s;
    // The two pairs share no value, so bars computed from the wrong type's pair would show.
    s.alkMin = 240, s.alkMax = 290, s.nicMin = 150, s.nicMax = 200;
    ComputeAlkBars(s);
    EXPECT_EQ(s.alkBar, ComputeBars(240, 290));
    EXPECT_EQ(s.nicBar, (std::array<qint16, 8>{})) << "NiCad bars are recomputed by their own call";
    ComputeNicBars(s);
    EXPECT_EQ(s.nicBar, ComputeBars(150, 200));
}

TEST(Presets, EveryRowKeepsTheControlsRelationsAndRanges)
{
    for (int index = 0; index < presetCount; ++index) {
        SCOPED_TRACE(index);
        // Each row starts from fresh settings, so a field that one preset leaves out cannot be
        // covered by the preset before it.
        PatchSettings s;
        ApplyPreset(s, index);
        EXPECT_TRUE(InsideControlRanges(s));
        EXPECT_FALSE(FirstBrokenRule(s).has_value());
        for (qint16 flag : {s.alkHide, s.nicHide, s.alkOnce, s.nicOnce})
            EXPECT_TRUE(flag == 0 || flag == 1);
    }
}

// Presets in the menu's order: every field a preset sets; where the row says so, the bars
// they give.
struct PresetCase {
    std::string name;
    int index;
    PatchSettings expected;                                   // position and bars 0: a preset never sets them
    // One array serves both types, so a row can give bars only if its alkaline and NiCad pairs are
    // equal, as 150 and 143 are in WarningManagementOnly. Without a value the bar check is
    // skipped.
    std::optional<std::array<qint16, 8>> bars = std::nullopt; // both types', once computed
};

// Order matters, since swapped numbers still compile: calibration is alkaline max, min, then NiCad
// max, min; onceHide is alkaline once, hide, then NiCad once, hide. So {0, 1, 0, 1} sets both hide
// flags, and {1, 1, 1, 0} clears only NiCad's.
PatchSettings Fields(std::array<qint16, 4> calibration, std::array<qint16, 3> alkLevel, std::array<qint16, 3> nicLevel,
                     std::array<qint16, 4> onceHide)
{
    PatchSettings s;
    s.alkMax = calibration[0], s.alkMin = calibration[1], s.nicMax = calibration[2], s.nicMin = calibration[3];
    s.alkLevel = alkLevel;
    s.nicLevel = nicLevel;
    s.alkOnce = onceHide[0], s.alkHide = onceHide[1], s.nicOnce = onceHide[2], s.nicHide = onceHide[3];
    return s;
}

class Preset : public testing::TestWithParam<PresetCase> {};

TEST_P(Preset, Fields)
{
    const PresetCase &c = GetParam();
    PatchSettings s;
    ApplyPreset(s, c.index);
    // This comparison has to come before the bars are computed, because the expected settings
    // leave theirs at 0.
    EXPECT_EQ(s, c.expected);
    if (c.bars) {
        ComputeAlkBars(s);
        ComputeNicBars(s);
        EXPECT_EQ(s.alkBar, *c.bars);
        EXPECT_EQ(s.nicBar, *c.bars);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, Preset,
    testing::Values(
        PresetCase{"Os2Defaults", 0, Fields({280, 210, 245, 210}, {210, 190, 180}, {210, 190, 180}, {0, 0, 0, 0})},
        PresetCase{"Os1Defaults", 1, Fields({280, 210, 245, 210}, {200, 190, 180}, {200, 190, 180}, {0, 0, 0, 0})},
        PresetCase{"NicadFirst", 4, Fields({245, 210, 245, 210}, {210, 190, 180}, {200, 190, 180}, {0, 1, 0, 1})},
        // Hides the symbol, at the smallest span the bars can have.
        PresetCase{"WarningManagementOnly", 8,
                   Fields({150, 143, 150, 143}, {220, 200, 180}, {230, 210, 190}, {1, 1, 1, 1}),
                   std::array<qint16, 8>{143, 144, 145, 146, 147, 148, 149, 150}},
        // Only the NiCad hide flag clear.
        PresetCase{"Hollins", 9, Fields({235, 200, 235, 200}, {230, 220, 210}, {230, 220, 210}, {1, 1, 1, 0})}),
    RowName{});

TEST(Presets, PositionAndBarsAreNeverTouched)
{
    PatchSettings s;
    // Values other than the defaults reveal a preset that writes zeros here, which the comparison
    // in Preset.Fields could not tell from leaving the fields alone.
    s.symX = 136, s.symY = 99;
    s.alkBar.fill(7);
    s.nicBar.fill(9);
    for (int index = 0; index < presetCount; ++index) {
        ApplyPreset(s, index);
        EXPECT_EQ(s.symX, 136);
        EXPECT_EQ(s.symY, 99);
        EXPECT_EQ(s.alkBar[3], 7);
        EXPECT_EQ(s.nicBar[3], 9);
    }
}

class PresetOutside : public testing::TestWithParam<int> {};

TEST_P(PresetOutside, ChangesNothing)
{
    PatchSettings s = Preset0Settings();
    s.symX = 8;
    // Preset 0 sets this level to 180, so falling back to it on a bad index would show as a change
    // from 155.
    s.alkLevel[2] = 155;
    const PatchSettings before = s;
    ApplyPreset(s, GetParam());
    EXPECT_EQ(s, before);
}

// The name is built from the case's position, not its value, because a test name cannot hold the
// minus sign of -1.
INSTANTIATE_TEST_SUITE_P(Presets, PresetOutside, testing::Values(-1, 10, 32767, -32768),
                         [](const auto &info) { return "Index" + std::to_string(info.index); });

struct RangeCase {
    std::string name;
    // A plain function pointer is enough, as the lambdas in the rows capture nothing.
    void (*change)(PatchSettings &);
};

class OutsideRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(OutsideRanges, OneFieldOutsideIsSeen)
{
    PatchSettings s = Preset0Settings();
    // The starting point must be inside, or the check after the change would pass without the
    // changed field being the cause.
    ASSERT_TRUE(InsideControlRanges(s));
    GetParam().change(s);
    EXPECT_FALSE(InsideControlRanges(s));
}

INSTANTIATE_TEST_SUITE_P(Ranges, OutsideRanges,
                         testing::Values(RangeCase{"SymXNegative", [](PatchSettings &s) { s.symX = -8; }},
                                         RangeCase{"SymXPastScreen", [](PatchSettings &s) { s.symX = 160; }},
                                         RangeCase{"SymYBelowScreen", [](PatchSettings &s) { s.symY = 148; }},
                                         RangeCase{"AlkMaxHigh", [](PatchSettings &s) { s.alkMax = 351; }},
                                         RangeCase{"AlkMinLow", [](PatchSettings &s) { s.alkMin = 139; }},
                                         RangeCase{"NicMaxLow", [](PatchSettings &s) { s.nicMax = 149; }},
                                         RangeCase{"NicMinHigh", [](PatchSettings &s) { s.nicMin = 301; }},
                                         RangeCase{"AlkLevel1Low", [](PatchSettings &s) { s.alkLevel[0] = 159; }},
                                         RangeCase{"AlkLevel2High", [](PatchSettings &s) { s.alkLevel[1] = 246; }},
                                         RangeCase{"NicLevel3Negative",
                                                   [](PatchSettings &s) { s.nicLevel[2] = -32768; }}),
                         RowName{});

TEST(Ranges, TheControlsEndsAreInside)
{
    PatchSettings s = Preset0Settings();
    // NicMax is below nicMin on purpose of the check: each field is held only to its own range,
    // and how min and max relate does not count here.
    s.symX = 152, s.symY = 147, s.alkMax = 350, s.alkMin = 140, s.nicMax = 150, s.nicMin = 300;
    // The alkaline levels take the upper ends and the NiCad levels the lower ones, so 245 passes
    // here where 246 fails in AlkLevel2High, and 160 where 159 fails in AlkLevel1Low.
    s.alkLevel = {250, 245, 240};
    s.nicLevel = {160, 155, 150};
    EXPECT_TRUE(InsideControlRanges(s));
}

} // namespace
