// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number-to-text of the bar and warning-level labels, in the user's locale.
#include "coretest.h"
#include "numbertext.h"

#include <gtest/gtest.h>

namespace {

// One row gives a language, a value and the exact text expected, so a stray zero or a wrong
// separator fails the row.
struct TextCase {
    std::string name;
    QLocale::Language language;
    float value;
    QString text;
};

class NumberTexts : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTexts, ShortestFormInTheLocale)
{
    const TextCase &c = GetParam();
    // The locale is made from the language alone, so Qt picks the territory, and with it the
    // digits and the decimal separator that the row expects.
    EXPECT_EQ(NumberText(c.value, QLocale(c.language)), c.text);
}

// Values are mostly written as hundredths over 100.0f: 285 becomes 2.85, which a float holds only
// nearly, yet the text must not show the error. The grouping rows need a value of at least 1000,
// as English would otherwise write 3,276.7.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTexts,
    testing::Values(TextCase{"TrailingZeroDropped", QLocale::C, 210 / 100.0f, "2.1"},
                    TextCase{"TwoDecimals", QLocale::C, 285 / 100.0f, "2.85"},
                    TextCase{"Whole", QLocale::C, 200 / 100.0f, "2"},
                    TextCase{"SmallestMin", QLocale::C, 143 / 100.0f, "1.43"},
                    TextCase{"Negative", QLocale::C, -5 / 100.0f, "-0.05"},
                    TextCase{"SevenDigitsAtMost", QLocale::C, 1.0f / 3.0f, "0.3333333"},
                    TextCase{"NoGroupSeparator", QLocale::English, 32767 / 100.0f * 10, "3276.7"},
                    TextCase{"GermanComma", QLocale::German, 285 / 100.0f, "2,85"},
                    TextCase{"GermanWhole", QLocale::German, 200 / 100.0f, "2"},
                    TextCase{"GermanNoGroupSeparator", QLocale::German, 1234.5f, "1234,5"},
                    // A locale with digits of its own writes the number in them whole,
                    // the sign too: never its separator between ASCII digits.
                    TextCase{"ArabicWholeForm", QLocale::Arabic, 210 / 100.0f, "\u0662\u066B\u0661"},
                    TextCase{"ArabicWhole", QLocale::Arabic, 200 / 100.0f, "\u0662"},
                    TextCase{"ArabicNegative", QLocale::Arabic, -5 / 100.0f, "\u061C-\u0660\u066B\u0660\u0665"},
                    TextCase{"ArabicNoGroupSeparator", QLocale::Arabic, 1234.5f,
                             "\u0661\u0662\u0663\u0664\u066B\u0665"},
                    TextCase{"PersianWholeForm", QLocale::Persian, 285 / 100.0f, "\u06F2\u066B\u06F8\u06F5"}),
    RowName{});

TEST(BarLabels, TopLabelShowsTheTopBar)
{
    // Eight labels run from the top value down to the bottom one in even steps of 50 / 7, about
    // 7.14 hundredths. The second is 290 - 7.14 = 282.86, shown as 2.83.
    const std::array<QString, 8> expected{"2.9", "2.83", "2.76", "2.69", "2.61", "2.54", "2.47", "2.4"};
    EXPECT_EQ(BarLabelTexts(ComputeBars(240, 290), QLocale::c()), expected);
}

TEST(BarLabels, WidestSpanInGerman)
{
    // Here the step is (350 - 140) / 7 = 30, so index 5 falls on 350 - 150 = 200 and shows a whole
    // number without a comma.
    const auto texts = BarLabelTexts(ComputeBars(140, 350), QLocale(QLocale::German));
    EXPECT_EQ(texts[0], "3,5");
    EXPECT_EQ(texts[5], "2");
    EXPECT_EQ(texts[7], "1,4");
}

// The level is in hundredths, and both texts come from the same level, so they differ in the
// decimal separator at most.
struct LevelCase {
    std::string name;
    qint16 level;
    QString c, german;
};

class LevelLabels : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelLabels, RoundedToFiveForTheTextOnly)
{
    const LevelCase &c = GetParam();
    EXPECT_EQ(LevelNumberText(c.level, QLocale::c()), c.c);
    EXPECT_EQ(LevelNumberText(c.level, QLocale(QLocale::German)), c.german);
}

// The nearest multiple of five wins: 212 goes down to 210, 213 up to 215, and 207 down to 205. 250
// and 155 are multiples already and stay as they are.
INSTANTIATE_TEST_SUITE_P(Levels, LevelLabels,
                         testing::Values(LevelCase{"MultipleOfFive", 210, "2.1", "2,1"},
                                         LevelCase{"RoundsDown", 212, "2.1", "2,1"},
                                         LevelCase{"RoundsUp", 213, "2.15", "2,15"},
                                         LevelCase{"UpToFive", 207, "2.05", "2,05"}, LevelCase{"Whole", 200, "2", "2"},
                                         LevelCase{"Top", 250, "2.5", "2,5"}, LevelCase{"Lowest", 155, "1.55", "1,55"}),
                         RowName{});

} // namespace
