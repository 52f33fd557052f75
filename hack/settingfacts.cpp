// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingfacts.h"

const SettingFact *FactNamed(std::string_view name)
{
    for (const SettingFact &fact : settingFacts)
        if (name == fact.name)
            return &fact;
    return nullptr;
}

const SettingFact &FactOf(SettingRole role, Battery battery, int level)
{
    for (const SettingFact &fact : settingFacts)
        if (fact.role == role && (fact.role == SettingRole::X || fact.role == SettingRole::Y ||
                                  (fact.battery == battery && fact.level == level)))
            return fact;
    return settingFacts.front();
}

qint16 &ValueOf(PatchSettings &s, const SettingFact &fact)
{
    const BatteryFields &fields = FieldsOf(fact.battery);
    switch (fact.role) {
    case SettingRole::Max:
        return s.*fields.max;
    case SettingRole::Min:
        return s.*fields.min;
    case SettingRole::Level:
        return (s.*fields.level)[std::size_t(fact.level)];
    case SettingRole::Hide:
        return s.*fields.hide;
    case SettingRole::Once:
        return s.*fields.once;
    case SettingRole::X:
        return s.symX;
    case SettingRole::Y:
        break;
    }
    return s.symY;
}

qint16 ValueOf(const PatchSettings &settings, const SettingFact &fact)
{
    PatchSettings copy = settings;
    return ValueOf(copy, fact);
}

TiedSettings TiedBy(const BrokenRule &rule)
{
    switch (rule.rule) {
    case EditRule::CalibrationSpan:
        return {&FactOf(SettingRole::Max, rule.battery), &FactOf(SettingRole::Min, rule.battery)};
    case EditRule::Levels1And2:
        return {&FactOf(SettingRole::Level, rule.battery, 0), &FactOf(SettingRole::Level, rule.battery, 1)};
    case EditRule::Levels2And3:
        break;
    }
    return {&FactOf(SettingRole::Level, rule.battery, 1), &FactOf(SettingRole::Level, rule.battery, 2)};
}
