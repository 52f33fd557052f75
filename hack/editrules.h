// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules that keep one battery type's values in line, stated once: the window's
// handlers follow them when a bar moves (they move the neighbour that breaks one), the
// command line refuses settings that break them, and the tests check both against them.
//   The calibration: the maximum at least 7 hundredths above the minimum, so that the
//   eight bars' thresholds all differ.
//   The warning levels: each at least 5 hundredths below the one before, level 1 highest.
#pragma once

#include "patchsettings.h"

#include <array>
#include <optional>
#include <vector>

inline constexpr int calibrationSpan = 7; // hundredths of a volt
inline constexpr int levelGap = 5;

// Whether a calibration pair keeps the span.
[[nodiscard]] constexpr bool CalibrationApart(qint16 max, qint16 min)
{
    return int{max} - int{min} >= calibrationSpan;
}
// The value a neighbour takes when a move breaks the span: the minimum under a lowered
// maximum, the maximum over a raised minimum.
[[nodiscard]] constexpr qint16 MinimumBelow(qint16 max)
{
    return static_cast<qint16>(max - calibrationSpan);
}
[[nodiscard]] constexpr qint16 MaximumAbove(qint16 min)
{
    return static_cast<qint16>(min + calibrationSpan);
}

// Whether a level lies far enough below the one before it.
[[nodiscard]] constexpr bool LevelsApart(qint16 higher, qint16 lower)
{
    return int{higher} - int{lower} >= levelGap;
}
[[nodiscard]] constexpr qint16 LevelBelow(qint16 higher)
{
    return static_cast<qint16>(higher - levelGap);
}
[[nodiscard]] constexpr qint16 LevelAbove(qint16 lower)
{
    return static_cast<qint16>(lower + levelGap);
}

// One rule of one battery type.
enum class EditRule {
    CalibrationSpan, // max at least 7 above min
    Levels1And2,     // level 2 at least 5 below level 1
    Levels2And3,     // level 3 at least 5 below level 2
};
struct BrokenRule {
    Battery battery;
    EditRule rule;
    friend bool operator==(const BrokenRule &, const BrokenRule &) = default;
};

// The first rule the settings break, Alkaline before NiCad, in the order of EditRule;
// nothing when they keep them all.
[[nodiscard]] std::optional<BrokenRule> FirstBrokenRule(const PatchSettings &settings);
// Every rule the settings break, in that order: the command line names them all at once.
[[nodiscard]] std::vector<BrokenRule> BrokenRules(const PatchSettings &settings);
