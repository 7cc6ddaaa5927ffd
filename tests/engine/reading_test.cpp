// A frame's raw lux through the colour correction, the user's calibration and
// the scale, with no screen around it.

#include "engine/Reading.h"

#include "core/Units.h"
#include "engine/ReadingScale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace quillow::engine {
namespace {

TEST(Reading, CorrectsCapsAndPlacesARawReading) {
    struct Case {
        float raw;
        float coefficient;
        bool window;
        float cappedLux;
        float cappedFootCandles;
        float classValue;
        core::IntensityClass cls;
    };
    using C = core::IntensityClass;
    constexpr float fc = core::kLuxPerFootCandle;
    for (const Case& c :
         {Case{500, 1, false, 500, 500 / fc, 1250, C::Low}, Case{500, 2, false, 1000, 1000 / fc, 2500, C::Low},
          Case{500, 1, true, 500, 500 / fc, 600, C::Low}, Case{2000, 1, false, 2000, 2000 / fc, 3250, C::Medium},
          Case{200000, 1, false, 120000, 11000, 144000, C::High}}) {
        const Reading r = readingFor(c.raw, c.coefficient, c.window);
        EXPECT_EQ(r.lux, c.raw * c.coefficient);
        EXPECT_EQ(r.cappedLux, c.cappedLux) << c.raw;
        EXPECT_FLOAT_EQ(r.cappedFootCandles, c.cappedFootCandles) << c.raw;
        EXPECT_EQ(r.classValue, c.classValue) << c.raw;
        EXPECT_EQ(r.cls, c.cls) << c.raw;
    }
}

// The same bits, so 1.00 is seen to change nothing at all (NaN included).
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(Reading, AFactorOfOneLeavesEveryFieldBitForBit) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const float raw : {0.0f, 3e-3f, 11.9f, 119.99f, 1234.567f, 2699.9f, 54321.5f, 119999.99f, 3e38f, inf,
                            std::numeric_limits<float>::quiet_NaN()}) {
        for (const float coefficient : {1.0f, 1.3337f}) {
            for (const bool window : {false, true}) {
                const Reading plain = readingFor(raw, coefficient, window);
                const Reading one = readingFor(raw, coefficient, window, 1.0);
                EXPECT_EQ(bits(one.lux), bits(plain.lux)) << raw;
                EXPECT_EQ(bits(one.lux), bits(raw * coefficient)) << raw;
                EXPECT_EQ(bits(one.cappedLux), bits(plain.cappedLux)) << raw;
                EXPECT_EQ(bits(one.cappedFootCandles), bits(plain.cappedFootCandles)) << raw;
                EXPECT_EQ(bits(one.classValue), bits(plain.classValue)) << raw;
                EXPECT_EQ(one.cls, plain.cls) << raw;
            }
        }
    }
}

TEST(Reading, TheFactorScalesTheMeasuredLuxBeforeTheCapsAndTheClass) {
    struct Case {
        float raw;
        double factor;
        bool window;
        float cappedLux;
        float cappedFootCandles;
        core::IntensityClass cls;
        core::IntensityClass uncalibrated;
    };
    using C = core::IntensityClass;
    constexpr float fc = core::kLuxPerFootCandle;
    for (const Case& c : {
             // 2.4 × 1000 rounds to 2500 (Low); 2.4 × 1250 is 3000 (Medium).
             Case{1000, 1.25, false, 1250, 1250 / fc, C::Medium, C::Low},
             Case{2000, 0.5, false, 1000, 1000 / fc, C::Low, C::Medium},
             Case{8000, 1.25, true, 10000, 10000 / fc, C::High, C::Medium},
             // The caps hold the calibrated value: 100 000 × 2 shows the cap.
             Case{100000, 2.0, false, 120000, 11000, C::High, C::High},
             Case{200000, 0.5, false, 100000, 100000 / fc, C::High, C::High},
         }) {
        const Reading r = readingFor(c.raw, 1, c.window, c.factor);
        EXPECT_EQ(r.measuredLux, c.raw);
        EXPECT_EQ(r.calibrationFactor, c.factor);
        EXPECT_EQ(r.lux, static_cast<float>(c.factor * static_cast<double>(c.raw))) << c.raw;
        EXPECT_EQ(r.cappedLux, c.cappedLux) << c.raw;
        EXPECT_FLOAT_EQ(r.cappedFootCandles, c.cappedFootCandles) << c.raw;
        EXPECT_EQ(r.classValue, classValueFor(r.cappedLux, c.window)) << c.raw;
        EXPECT_EQ(r.cls, c.cls) << c.raw;
        EXPECT_EQ(readingFor(c.raw, 1, c.window).cls, c.uncalibrated) << c.raw;
        // Made again from what it measured, as a frozen result is.
        const Reading again = calibratedReading(r.measuredLux, c.factor, c.window);
        EXPECT_EQ(bits(again.lux), bits(r.lux));
        EXPECT_EQ(again.cls, r.cls);
    }
}

}  // namespace
}  // namespace quillow::engine
