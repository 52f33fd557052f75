// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbertext.h"

#include <cmath>

QString NumberText(float value, const QLocale &locale)
{
    // 'g' with seven digits is the shortest form up to single precision, without trailing
    // zeros. The number is written whole in the locale's form, its digits and sign too:
    // the locale's separator between ASCII digits ("2٫1") is a mix no convention uses.
    // No group separator: the labels are as narrow as the design's.
    QLocale form = locale;
    form.setNumberOptions(form.numberOptions() | QLocale::OmitGroupSeparator);
    return form.toString(static_cast<double>(value), 'g', 7);
}

std::array<QString, 8> BarLabelTexts(const std::array<qint16, 8> &bars, const QLocale &locale)
{
    std::array<QString, 8> texts;
    for (std::size_t k = 0; k < 8; ++k)
        texts[k] = NumberText(static_cast<float>(bars[7 - k]) / 100.0f, locale);
    return texts;
}

QString LevelNumberText(qint16 level, const QLocale &locale)
{
    // The nearest multiple of 5; a whole number never lies halfway.
    const double rounded = 5.0 * std::floor(level / 5.0 + 0.5);
    return NumberText(static_cast<float>(rounded) / 100.0f, locale);
}
