// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editrules.h"

std::vector<BrokenRule> BrokenRules(const PatchSettings &settings)
{
    std::vector<BrokenRule> broken;
    // The order of this list and of the checks below decides which rule FirstBrokenRule returns.
    for (const Battery battery : {Battery::Alkaline, Battery::NiCad}) {
        const BatteryFields &fields = FieldsOf(battery);
        const std::array<qint16, 3> &level = settings.*fields.level;
        if (!CalibrationApart(settings.*fields.max, settings.*fields.min))
            broken.push_back({battery, EditRule::CalibrationSpan});
        // Levels 250, 246, 241 break only this rule: 250 - 246 is 4, under the gap of 5, while 246
        // - 241 just meets it.
        if (!LevelsApart(level[0], level[1]))
            broken.push_back({battery, EditRule::Levels1And2});
        if (!LevelsApart(level[1], level[2]))
            broken.push_back({battery, EditRule::Levels2And3});
    }
    return broken;
}

std::optional<BrokenRule> FirstBrokenRule(const PatchSettings &settings)
{
    const std::vector<BrokenRule> broken = BrokenRules(settings);
    // Calling front() on an empty vector is undefined, so this return has to come first.
    if (broken.empty())
        return std::nullopt;
    return broken.front();
}
