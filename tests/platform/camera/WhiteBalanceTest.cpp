#include "platform/camera/WhiteBalance.h"
#include "platform/camera/Capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quillow::platform {
namespace {

TEST(WhiteBalance, TemperatureAndTintComeBackFromTheirGains) {
    const WhiteBalanceModel model;
    const WhiteBalanceTemperatureAndTintValues cases[] = {{2700, 0}, {3200, 10}, {4000, -20}, {5300, 4},
                                                          {6500, 0}, {8000, 30}, {10000, -10}};
    for (const auto& values : cases) {
        const auto back = model.temperatureAndTintFor(model.gainsFor(values));
        EXPECT_NEAR(back.temperature, values.temperature, values.temperature * 0.005) << values.temperature;
        EXPECT_NEAR(back.tint, values.tint, 0.5) << values.temperature;
    }
}

TEST(WhiteBalance, GainsBehaveLikeACamerasAroundDaylight) {
    const WhiteBalanceModel model;
    const auto warm = model.gainsFor({3000, 0});
    const auto daylight = model.gainsFor({5300, 4});
    const auto cool = model.gainsFor({9000, 0});
    for (const auto& g : {warm, daylight, cool}) EXPECT_FLOAT_EQ(std::min({g.redGain, g.greenGain, g.blueGain}), 1.0f);
    // Around daylight every gain stays below a phone camera's usual maximum.
    for (const auto& g : {daylight, cool}) EXPECT_LT(std::max({g.redGain, g.greenGain, g.blueGain}), 4.0f);
    // Warm light needs less red and more blue than cool light.
    EXPECT_LT(warm.redGain, cool.redGain);
    EXPECT_GT(warm.blueGain, cool.blueGain);
    const auto xy = model.chromaticityFor(model.gainsFor({6504, 0}));
    EXPECT_NEAR(xy.x, 0.3127, 0.004);  // D65
    EXPECT_NEAR(xy.y, 0.3291, 0.006);
}

TEST(WhiteBalance, UnusableGainsGiveZeros) {
    const WhiteBalanceModel model;
    for (const auto& g : {WhiteBalanceGains{0, 1, 1}, WhiteBalanceGains{1, -2, 1}, WhiteBalanceGains{1, 1, NAN}}) {
        EXPECT_EQ(model.temperatureAndTintFor(g).temperature, 0);
        EXPECT_EQ(model.chromaticityFor(g).x, 0);
    }
}

TEST(WhiteBalance, ASensorCanBeSetUpForAGivenRedGain) {
    const WhiteBalanceModel base;
    const WhiteBalanceModel tuned(sensitivityForRedGain(base, {5300, 4}, 4.2f));
    EXPECT_NEAR(tuned.gainsFor({5300, 4}).redGain, 4.2f, 1e-4);
}

TEST(WhiteBalance, DeviceLocksOnlyGainsWithinItsRange) {
    CaptureDevice device("id", "Camera", DevicePosition::Back);
    int completions = 0;
    device.setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains({2, 1, 2}, [&](bool) { ++completions; });
    EXPECT_NE(device.whiteBalanceMode(), WhiteBalanceMode::Locked);  // not locked for configuration
    ASSERT_TRUE(device.lockForConfiguration());
    device.setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains({4.5f, 1, 2},
                                                                [&](bool applied) { EXPECT_FALSE(applied); });
    device.setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains({2, 1, 2}, [&](bool applied) { EXPECT_TRUE(applied); });
    EXPECT_EQ(device.whiteBalanceMode(), WhiteBalanceMode::Locked);
    EXPECT_FLOAT_EQ(device.deviceWhiteBalanceGains().blueGain, 2.0f);
    // Locked gains stay whatever the light.
    device.noteFrameExposure(200.0, std::array<double, 3>{0.1, 0.2, 0.9});
    EXPECT_FLOAT_EQ(device.deviceWhiteBalanceGains().redGain, 2.0f);
    EXPECT_FLOAT_EQ(device.ISO(), 200.0f);
    EXPECT_EQ(completions, 1);
}

TEST(WhiteBalance, AutomaticGainsFollowTheLightUpToTheMaximum) {
    CaptureDevice device("id", "Camera", DevicePosition::Back);
    device.noteFrameExposure(std::nullopt, std::array<double, 3>{1, 1, 1});
    const auto neutral = device.deviceWhiteBalanceGains();
    device.noteFrameExposure(std::nullopt, std::array<double, 3>{0.02, 0.05, 0.9});  // blue light
    const auto blue = device.deviceWhiteBalanceGains();
    EXPECT_GT(blue.redGain, neutral.redGain);
    EXPECT_LE(blue.redGain, device.maxWhiteBalanceGain());
    EXPECT_FLOAT_EQ(device.ISO(), device.minISO());  // no ISO seen yet
}

}  // namespace
}  // namespace quillow::platform
