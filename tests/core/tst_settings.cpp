// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Presets, bar thresholds and the controls' ranges.
#include "coretest.h"
#include "editrules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The handheld's own way of stepping the bars: a float step, accumulated, rounded half up.
std::array<qint16, 8> FloatSteppedBars(qint16 min, qint16 max)
{
    std::array<qint16, 8> bars{};
    const float step = static_cast<float>(static_cast<qint16>(max - min)) / 7.0f;
    float v = min;
    for (int i = 0; i < 8; ++i) {
        if (i == 7 && v != max)
            v = max;
        bars[i] = static_cast<qint16>(std::floor(static_cast<double>(v) + 0.5));
        v += step;
    }
    return bars;
}

struct BarsCase {
    std::string name;
    qint16 min, max;
    std::array<qint16, 8> bars; // bottom bar first
};

class BarsTable : public testing::TestWithParam<BarsCase> {};

TEST_P(BarsTable, ThresholdsRoundToNearest)
{
    const BarsCase &c = GetParam();
    EXPECT_EQ(ComputeBars(c.min, c.max), c.bars);
}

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
        for (int max = std::max<int>(min + 7, calibMaxRange.low); max <= calibMaxRange.high; ++max) {
            ASSERT_EQ(ComputeBars(qint16(min), qint16(max)), FloatSteppedBars(qint16(min), qint16(max)))
                << "min " << min << " max " << max;
        }
    }
}

TEST(Bars, EachBatteryTypeFromItsOwnPair)
{
    PatchSettings s;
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
        SCOPED_TRACE(PresetTable[index].caption);
        PatchSettings s;
        ApplyPreset(s, index);
        EXPECT_TRUE(InsideControlRanges(s));
        EXPECT_FALSE(FirstBrokenRule(s).has_value());
        for (qint16 flag : {s.alkHide, s.nicHide, s.alkOnce, s.nicOnce})
            EXPECT_TRUE(flag == 0 || flag == 1);
    }
}

TEST(Presets, WarningManagementOnlyHidesTheSymbolAtTheSmallestSpan)
{
    PatchSettings s;
    ApplyPreset(s, 8);
    ComputeAlkBars(s);
    ComputeNicBars(s);
    const std::array<qint16, 8> smallest{143, 144, 145, 146, 147, 148, 149, 150};
    EXPECT_EQ(s.alkBar, smallest);
    EXPECT_EQ(s.nicBar, smallest);
    EXPECT_EQ(s.alkHide, 1);
    EXPECT_EQ(s.nicHide, 1);
}

TEST(Presets, HollinsLeavesOnlyTheNiCadHideFlagClear)
{
    PatchSettings s;
    ApplyPreset(s, 9);
    EXPECT_EQ(s.nicHide, 0);
    EXPECT_EQ(s.alkHide, 1);
    EXPECT_EQ(s.alkOnce, 1);
    EXPECT_EQ(s.nicOnce, 1);
}

TEST(Presets, CaptionsInMenuOrder)
{
    EXPECT_STREQ(PresetTable[0].caption, "Restore PalmPilot OS 2.x defaults");
    EXPECT_STREQ(PresetTable[1].caption, "Restore Pilot OS 1.x defaults");
    EXPECT_STREQ(PresetTable[4].caption, "NiCad/NiMH set #1");
    EXPECT_STREQ(PresetTable[9].caption, "Hollin's NiMH setting");
}

TEST(Presets, Preset0IsTheOs2Defaults)
{
    PatchSettings s;
    ApplyPreset(s, 0);
    PatchSettings expected;
    expected.alkMax = 280, expected.alkMin = 210, expected.nicMax = 245, expected.nicMin = 210;
    expected.alkLevel = {210, 190, 180};
    expected.nicLevel = {210, 190, 180};
    EXPECT_EQ(s, expected);
}

TEST(Presets, PositionAndBarsAreNeverTouched)
{
    PatchSettings s;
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
    s.alkLevel[2] = 155;
    const PatchSettings before = s;
    ApplyPreset(s, GetParam());
    EXPECT_EQ(s, before);
}

INSTANTIATE_TEST_SUITE_P(Presets, PresetOutside, testing::Values(-1, 10, 32767, -32768),
                         [](const auto &info) { return "Index" + std::to_string(info.index); });

struct RangeCase {
    std::string name;
    void (*change)(PatchSettings &);
};

class OutsideRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(OutsideRanges, OneFieldOutsideIsSeen)
{
    PatchSettings s = Preset0Settings();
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
    s.symX = 152, s.symY = 147, s.alkMax = 350, s.alkMin = 140, s.nicMax = 150, s.nicMin = 300;
    s.alkLevel = {250, 245, 240};
    s.nicLevel = {160, 155, 150};
    EXPECT_TRUE(InsideControlRanges(s));
}

} // namespace
