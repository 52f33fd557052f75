// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hackimage.h"
#include "patchsettings.h"

#include <array>

// What the scan found, by the last block marker in the file.
enum class HackKind : qint16 {
    None = 0,      // no block marker (position operands alone do not count), or no file
    Version1x = 1, // calibration only
    Version3x = 2, // calibration and warning levels
};

// The byte patterns the loader looks for.
inline constexpr std::array<Byte, 8> calibrationMarker{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
inline constexpr std::array<Byte, 8> warningMarker{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01};
inline constexpr std::array<Byte, 4> positionOperand{0x26, 0x3C, 0x00, 0x00}; // MOVE.L #imm,D3

// Offsets inside the calibration block, from calibPos.
inline constexpr Index calibAlkMax = 0;
inline constexpr Index calibAlkMin = 14;
inline constexpr Index calibNicMax = 16;
inline constexpr Index calibNicMin = 30;
inline constexpr Index calibHideFlags = 32;
// Offsets inside the warning block, from levelPos (= marker index + 10).
inline constexpr std::array<Index, 3> levelAlk{0, 6, 12};
inline constexpr std::array<Index, 3> levelNic{18, 24, 30};
inline constexpr Index levelOnceFlags = 36; // a word; the flags are in its low byte

// Each battery type's places in the two blocks, in the order of batteryFields: its top and
// bottom bars, its levels, and its bit in the hide and once flags.
struct BatteryLayout {
    Index calibMax;
    Index calibMin;
    std::array<Index, 3> levels;
    int flag;
};
inline constexpr std::array<BatteryLayout, 2> batteryLayouts{{
    {calibAlkMax, calibAlkMin, levelAlk, 0x01},
    {calibNicMax, calibNicMin, levelNic, 0x02},
}};

// Division that rounds down also for negative values, so a damaged word still decodes to
// a defined position and a damaged position still encodes to a defined offset.
[[nodiscard]] constexpr int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Where the scan found each field; 0 means not found (no found place is ever 0).
struct FieldPlaces {
    qint16 calibPos = 0; // first byte after the calibration marker
    qint16 levelPos = 0; // high byte of alkLevel(1)
    qint16 posPos1 = 0;  // low word of the first position operand
    qint16 posPos2 = 0;  // low word of the last position operand after the first

    friend bool operator==(const FieldPlaces &, const FieldPlaces &) = default;
};

struct ScanResult {
    HackKind kind = HackKind::None;
    FieldPlaces places;
    PatchSettings settings; // the start settings with every field the file holds overwritten
};

// Scans the image byte by byte for the markers and operands; the last occurrence of a
// marker wins. Fields the file does not hold keep their values from `start`.
// Decoded values are passed on unchanged, even outside the controls' ranges.
[[nodiscard]] ScanResult ScanHackImage(const HackImage &image, const PatchSettings &start);
