#include "platform/foundation/NumberFormatter.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quillow::platform {
namespace {

using Style = NumberFormatter::Style;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumberFormatter, FormatsForTheLocaleAndStyle) {
    struct Case {
        const char* locale;
        Style style;
        int minFraction;  // -1 keeps the style's default
        int maxFraction;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        // Halves go to the even neighbour.
        {"en_US", Style::Decimal, -1, 0, 1234567.5, "1,234,568"},
        {"en_US", Style::Decimal, -1, 0, 1234568.5, "1,234,568"},
        {"en_US", Style::Decimal, -1, 0, 2.5, "2"},
        {"en_US", Style::Decimal, -1, 0, 3.5, "4"},
        {"en_US", Style::Decimal, -1, 0, -2.5, "-2"},
        {"en_US", Style::Decimal, -1, 2, 0.125, "0.12"},
        {"en_US", Style::Decimal, -1, 2, 0.375, "0.38"},
        // Decimal defaults to 0..3 fraction digits.
        {"en_US", Style::Decimal, -1, -1, 1234567.5, "1,234,567.5"},
        {"en_US", Style::Decimal, -1, -1, 3.14159, "3.142"},
        {"en_US", Style::Decimal, -1, -1, 7.0, "7"},
        {"en_US", Style::Decimal, 2, -1, 7.0, "7.00"},
        {"en_US", Style::Decimal, 1, 1, 12.345, "12.3"},
        {"en_US", Style::Decimal, -1, -1, 999.9996, "1,000"},
        // No style: bare digits, no fraction.
        {"en_US", Style::None, -1, -1, 1234567.5, "1234568"},
        {"en_US", Style::None, -1, -1, 0.4, "0"},
        {"en_US", Style::None, -1, 2, 1234.5, "1234.5"},
        {"de_DE", Style::Decimal, -1, 0, 1234567.5, "1.234.568"},
        {"de_DE", Style::Decimal, -1, -1, 1234.5, "1.234,5"},
        {"de_DE", Style::None, -1, 1, 1234.25, "1234,2"},
        // Swedish groups with a no-break space (U+00A0 in ICU 72).
        {"sv_SE", Style::Decimal, -1, 0, 1234567.5, "1\u00A0234\u00A0568"},
        {"sv_SE", Style::Decimal, -1, -1, 0.5, "0,5"},
    };
    for (const auto& c : cases) {
        NumberFormatter formatter(c.locale);
        formatter.setNumberStyle(c.style);
        if (c.minFraction >= 0) {
            formatter.setMinimumFractionDigits(c.minFraction);
        }
        if (c.maxFraction >= 0) {
            formatter.setMaximumFractionDigits(c.maxFraction);
        }
        EXPECT_EQ(formatter.stringFromNumber(c.value), c.expected)
            << c.locale << " style " << static_cast<int>(c.style) << " value " << c.value;
    }
}

TEST(NumberFormatter, NewFormatterHasNoStyle) {
    NumberFormatter formatter("en_US");
    EXPECT_EQ(formatter.numberStyle(), Style::None);
    EXPECT_EQ(formatter.minimumFractionDigits(), 0);
    EXPECT_EQ(formatter.maximumFractionDigits(), 0);
    EXPECT_EQ(formatter.locale(), "en_US");
    EXPECT_EQ(formatter.stringFromNumber(98765.4), "98765");
}

TEST(NumberFormatter, FractionDigitSettersKeepMinimumAtMostMaximum) {
    using Step = std::pair<char, int>;  // 's' style (0 None, 1 Decimal), 'n' minimum, 'x' maximum
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int expectedMin;
        int expectedMax;
    };
    const Case cases[] = {
        {"decimal defaults", {{'s', 1}}, 0, 3},
        {"minimum above maximum raises the maximum", {{'s', 1}, {'n', 5}}, 5, 5},
        {"maximum below minimum lowers the minimum", {{'s', 1}, {'n', 2}, {'x', 1}}, 1, 1},
        {"minimum on an unstyled formatter", {{'n', 2}}, 2, 2},
        {"choosing a style restores its digits", {{'s', 1}, {'n', 4}, {'s', 1}}, 0, 3},
        {"no style restores zero digits", {{'s', 1}, {'x', 6}, {'s', 0}}, 0, 0},
        {"negative clamps to zero", {{'s', 1}, {'n', -3}, {'x', -1}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NumberFormatter formatter("en_US");
        for (const auto& [what, value] : c.steps) {
            if (what == 's') {
                formatter.setNumberStyle(value == 1 ? Style::Decimal : Style::None);
            } else if (what == 'n') {
                formatter.setMinimumFractionDigits(value);
            } else {
                formatter.setMaximumFractionDigits(value);
            }
        }
        EXPECT_EQ(formatter.minimumFractionDigits(), c.expectedMin);
        EXPECT_EQ(formatter.maximumFractionDigits(), c.expectedMax);
    }
}

TEST(NumberFormatter, ChangedSettingsAreNeverServedStaleText) {
    NumberFormatter formatter("en_US");
    formatter.setNumberStyle(Style::Decimal);
    EXPECT_EQ(formatter.stringFromNumber(1234.5678), "1,234.568");
    formatter.setMaximumFractionDigits(1);
    EXPECT_EQ(formatter.stringFromNumber(1234.5678), "1,234.6");
    formatter.setMinimumFractionDigits(3);
    EXPECT_EQ(formatter.stringFromNumber(1234.5678), "1,234.568");
    formatter.setNumberStyle(Style::None);
    EXPECT_EQ(formatter.stringFromNumber(1234.5678), "1235");
}

TEST(NumberFormatter, RepeatedValuesGiveTheSameTextAsAFreshFormatter) {
    // Recent results are remembered; whatever is remembered must match what a
    // formatter with no history says, including values that compare oddly.
    const double values[] = {1.5, 2.5, 1.5, 0.0, -0.0, 0.0, kNaN, kNaN, 1.5,  3.25, 4.0,       5.0,
                             6.0, 7.0, 8.0, 9.0, 10.0, 1.5, 2.5,  -0.0, 1e15, 1e15, -kInfinity};
    NumberFormatter reused("en_US");
    reused.setNumberStyle(Style::Decimal);
    reused.setMaximumFractionDigits(1);
    for (double value : values) {
        NumberFormatter fresh("en_US");
        fresh.setNumberStyle(Style::Decimal);
        fresh.setMaximumFractionDigits(1);
        EXPECT_EQ(reused.stringFromNumber(value), fresh.stringFromNumber(value)) << "value " << value;
    }
}

TEST(NumberFormatter, NonFiniteValuesFormatAsTheLocaleWritesThem) {
    NumberFormatter formatter("en_US");
    formatter.setNumberStyle(Style::Decimal);
    EXPECT_EQ(formatter.stringFromNumber(kNaN), "NaN");
    EXPECT_EQ(formatter.stringFromNumber(kInfinity), "\u221E");
    EXPECT_EQ(formatter.stringFromNumber(-kInfinity), "-\u221E");

    NumberFormatter swedish("sv_SE");
    EXPECT_FALSE(swedish.stringFromNumber(kNaN).empty());
    EXPECT_FALSE(swedish.stringFromNumber(-kInfinity).empty());
}

TEST(NumberFormatter, EmptyLocaleFollowsTheDefaultLocale) {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    ASSERT_TRUE(U_SUCCESS(status));

    NumberFormatter formatter;
    formatter.setNumberStyle(Style::Decimal);
    formatter.setMaximumFractionDigits(0);
    const std::string text = formatter.stringFromNumber(1234567.5);

    icu::Locale::setDefault(previous, status);
    EXPECT_EQ(formatter.locale(), "");
    EXPECT_EQ(text, "1.234.568");
}

}  // namespace
}  // namespace quillow::platform
