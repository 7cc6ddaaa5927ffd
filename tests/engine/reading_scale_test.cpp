#include "core/IntensityClass.h"
#include "engine/ReadingScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillow::engine {
namespace {

TEST(RoundForDisplay, StepGrowsWithTheValueAndBoundsBelongToTheLowerBand) {
    struct Case {
        float in, out;
    };
    for (const Case& c : {Case{7.3f, 7.3f}, Case{10.0f, 10.0f}, Case{-3.0f, -3.0f}, Case{10.1f, 10.0f},
                          Case{12.5f, 15.0f},  // halves away from zero
                          Case{100.0f, 100.0f}, Case{102.4f, 100.0f}, Case{105.0f, 110.0f}, Case{500.0f, 500.0f},
                          Case{512.4f, 500.0f}, Case{512.5f, 525.0f}, Case{1000.0f, 1000.0f}, Case{1012.5f, 1000.0f},
                          Case{3240.0f, 3250.0f}, Case{5000.0f, 5000.0f}, Case{5001.0f, 5000.0f},
                          Case{5250.0f, 5500.0f}, Case{10080.0f, 10000.0f}, Case{144000.0f, 144000.0f}}) {
        EXPECT_EQ(roundForDisplay(c.in), c.out) << c.in;
    }
    EXPECT_TRUE(std::isnan(roundForDisplay(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ClassValue, LeafAndPaperDoubleTheScaleBelow2700Lux) {
    struct Case {
        float lux;
        bool window;
        float value;
        core::IntensityClass cls;
    };
    using C = core::IntensityClass;
    for (const Case& c :
         {Case{200, false, 480, C::VeryLow}, Case{200, true, 240, C::VeryLow}, Case{250, false, 600, C::Low},
          Case{1200, false, 3000, C::Medium}, Case{1200, true, 1500, C::Low}, Case{2700, false, 3250, C::Medium},
          Case{8400, false, 10000, C::High}, Case{8400, true, 10000, C::High}, Case{120000, false, 144000, C::High},
          // Just below each boundary of the leaf and paper scale, and just at it.
          Case{223.9f, false, 525, C::VeryLow}, Case{224.0f, false, 550, C::Low}, Case{1119.0f, false, 2750, C::Medium},
          Case{1100.0f, false, 2750, C::Medium}, Case{1090.0f, false, 2500, C::Low},
          // ... and of the window scale.
          Case{447.0f, true, 525, C::VeryLow}, Case{448.0f, true, 550, C::Low}, Case{2180.0f, true, 2500, C::Low},
          Case{2260.0f, true, 2750, C::Medium}, Case{8120.0f, true, 9500, C::Medium},
          Case{8200.0f, true, 10000, C::High}}) {
        const float v = classValueFor(c.lux, c.window);
        EXPECT_EQ(v, c.value) << c.lux << (c.window ? " window" : " leaf");
        EXPECT_EQ(core::intensityClassFor(v), c.cls) << c.lux;
    }
}

TEST(CursorOffset, CentresOnTheValueAndStaysOnTheBar) {
    constexpr double W = 300, c = 20;
    struct Case {
        float value;
        double offset;
    };
    for (const Case& k : {Case{0, -10},               // −0.5 c = −10: kept
                          Case{7500, 150 - 10},       // the middle of the scale
                          Case{15000, W - 0.75 * c},  // past W − 0.55 c: pulled in
                          Case{144000, W - 0.75 * c}, Case{14000, 14000 * W / 15000 - 10}}) {
        EXPECT_DOUBLE_EQ(cursorOffsetFor(k.value, W, c), k.offset) << k.value;
    }
    // A wide cursor at 0 would stick out to the left: held at −10.
    EXPECT_DOUBLE_EQ(cursorOffsetFor(0, W, 40), -10);
    EXPECT_DOUBLE_EQ(cursorOffsetFor(0, W, 10), -5);
}

// A brighter scene never reads lower: the lux figure, the class value and the
// foot-candle range move with the light in every mode. (Above 300 fc the
// range collapses to its first value by design, so its second value is
// checked below that.)
TEST(DisplayedReading, NeverFallsAsTheLightRisesInAnyMode) {
    for (bool window : {false, true}) {
        float previousLux = 0, previousClass = 0, previousFirst = 0, previousSecond = 0;
        for (float a = 0; a <= 20000; a += 0.25f) {
            const float lux = displayLux(a, window);
            const float cls = classValueFor(a, window);
            EXPECT_GE(lux, previousLux) << a << " lux" << (window ? " window" : "");
            EXPECT_GE(cls, previousClass) << a << " lux" << (window ? " window" : "");
            previousLux = lux;
            previousClass = cls;
        }
        for (float b = 0; b <= 2000; b += 0.025f) {
            const auto range = displayFootCandles(b, window);
            EXPECT_GE(range.first, previousFirst) << b << " fc" << (window ? " window" : "");
            if (b <= 300) {
                EXPECT_GE(range.second, previousSecond) << b << " fc" << (window ? " window" : "");
            }
            previousFirst = range.first;
            previousSecond = range.second;
        }
    }
}

TEST(DisplayedReading, TheBoostHoldsAtTheBoundaryValueInsteadOfDroppingPastIt) {
    // Nothing changes below 1350 lux (about 133 fc for the range's second value).
    EXPECT_EQ(displayLux(1349, false), roundForDisplay(scaled(2.4, 1349)));
    EXPECT_EQ(displayFootCandles(133, false).second, scaled(2.4, 133));
    // Up to the boundary the figure holds at the boundary's own.
    EXPECT_EQ(displayLux(2697.9f, false), 3250);
    EXPECT_EQ(displayLux(2700, false), 3250);
    EXPECT_EQ(classValueFor(2697.9f, false), 3250);
    EXPECT_EQ(displayFootCandles(269.9f, false).second, 320);
    EXPECT_EQ(displayFootCandles(270, false).second, 320);
}

}  // namespace
}  // namespace quillow::engine
