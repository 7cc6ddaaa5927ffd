/*
 * Checks the way from a frame's EXIF brightness to calibrated lux. captureOut turns the brightness
 * value Bv into an estimate of 2.5 × 2^Bv, getCoef looks up a coefficient for it in the table of
 * the detection mode, and their product is the reading. Both leave what they used in
 * state.lastExposure for the expert display, so the tests check that record along with the result.
 * A default AppState behaves as the leaf mode, which the tests that set no mode rely on.
 */
#include "engine/CalibrationTables.h"
#include "engine/GlobalStuff.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillow::engine {
namespace {

using core::DetectionMode;
using testing::exifFrame;

struct CoefCase {
    DetectionMode mode;
    float estimate;
    float coefficient;
    float rangeLow, rangeHigh;
};

const char* modeName(DetectionMode mode) {
    switch (mode) {
        case DetectionMode::Leaf: return "leaf";
        case DetectionMode::Window: return "window";
        case DetectionMode::Paper: return "paper";
    }
    return "?";
}
void PrintTo(const CoefCase& c, std::ostream* os) { *os << modeName(c.mode) << " E=" << c.estimate; }

class GetCoef : public ::testing::TestWithParam<CoefCase> {};

TEST_P(GetCoef, InterpolatesWithinTheFirstMatchingRange) {
    const auto& c = GetParam();
    core::AppState state;
    state.setDetectionMode(c.mode);
    // The tolerance is relative above 1 and absolute below it. A purely relative one would be zero
    // for the leaf case at 0.06, whose coefficient is 0.
    EXPECT_NEAR(GlobalStuff::getCoef(c.estimate, state), c.coefficient, 1e-5f * std::fmax(1.0f, c.coefficient));
    EXPECT_EQ(state.lastExposure.rangeLow, c.rangeLow);
    EXPECT_EQ(state.lastExposure.rangeHigh, c.rangeHigh);
    EXPECT_EQ(state.lastExposure.rangeInput, c.estimate);
}

// The window case at 2.5 shows the weights: the estimate lies (2.5 − 0.72) / (3.3 − 0.72) =
// 0.68992 of the way up its range, so the lower bound's 3.52 counts 0.31008 and the upper bound's
// 3.4 counts the rest, about 3.437 in all.
INSTANTIATE_TEST_SUITE_P(Tables, GetCoef,
                         ::testing::Values(CoefCase{DetectionMode::Leaf, 2.5f, 65.0f, 0.72f, 3.3f},
                                           CoefCase{DetectionMode::Leaf, 20.0f, 62.0f, 18.0f, 27.0f},
                                           // A shared bound belongs to the lower range (where the held leaf curve
                                           // keeps the lux of its peak, 19 687.5).
                                           CoefCase{DetectionMode::Leaf, 500.0f, 19687.5f / 500, 300.0f, 500.0f},
                                           CoefCase{DetectionMode::Leaf, 62.6f, 62.9f, 27.0f, 62.6f},
                                           CoefCase{DetectionMode::Leaf, 0.06f, 0.0f, 0.06f, 0.07f},
                                           CoefCase{DetectionMode::Leaf, 888880.0f, 42.0f, 30001.0f, 888880.0f},
                                           CoefCase{DetectionMode::Window, 120.5f, 3.75f, 120.0f, 121.0f},
                                           CoefCase{DetectionMode::Window, 2.5f,
                                                    0.31007752f * 3.52f + (1 - 0.31007752f) * 3.4f, 0.72f, 3.3f},
                                           // The paper curve dips to 4.84 at 0.72.
                                           CoefCase{DetectionMode::Paper, 0.72f, 4.84f, 0.71f, 0.72f},
                                           CoefCase{DetectionMode::Paper, 0.715f, 4.87f, 0.71f, 0.72f},
                                           CoefCase{DetectionMode::Paper, 100.0f, 4.9f, 62.6f, 190.0f}));

// The table as measured, interpolated with no hold: what every estimate
// outside the held stretches must still get, bit for bit.
float measuredCoefficient(DetectionMode mode, float x) {
    const CalibrationTable& t = calibrationTable(mode);
    for (std::size_t i = 0; i + 1 < t.bound.size(); ++i) {
        // Both ends are included and the first match returns, which gives a shared bound to the
        // lower range. NaN fails both comparisons in every range and ends at the 1 below.
        if (t.bound[i] <= x && x <= t.bound[i + 1]) {
            const float w = 1.0f - (x - t.bound[i]) / (t.bound[i + 1] - t.bound[i]);
            return w * t.coefficient[i] + (1.0f - w) * t.coefficient[i + 1];
        }
    }
    return 1.0f;
}

// Lux is estimate × coefficient, so where the measured coefficient falls faster than the estimate
// rises, a brighter scene would read darker. There getCoef keeps the lux at its peak: for the leaf
// 375 × 52.5 = 19,687.5, so at 500 the coefficient is 39.375.
TEST(GetCoef, HoldsTheLeafAndWindowCurvesAtTheirPeakWhereTheyWouldFall) {
    struct Case {
        DetectionMode mode;
        double from, until;  // the held stretch: the peak, and where the curve climbs back
        double lux;
    };
    for (const Case& c :
         {Case{DetectionMode::Leaf, 375, 558.85, 19687.5}, Case{DetectionMode::Window, 1678.57, 2691.16, 2958.48},
          Case{DetectionMode::Paper, 0, 0, 0}}) {
        core::AppState state;
        state.setDetectionMode(c.mode);
        const auto lux = [&](float x) { return static_cast<double>(x) * GlobalStuff::getCoef(x, state); };
        double previous = 0;
        // Growing by a constant factor gives small and large estimates the same relative
        // resolution, in about 33,000 steps over the whole table.
        for (double e = 0.065; e < 888880; e *= 1.0005) {
            const auto x = static_cast<float>(e);
            SCOPED_TRACE(::testing::Message() << modeName(c.mode) << " E=" << e);
            constexpr double kEdge = 0.1;  // the ends above are rounded
            if (e > c.from + kEdge && e < c.until - kEdge) {
                EXPECT_NEAR(lux(x), c.lux, c.lux * 2e-6);  // flat
            } else if (e < c.from - kEdge || e > c.until + kEdge) {
                EXPECT_EQ(GlobalStuff::getCoef(x, state), measuredCoefficient(c.mode, x));
            }
            // The small allowance absorbs float rounding, which makes the product jitter slightly
            // within the held stretch.
            EXPECT_GE(lux(x), previous * (1 - 1e-6));
            previous = lux(x);
        }
        // Continuous at both ends: the peak itself and the first estimate past the stretch.
        if (c.lux > 0) {
            EXPECT_NEAR(lux(static_cast<float>(c.from)), c.lux, c.lux * 1e-6);
            // The upper end uses the measured table, because the hold stops where that curve
            // reaches the peak lux again. The tolerance is wider as c.until is rounded to two
            // decimals.
            EXPECT_NEAR(c.until * measuredCoefficient(c.mode, static_cast<float>(c.until)), c.lux, c.lux * 1e-5);
        }
    }
}

TEST(GetCoefOutsideTheTables, GivesOneAndKeepsThePreviousRange) {
    core::AppState state;
    // This fills the record with the leaf range 18 to 27, so the loop can tell that a failed
    // lookup leaves all three fields alone and does not clear them.
    GlobalStuff::getCoef(20.0f, state);
    for (float x :
         {0.05f, 888881.0f, std::numeric_limits<float>::infinity(), -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(GlobalStuff::getCoef(x, state), 1.0f) << x;
        EXPECT_EQ(state.lastExposure.rangeLow, 18.0f);
        EXPECT_EQ(state.lastExposure.rangeHigh, 27.0f);
        EXPECT_EQ(state.lastExposure.rangeInput, 20.0f);
    }
}

struct ReadingCase {
    DetectionMode mode;
    double bv;
    float lux;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << modeName(c.mode) << " Bv=" << c.bv; }

class CaptureOut : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CaptureOut, TurnsTheBrightnessValueIntoCalibratedLux) {
    const auto& c = GetParam();
    core::AppState state;
    state.setDetectionMode(c.mode);
    EXPECT_NEAR(GlobalStuff::captureOut(exifFrame(c.bv), state), c.lux, c.lux * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CaptureOut,
    ::testing::Values(ReadingCase{DetectionMode::Leaf, 0, 162.5f}, ReadingCase{DetectionMode::Window, 0, 8.5930233f},
                      ReadingCase{DetectionMode::Paper, 0, 12.2034884f}, ReadingCase{DetectionMode::Leaf, 3, 1240.0f},
                      ReadingCase{DetectionMode::Window, testing::bvForEstimate(120.5), 3.75f * 120.5f},
                      // Below the first bound: coefficient 1, the estimate itself.
                      ReadingCase{DetectionMode::Leaf, testing::bvForEstimate(0.05), 0.05f}));

// One call has to fill the whole record: brightness, shutter and aperture come from the EXIF data,
// while the coefficient and the range input come from the lookup for the estimate 20.
TEST(CaptureOut, RecordsTheFrameForTheExpertDisplay) {
    core::AppState state;
    GlobalStuff::captureOut(exifFrame(3, 1.0 / 50, 2.2), state);
    const auto& last = state.lastExposure;
    EXPECT_EQ(last.brightnessValue, 3.0f);
    EXPECT_EQ(last.shutterDenominator, 50.0f);
    EXPECT_EQ(last.fNumber, 2.2f);
    EXPECT_EQ(last.coefficient, 62.0);
    EXPECT_EQ(last.rangeInput, 20.0f);
}

TEST(CaptureOut, ShutterDenominatorIsTheTruncatedSinglePrecisionReciprocal) {
    struct Case {
        std::optional<double> exposure;
        float denominator;
    };
    for (const Case& c :
         {Case{1.0 / 50, 50.0f}, Case{1.0 / 60, 59.0f}, Case{0.5, 2.0f},
          // An exposure of 0 (or none) saturates the conversion.
          Case{0.0, 2147483648.0f}, Case{std::nullopt, 2147483648.0f}, Case{-0.5, -2.0f},
          Case{std::numeric_limits<double>::quiet_NaN(), 0.0f}, Case{std::numeric_limits<double>::infinity(), 0.0f}}) {
        core::AppState state;
        GlobalStuff::captureOut(exifFrame(0, c.exposure), state);
        EXPECT_EQ(state.lastExposure.shutterDenominator, c.denominator) << c.exposure.value_or(-99);
    }
}

// All four cases read as Bv 0 and therefore give the same 162.5 lux, so only the issue passed back
// tells the caller what was wrong with the frame.
TEST(CaptureOut, MissingMetadataReadsAsZero) {
    struct Case {
        const char* what;
        platform::SampleBuffer buffer;
        ExposureIssue issue;
    };
    // Attachments that are present but hold no EXIF dictionary are a different issue from a buffer
    // with no attachments.
    platform::SampleBuffer noExif;
    noExif.attachments = platform::Attachments{};
    const Case cases[] = {
        {"no attachments", platform::SampleBuffer{}, ExposureIssue::NoAttachments},
        {"no EXIF dictionary", noExif, ExposureIssue::NoExifDictionary},
        {"no brightness", exifFrame(std::nullopt), ExposureIssue::MissingBrightness},
        // Not a number would poison every later step: it is read like a missing value.
        {"NaN brightness", exifFrame(std::numeric_limits<double>::quiet_NaN()), ExposureIssue::BrightnessNotANumber},
    };
    for (const auto& c : cases) {
        core::AppState state;
        ExposureIssue issue = ExposureIssue::None;
        EXPECT_FLOAT_EQ(GlobalStuff::captureOut(c.buffer, state, &issue), 162.5f) << c.what;
        EXPECT_EQ(issue, c.issue) << c.what;
        EXPECT_EQ(state.lastExposure.brightnessValue, 0.0f) << c.what;
    }
}

// 2.5 × 2^1000 doesn't fit in a float and becomes infinity, while 2.5 × 2^−1000 becomes 0. Both
// lie outside the table, so the coefficient is 1 and they pass through unchanged. The limit of
// 120,000 lux is applied later, in FrameProcessor.
TEST(CaptureOut, ExtremeBrightnessStaysOrderly) {
    core::AppState state;
    EXPECT_EQ(GlobalStuff::captureOut(exifFrame(1000), state), std::numeric_limits<float>::infinity());
    EXPECT_EQ(GlobalStuff::captureOut(exifFrame(std::numeric_limits<double>::infinity()), state),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(GlobalStuff::captureOut(exifFrame(-1000), state), 0.0f);
    EXPECT_EQ(GlobalStuff::captureOut(exifFrame(-std::numeric_limits<double>::infinity()), state), 0.0f);
}

}  // namespace
}  // namespace quillow::engine
