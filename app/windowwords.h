// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "numbertext.h"
#include "patchsettings.h"

#include <QLocale>
#include <QString>

#include <array>

// Words the window shows that --print repeats, so both say the same.
inline const QString hideCaption = QStringLiteral("Hide symbol if voltage is above max.");
inline const QString onceCaption = QStringLiteral("Warn me once only per level");

// A battery type's name: its frame's caption and its heading in --print.
[[nodiscard]] constexpr const char *BatteryCaption(Battery battery)
{
    return battery == Battery::Alkaline ? "Alkaline" : "NiCad";
}

// A number printed after a text: a blank where a minus would go, the digits, a blank.
[[nodiscard]] inline QString PrintForm(int v)
{
    return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v) + QLatin1Char(' ');
}

// The preview's two lines under the device picture: "X-Pos: 136 " and "Y-Pos: 40 ".
[[nodiscard]] inline std::array<QString, 2> PositionTexts(const PatchSettings &settings)
{
    return {QStringLiteral("X-Pos:") + PrintForm(settings.symX), QStringLiteral("Y-Pos:") + PrintForm(settings.symY)};
}

// A warning level's label, in volts: "2.15 V".
[[nodiscard]] inline QString LevelLabelText(qint16 level, const QLocale &locale = QLocale())
{
    return LevelNumberText(level, locale) + QStringLiteral(" V");
}
