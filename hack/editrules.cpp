// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editrules.h"

// Runs one set of checks over both battery types through the member pointers of FieldsOf,
// returning at the first failure, so later breaks go unreported.
std::optional<BrokenRule> FirstBrokenRule(const PatchSettings &settings)
{
    for (const Battery battery : {Battery::Alkaline, Battery::NiCad}) {
        const BatteryFields &fields = FieldsOf(battery);
        const std::array<qint16, 3> &level = settings.*fields.level;
        if (!CalibrationApart(settings.*fields.max, settings.*fields.min))
            return BrokenRule{battery, EditRule::CalibrationSpan};
        // Levels 240, 236, 230 stop here: 240 - 236 is 4, under 5; 235 would pass.
        if (!LevelsApart(level[0], level[1]))
            return BrokenRule{battery, EditRule::Levels1And2};
        if (!LevelsApart(level[1], level[2]))
            return BrokenRule{battery, EditRule::Levels2And3};
    }
    return std::nullopt;
}
