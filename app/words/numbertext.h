// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <array>

// The general number-to-text form of the labels: shortest decimal form, at most seven
// significant digits, no trailing zeros, no group separator, all in the locale's own form
// ("2.1", "2,85", "2", Arabic "٢٫١").
[[nodiscard]] QString NumberText(float value, const QLocale &locale = QLocale());

// Texts of the bar labels, index k = label k from the top, which shows bar 7 - k.
[[nodiscard]] std::array<QString, 8> BarLabelTexts(const std::array<qint16, 8> &bars,
                                                   const QLocale &locale = QLocale());

// A warning level's number, rounded to a multiple of 5 for the text only (the window's
// words add the unit): 210 -> "2.1", 213 -> "2.15", 200 -> "2".
[[nodiscard]] QString LevelNumberText(qint16 level, const QLocale &locale = QLocale());
