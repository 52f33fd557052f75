// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "patchsettings.h"

// Rows 0 and 1 are the handheld's own warning levels; row 8 keeps the symbol hidden so
// only the warning management acts.
const std::array<Preset, presetCount> PresetTable{{
    // alkMax, alkMin, nicMax, nicMin, alkLevel 1..3, nicLevel 1..3, alkOnce, alkHide, nicOnce, nicHide
    {280, 210, 245, 210, {210, 190, 180}, {210, 190, 180}, 0, 0, 0, 0},
    {280, 210, 245, 210, {200, 190, 180}, {200, 190, 180}, 0, 0, 0, 0},
    {280, 210, 245, 210, {200, 190, 180}, {210, 190, 180}, 0, 1, 0, 1},
    {280, 210, 245, 210, {200, 190, 180}, {210, 190, 180}, 1, 1, 1, 1},
    {245, 210, 245, 210, {210, 190, 180}, {200, 190, 180}, 0, 1, 0, 1},
    {245, 210, 245, 210, {210, 190, 180}, {200, 190, 180}, 1, 1, 1, 1},
    {290, 240, 280, 230, {250, 240, 230}, {240, 230, 220}, 0, 1, 0, 1},
    {290, 240, 280, 230, {250, 240, 230}, {240, 230, 220}, 1, 1, 1, 1},
    {150, 143, 150, 143, {220, 200, 180}, {230, 210, 190}, 1, 1, 1, 1},
    {235, 200, 235, 200, {230, 220, 210}, {230, 220, 210}, 1, 1, 1, 0},
}};

void ApplyPreset(PatchSettings &settings, int index)
{
    if (index < 0 || index >= presetCount)
        return;
    const Preset &row = PresetTable[static_cast<std::size_t>(index)];
    settings.alkMax = row.alkMax;
    settings.alkMin = row.alkMin;
    settings.nicMax = row.nicMax;
    settings.nicMin = row.nicMin;
    settings.alkLevel = row.alkLevel;
    settings.nicLevel = row.nicLevel;
    settings.alkOnce = row.alkOnce;
    settings.alkHide = row.alkHide;
    settings.nicOnce = row.nicOnce;
    settings.nicHide = row.nicHide;
}

PatchSettings StartSettings()
{
    PatchSettings settings;
    ApplyPreset(settings, 0);
    return settings;
}

std::array<qint16, 8> ComputeBars(qint16 min, qint16 max)
{
    // Bar i is min + i * (max - min) / 7 rounded to nearest, worked out exactly in int:
    // 7 * value = 7 * min + i * span. An exact half cannot occur (2 * that sum is even, 7 * odd
    // is odd), so rounding is floor((2 * sum + 7) / 14). Every bar lies between min and max,
    // so it fits 16 bits even for a damaged file's values, and bar 7 is max exactly.
    const int span = int{max} - int{min};
    std::array<qint16, 8> bars{};
    for (int i = 0; i < 8; ++i) {
        const int twice = 2 * (7 * int{min} + i * span) + 7;
        const int floored = twice >= 0 ? twice / 14 : -((-twice + 13) / 14);
        bars[static_cast<std::size_t>(i)] = static_cast<qint16>(floored);
    }
    return bars;
}

void ComputeBatteryBars(PatchSettings &settings, Battery battery)
{
    const BatteryFields &fields = FieldsOf(battery);
    settings.*fields.bars = ComputeBars(settings.*fields.min, settings.*fields.max);
}

void ComputeAlkBars(PatchSettings &settings)
{
    ComputeBatteryBars(settings, Battery::Alkaline);
}

void ComputeNicBars(PatchSettings &settings)
{
    ComputeBatteryBars(settings, Battery::NiCad);
}

bool InsideControlRanges(const PatchSettings &s)
{
    bool inside = symXRange.contains(s.symX) && symYRange.contains(s.symY) && calibMaxRange.contains(s.alkMax) &&
                  calibMinRange.contains(s.alkMin) && calibMaxRange.contains(s.nicMax) &&
                  calibMinRange.contains(s.nicMin);
    for (std::size_t i = 0; i < 3; ++i)
        inside = inside && levelRanges[i].contains(s.alkLevel[i]) && levelRanges[i].contains(s.nicLevel[i]);
    return inside;
}
