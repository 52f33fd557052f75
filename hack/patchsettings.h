// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings record, its presets and its bar thresholds (the flow of a run: the top of
// app/program/wardtune.cpp). Nothing here keeps state of its own.
#pragma once

#include <QtGlobal>

#include <array>

// Every value the user can change, in the units the hack uses: voltages are whole
// hundredths of a volt (210 is 2.10 V), positions are pixels of the handheld's screen.
struct PatchSettings {
    qint16 symX = 0; // left column of the symbol, 0..152
    qint16 symY = 0; // top row of the symbol, 0..147

    qint16 alkMax = 0;
    qint16 alkMin = 0;
    qint16 nicMax = 0;
    qint16 nicMin = 0;

    // Index 0 holds warning level 1, the highest.
    std::array<qint16, 3> alkLevel{};
    std::array<qint16, 3> nicLevel{};

    // Flags hold 0 or 1, as the check boxes do.
    qint16 alkHide = 0;
    qint16 nicHide = 0;
    qint16 alkOnce = 0;
    qint16 nicOnce = 0;

    // Derived bar thresholds, index 0 the bottom bar (= min), index 7 the top bar (= max).
    std::array<qint16, 8> alkBar{};
    std::array<qint16, 8> nicBar{};

    friend bool operator==(const PatchSettings &, const PatchSettings &) = default;
};

// One preset: every field of PatchSettings but the position and the bars. Its menu
// caption is the window's word (app/words/windowwords.h, presetCaptions).
struct Preset {
    qint16 alkMax, alkMin, nicMax, nicMin;
    std::array<qint16, 3> alkLevel, nicLevel;
    qint16 alkOnce, alkHide, nicOnce, nicHide;
};

inline constexpr int presetCount = 10;
extern const std::array<Preset, presetCount> PresetTable;

// Copies preset `index` (0..9) into `settings`; any other index changes nothing.
// The position and the bars are left alone.
void ApplyPreset(PatchSettings &settings, int index);

// The settings before a file is read, for the window and --print alike: preset 0, the
// position at 0,0; a field the file does not hold keeps its value from here.
[[nodiscard]] PatchSettings StartSettings();

// The eight thresholds from min to max in seven equal steps, rounded to nearest.
// Computed in wide arithmetic, so values of a damaged file cannot overflow.
[[nodiscard]] std::array<qint16, 8> ComputeBars(qint16 min, qint16 max);

// The fields of PatchSettings that belong to one battery type, so that code written once
// serves both: the window's frames, --print, the decoder and the encoder.
enum class Battery { Alkaline, NiCad };
struct BatteryFields {
    qint16 PatchSettings::*max;
    qint16 PatchSettings::*min;
    std::array<qint16, 3> PatchSettings::*level;
    std::array<qint16, 8> PatchSettings::*bars;
    qint16 PatchSettings::*hide;
    qint16 PatchSettings::*once;
};
// Alkaline first, in the order of Battery.
inline constexpr std::array<BatteryFields, 2> batteryFields{{
    {&PatchSettings::alkMax, &PatchSettings::alkMin, &PatchSettings::alkLevel, &PatchSettings::alkBar,
     &PatchSettings::alkHide, &PatchSettings::alkOnce},
    {&PatchSettings::nicMax, &PatchSettings::nicMin, &PatchSettings::nicLevel, &PatchSettings::nicBar,
     &PatchSettings::nicHide, &PatchSettings::nicOnce},
}};
[[nodiscard]] constexpr const BatteryFields &FieldsOf(Battery battery)
{
    return batteryFields[static_cast<std::size_t>(battery)];
}

// Recompute one battery type's bars from its calibration pair; the window relabels its
// column after. ComputeAlkBars and ComputeNicBars are the two by name.
void ComputeBatteryBars(PatchSettings &settings, Battery battery);
void ComputeAlkBars(PatchSettings &settings);
void ComputeNicBars(PatchSettings &settings);

// The ranges the window's controls allow; values outside them only come from a damaged file.
struct ValueRange {
    qint16 low;
    qint16 high;
    [[nodiscard]] constexpr bool contains(qint16 v) const { return v >= low && v <= high; }
    [[nodiscard]] constexpr qint16 clamp(qint16 v) const { return v < low ? low : (v > high ? high : v); }
};
inline constexpr ValueRange symXRange{0, 152};
inline constexpr ValueRange symYRange{0, 147};
inline constexpr ValueRange calibMaxRange{150, 350};
inline constexpr ValueRange calibMinRange{140, 300};
inline constexpr std::array<ValueRange, 3> levelRanges{{{160, 250}, {155, 245}, {150, 240}}};

// True when every field lies in the range of the control that shows it.
[[nodiscard]] bool InsideControlRanges(const PatchSettings &settings);
