// A frame's raw lux through the colour correction and the scale, with no
// screen around it.

#include "engine/Reading.h"

#include "core/Units.h"

#include <gtest/gtest.h>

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
    for (const Case& c : {Case{500, 1, false, 500, 500 / fc, 1250, C::Low},
                          Case{500, 2, false, 1000, 1000 / fc, 2500, C::Low},
                          Case{500, 1, true, 500, 500 / fc, 600, C::Low},
                          Case{2000, 1, false, 2000, 2000 / fc, 3250, C::Medium},
                          Case{200000, 1, false, 120000, 11000, 144000, C::High}}) {
        const Reading r = readingFor(c.raw, c.coefficient, c.window);
        EXPECT_EQ(r.lux, c.raw * c.coefficient);
        EXPECT_EQ(r.cappedLux, c.cappedLux) << c.raw;
        EXPECT_FLOAT_EQ(r.cappedFootCandles, c.cappedFootCandles) << c.raw;
        EXPECT_EQ(r.classValue, c.classValue) << c.raw;
        EXPECT_EQ(r.cls, c.cls) << c.raw;
    }
}

}  // namespace
}  // namespace quillow::engine
