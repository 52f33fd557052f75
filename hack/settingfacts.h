// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The facts of every setting a user changes, stated once: the name --set and --print
// --json give it, the field of PatchSettings behind it, its range and step, and the rule
// that ties it to a neighbour. --set, --help, the editing rules and the words take them
// from here; the window's controls take the same ranges (patchsettings.h), which this
// table names. A new setting is a row here and a field there.
#pragma once

#include "editrules.h"
#include "patchsettings.h"

#include <array>
#include <vector>

// What a setting is, which says how it is typed and shown.
enum class SettingRole {
    Max,   // a calibration maximum, in hundredths of a volt
    Min,   // a calibration minimum
    Level, // a warning level
    Hide,  // a flag: hide the symbol above max
    Once,  // a flag: warn once only per level
    X,     // the symbol's left column, in pixels
    Y,     // its top row
};

struct SettingFact {
    const char *name; // "alkaline.level1", as --set takes it and --print --json writes it
    SettingRole role;
    Battery battery;  // for the voltages and flags; Alkaline for the position
    int level;        // SettingRole::Level: 0 is warning level 1
    ValueRange range; // what the window's control allows; 0 to 1 for a flag
    int step;         // the value moves in steps of this much: 8 pixels for X, else 1
    // The rule that ties it to a neighbour: it must lie `gap` above the setting `above`
    // names (empty when none ties it from below).
    const char *above; // the setting it must lie above, or nullptr
    int gap;           // by at least this much
};

[[nodiscard]] constexpr bool IsVoltage(SettingRole role)
{
    return role == SettingRole::Max || role == SettingRole::Min || role == SettingRole::Level;
}
[[nodiscard]] constexpr bool IsFlag(SettingRole role)
{
    return role == SettingRole::Hide || role == SettingRole::Once;
}

inline constexpr ValueRange flagRange{0, 1};
inline constexpr int symbolStep = 8; // the hack moves the symbol in steps of 8 pixels

// The seven settings of a battery type, named `names` in this order: max, min, level1 to
// level3, hide, once. Both types have the same ranges and rules.
[[nodiscard]] constexpr std::array<SettingFact, 7> BatteryFacts(Battery battery, std::array<const char *, 7> names)
{
    return {{
        {names[0], SettingRole::Max, battery, 0, calibMaxRange, 1, names[1], calibrationSpan},
        {names[1], SettingRole::Min, battery, 0, calibMinRange, 1, nullptr, 0},
        {names[2], SettingRole::Level, battery, 0, levelRanges[0], 1, names[3], levelGap},
        {names[3], SettingRole::Level, battery, 1, levelRanges[1], 1, names[4], levelGap},
        {names[4], SettingRole::Level, battery, 2, levelRanges[2], 1, nullptr, 0},
        {names[5], SettingRole::Hide, battery, 0, flagRange, 1, nullptr, 0},
        {names[6], SettingRole::Once, battery, 0, flagRange, 1, nullptr, 0},
    }};
}

[[nodiscard]] constexpr std::array<SettingFact, 16> JoinedFacts(const std::array<SettingFact, 7> &alkaline,
                                                                const std::array<SettingFact, 7> &nicad,
                                                                const std::array<SettingFact, 2> &position)
{
    std::array<SettingFact, 16> all{};
    std::size_t at = 0;
    for (const SettingFact &fact : alkaline)
        all[at++] = fact;
    for (const SettingFact &fact : nicad)
        all[at++] = fact;
    for (const SettingFact &fact : position)
        all[at++] = fact;
    return all;
}

// In --help's order: each battery type's seven, then the position.
inline constexpr std::array<SettingFact, 16> settingFacts =
    JoinedFacts(BatteryFacts(Battery::Alkaline, {"alkaline.max", "alkaline.min", "alkaline.level1", "alkaline.level2",
                                                 "alkaline.level3", "alkaline.hide", "alkaline.once"}),
                BatteryFacts(Battery::NiCad, {"nicad.max", "nicad.min", "nicad.level1", "nicad.level2", "nicad.level3",
                                              "nicad.hide", "nicad.once"}),
                {{
                    {"position.x", SettingRole::X, Battery::Alkaline, 0, symXRange, symbolStep, nullptr, 0},
                    {"position.y", SettingRole::Y, Battery::Alkaline, 0, symYRange, 1, nullptr, 0},
                }});

// The row of that name, or nullptr.
[[nodiscard]] const SettingFact *FactNamed(std::string_view name);
// The row of a role of one battery type (`level` for a warning level).
[[nodiscard]] const SettingFact &FactOf(SettingRole role, Battery battery = Battery::Alkaline, int level = 0);

// The field a row stands for.
[[nodiscard]] qint16 &ValueOf(PatchSettings &settings, const SettingFact &fact);
[[nodiscard]] qint16 ValueOf(const PatchSettings &settings, const SettingFact &fact);

// The two settings a broken rule ties: the one that must lie higher, and the other.
struct TiedSettings {
    const SettingFact *higher;
    const SettingFact *lower;
};
[[nodiscard]] TiedSettings TiedBy(const BrokenRule &rule);

// Whether a value lies on its row's steps within its range.
[[nodiscard]] constexpr bool OnItsSteps(const SettingFact &fact, qint64 value)
{
    return (value - fact.range.low) % fact.step == 0;
}
