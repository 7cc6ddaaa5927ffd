#include "platform/camera/SceneModel.h"

#include "platform/camera/WindowMetering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(SceneModel, LuminanceOfMatteTargetsAndWindow) {
    EXPECT_DOUBLE_EQ(targetLuminance({1000, LightColour::white(), Target::Leaf}), 0.07 * 1000 / kPi);
    // The meter under-reads narrow-band grow lights.
    EXPECT_DOUBLE_EQ(targetLuminance({1000, LightColour::blue(), Target::Paper}), 0.9 * 1000 / kPi / 3);
    // A window under a grow light meters as the white light the meter takes it for.
    EXPECT_DOUBLE_EQ(targetLuminance({3000, LightColour::blue(), Target::Window}),
                     targetLuminance({1000, LightColour::white(), Target::Window}));
    for (double lux : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(targetLuminance({lux, LightColour::white(), Target::Paper}), 0) << lux;
    }
}

struct ExposureCase {
    double luminance;
    double time, iso, gain;
};

// ISO 25 while the exposure can lengthen to 1/30 s, then ISO up to 3000, and
// never shorter than 1/100000 s; the gain is what the camera could not make up.
TEST(SceneModel, AutoExposurePrefersLowIsoThenRaisesIt) {
    const ExposureCase cases[] = {
        {1000, 40.5 / 1000 / 25, 25, 1},       {100, 40.5 / 100 / 25, 25, 1}, {10, 1.0 / 30, 121.5, 1},
        {0.2, 1.0 / 30, 3000, 100 / 202.5},     // wants ISO 6075
        {200000, 1e-5, 25, 2.5e-4 / 2.025e-4},  // wants 1/123457 s
    };
    for (const ExposureCase& c : cases) {
        const Exposure e = autoExposure(c.luminance);
        EXPECT_NEAR(e.metadata.exposureTime, c.time, c.time * 1e-12) << c.luminance;
        EXPECT_NEAR(e.metadata.iso, c.iso, c.iso * 1e-12) << c.luminance;
        EXPECT_NEAR(e.imageGain, c.gain, 1e-12) << c.luminance;
        EXPECT_DOUBLE_EQ(e.metadata.fNumber, 1.8);
        EXPECT_NEAR(e.metadata.brightnessValue, std::log2(c.luminance / 3.75), 1e-12) << c.luminance;
    }
}

TEST(SceneModel, ExposureRelationHoldsAcrossTheRange) {
    for (double lux = 20; lux <= 500000; lux *= 1.7) {
        for (Target target : {Target::Leaf, Target::Paper, Target::Window}) {
            const Exposure e = sceneExposure({lux, LightColour::white(), target});
            const ExposureMetadata& m = e.metadata;
            const double luminance = 3.75 * std::exp2(m.brightnessValue);
            EXPECT_NEAR(luminance, targetLuminance({lux, LightColour::white(), target}), luminance * 1e-12);
            if (e.imageGain > 1 + 1e-9) {
                // A window in bright sun outshines what 1/100000 s can stop down.
                EXPECT_EQ(target, Target::Window) << lux << " lux";
                EXPECT_DOUBLE_EQ(m.exposureTime, 1e-5) << lux << " lux";
                continue;
            }
            // N²/t = L·ISO/K
            EXPECT_NEAR(1.8 * 1.8 / m.exposureTime, luminance * m.iso / 12.5, luminance * m.iso * 1e-12)
                << lux << " lux";
        }
    }
}

TEST(SceneModel, DarknessGivesAFiniteLongestExposure) {
    for (double lux : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const ExposureMetadata m = sceneExposure({lux, LightColour::white(), Target::Leaf}, 3, 9).metadata;
        EXPECT_TRUE(std::isfinite(m.brightnessValue));
        EXPECT_LT(m.brightnessValue, -10);
        EXPECT_DOUBLE_EQ(m.exposureTime, 1.0 / 30);
        EXPECT_DOUBLE_EQ(m.iso, 3000);
    }
}

// Frame-to-frame wobble: ±0.02 EV of meter noise everywhere, plus a few
// percent of mains flicker under lamps (not through a window).
TEST(SceneModel, FrameNoiseIsSmallRepeatableAndFlickersOnlyUnderLamps) {
    for (Target target : {Target::Paper, Target::Window}) {
        const Scene scene{800, LightColour::white(), target};
        const double exact = sceneExposure(scene).metadata.brightnessValue;
        const double bound = target == Target::Window ? 0.02 : 0.02 - std::log2(0.97);
        double lowest = exact, highest = exact;
        for (std::uint64_t i = 0; i < 300; ++i) {
            const double bv = sceneExposure(scene, i, 42).metadata.brightnessValue;
            EXPECT_LE(std::abs(bv - exact), bound + 1e-12) << "frame " << i;
            EXPECT_EQ(bv, sceneExposure(scene, i, 42).metadata.brightnessValue);
            lowest = std::min(lowest, bv);
            highest = std::max(highest, bv);
        }
        if (target == Target::Window) {
            EXPECT_GT(highest - lowest, 0.03);  // the noise is there, and spans most of ±0.02
        } else {
            EXPECT_GT(highest - lowest, 0.07);  // flicker adds to it
        }
    }
    const Scene leaf{300, LightColour::red(), Target::Leaf};
    int differing = 0;
    for (std::uint64_t i = 0; i < 20; ++i) {
        differing +=
            sceneExposure(leaf, i, 1).metadata.brightnessValue != sceneExposure(leaf, i, 2).metadata.brightnessValue;
    }
    EXPECT_EQ(differing, 20);
}

// ---------------------------------------------------------------- the window's metering

// What a reading of the window does with a frame: Bv → first estimate
// 2.5·2^Bv → the measured curve. Over the range a window sees, that gives
// back the lux the scene was set to.
double windowReading(const ExposureMetadata& m) {
    return window_metering::illuminanceForEstimate(2.5 * std::exp2(m.brightnessValue));
}

TEST(WindowMetering, AWindowReadsAsTheLuxItWasGiven) {
    std::vector<double> lux;
    for (double e = 200; e <= 50000; e *= 1.07) lux.push_back(e);
    // Around the fold of the curve, where the luminance steps.
    for (double e : {2553.0, 2800.0, 2957.0, 2959.0, 3400.0, 50000.0}) lux.push_back(e);
    for (double e : lux) {
        const Scene scene{e, LightColour::white(), Target::Window};
        EXPECT_NEAR(windowReading(sceneExposure(scene).metadata), e, e * 1e-9) << e << " lux";
        // Frame to frame the meter's noise (±0.02 EV) stays within a few percent.
        for (std::uint64_t frame = 0; frame < 30; frame += 7) {
            EXPECT_NEAR(windowReading(sceneExposure(scene, frame, 3).metadata), e, e * 0.06) << e << " lux";
        }
    }
}

// The curve's own points, as the measurements give them: a first estimate
// of 120.5 lux reads 3.75 times that, one of 2.5 lux 3.4 to 3.52 times.
TEST(WindowMetering, TheCurveFollowsTheMeasuredPoints) {
    EXPECT_NEAR(window_metering::illuminanceForEstimate(120.5), 3.75 * 120.5, 1e-9);
    EXPECT_NEAR(window_metering::illuminanceForEstimate(2.5), 2.5 * (0.31007752 * 3.52 + 0.68992248 * 3.4), 1e-6);
    EXPECT_NEAR(window_metering::illuminanceForEstimate(3400), 3400 * 1.08, 1e-9);
    // Outside the measured points the estimate stands for itself.
    EXPECT_DOUBLE_EQ(window_metering::illuminanceForEstimate(0.05), 0.05);
    EXPECT_DOUBLE_EQ(window_metering::illuminanceForEstimate(1e6), 1e6);
}

// Light in, luminance out, for any illuminance: the curve inverted exactly,
// never darker for more light, darkness for no light.
TEST(WindowMetering, LuminanceRisesWithTheLightAndInvertsTheCurve) {
    double previous = 0;
    for (double e = 1e-3; e < 5e6; e *= 1.01) {
        const double luminance = window_metering::luminanceForIlluminance(e);
        EXPECT_NEAR(window_metering::illuminanceForEstimate(luminance / 1.5), e, e * 1e-9) << e;
        EXPECT_GE(luminance, previous) << e;
        previous = luminance;
    }
    const double foldBelow = window_metering::luminanceForIlluminance(2957);
    const double foldAbove = window_metering::luminanceForIlluminance(2959);
    EXPECT_GT(foldAbove / foldBelow, 1.5) << "the step over the fold";
    for (double e : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(window_metering::luminanceForIlluminance(e), 0) << e;
    }
}

// ---------------------------------------------------------------- the scene's range

struct RangeCase {
    const char* name;
    Scene scene;
    std::optional<std::string> problem;  // a fragment; none: filmable
};

TEST(SceneRange, ScenesOutsideTheRangeAreRefusedWithTheReason) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const RangeCase cases[] = {
        {"darkness", {0, LightColour::white(), Target::Leaf}, std::nullopt},
        {"the brightest", {Scene::kMaxLux, LightColour::white(), Target::Window}, std::nullopt},
        {"black light", {1000, LightColour::custom(0, 0, 0), Target::Paper}, std::nullopt},
        {"white light", {1000, LightColour::custom(255, 255, 255), Target::Paper}, std::nullopt},
        {"NaN lux", {nan, LightColour::white(), Target::Leaf}, "not a number"},
        {"infinite lux", {inf, LightColour::white(), Target::Leaf}, "above 200000 lux"},
        {"minus infinity", {-inf, LightColour::white(), Target::Leaf}, "negative"},
        {"negative lux", {-1, LightColour::white(), Target::Paper}, "negative"},
        {"just above the range", {Scene::kMaxLux * 1.000001, LightColour::white(), Target::Paper}, "above"},
        {"black light, 1e300 lux", {1e300, LightColour::custom(0, 0, 0), Target::Window}, "above"},
        {"red light, 1e308 lux", {1e308, LightColour::red(), Target::Leaf}, "above"},
        {"NaN colour", {500, LightColour::custom(nan, 10, 10), Target::Paper}, "colour"},
        {"infinite colour", {500, LightColour::custom(10, inf, 10), Target::Paper}, "colour"},
        {"colour above 255", {500, LightColour::custom(10, 10, 256), Target::Paper}, "colour"},
        {"negative colour", {500, LightColour::custom(-1, 10, 10), Target::Paper}, "colour"},
        {"unknown target", {500, LightColour::white(), static_cast<Target>(7)}, "target"},
    };
    for (const RangeCase& c : cases) {
        const auto problem = sceneProblem(c.scene);
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
        } else if (!problem) {
            ADD_FAILURE() << c.name << " was not refused";
        } else {
            EXPECT_NE(problem->find(*c.problem), std::string::npos) << c.name << ": " << *problem;
        }
    }
}

// Whatever scene reaches the model, its exposure stays finite.
TEST(SceneRange, ExposureOfAnySceneIsFinite) {
    for (double lux : {1e300, 1e308, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
        for (Target target : {Target::Leaf, Target::Paper, Target::Window}) {
            for (const LightColour& light : {LightColour::red(), LightColour::custom(0, 0, 0)}) {
                const Exposure e = sceneExposure({lux, light, target}, 5, 1);
                EXPECT_TRUE(std::isfinite(e.metadata.brightnessValue)) << lux;
                EXPECT_TRUE(std::isfinite(e.metadata.exposureTime) && std::isfinite(e.metadata.iso)) << lux;
                EXPECT_TRUE(std::isfinite(e.imageGain)) << lux;
            }
        }
    }
}

TEST(SceneModel, SampleBufferCarriesExifPictureAndTime) {
    const Scene scene{250, LightColour::purple(), Target::Paper};
    const SampleRequest request{320, 240, 45, 7, YCbCrMatrix::BT709};
    const SampleBuffer sample = makeSampleBuffer(scene, request);

    ASSERT_TRUE(sample.attachments && sample.attachments->exif);
    const ExifDictionary& exif = *sample.attachments->exif;
    const ExposureMetadata expected = sceneExposure(scene, 45, 7).metadata;
    EXPECT_EQ(exif.number(ExifKey::BrightnessValue), expected.brightnessValue);
    EXPECT_EQ(exif.number(ExifKey::ExposureTime), expected.exposureTime);
    EXPECT_EQ(exif.number(ExifKey::FNumber), expected.fNumber);
    EXPECT_EQ(exif.number(ExifKey::ISOSpeedRatings), expected.iso);

    ASSERT_TRUE(sample.imageBuffer);
    EXPECT_EQ(sample.imageBuffer->width(), 320);
    EXPECT_EQ(sample.imageBuffer->height(), 240);
    EXPECT_EQ(sample.imageBuffer->matrix(), YCbCrMatrix::BT709);
    EXPECT_DOUBLE_EQ(sample.presentationTime, 1.5);

    const SampleBuffer again = makeSampleBuffer(scene, request);
    for (int y = 0; y < 240; y += 17) {
        EXPECT_TRUE(std::equal(sample.imageBuffer->lumaRow(y), sample.imageBuffer->lumaRow(y) + 320,
                               again.imageBuffer->lumaRow(y)));
    }
}

}  // namespace
}  // namespace quillow::platform
