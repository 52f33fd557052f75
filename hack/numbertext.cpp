#include "numbertext.h"

#include <cmath>

QString NumberText(float value, const QLocale &locale)
{
    // 'g' with seven digits is the shortest form up to single precision; Qt drops trailing
    // zeros for 'g'. Group separators never belong in a voltage.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(static_cast<double>(value), 'g', 7);
}

std::array<QString, 8> BarLabelTexts(const std::array<qint16, 8> &bars, const QLocale &locale)
{
    std::array<QString, 8> texts;
    for (std::size_t k = 0; k < 8; ++k)
        texts[k] = NumberText(static_cast<float>(bars[7 - k]) / 100.0f, locale);
    return texts;
}

QString LevelLabelText(qint16 level, const QLocale &locale)
{
    // The nearest multiple of 5; a whole number never lies halfway.
    const double rounded = 5.0 * std::floor(level / 5.0 + 0.5);
    return NumberText(static_cast<float>(rounded) / 100.0f, locale) + QStringLiteral(" V");
}
