// Measuring from a photo: the exposure it carries becomes the reading, and a
// photo without any shows the unavailable state instead of a number.

#include "support/ScenarioApp.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

namespace quillow::measure {
namespace {

using namespace platform::photo_testing;
using testing::ScenarioApp;

app::HarnessOptions photoCamera(const std::filesystem::path& path) {
    app::HarnessOptions options;
    options.camera = platform::CaptureSystem::Kind::Photo;
    options.photoPath = path;
    return options;
}

TEST(PhotoMeasure, ExposureTimeFNumberAndIsoGiveTheSameReadingAsTheirBrightnessValue) {
    TempFolder folder;
    PhotoExif apex;
    apex.exposure = Fraction{1, 60};
    apex.fNumber = Fraction{9, 5};
    apex.iso = 100;
    PhotoExif bv;
    bv.brightness = Fraction{26029, 10000};  // what the three give
    ScenarioApp fromApex(core::DetectionMode::Leaf,
                         photoCamera(folder.write("a.jpg", encodeJpeg(32, 24, flat({60, 90, 40}), apex))));
    ScenarioApp fromBv(core::DetectionMode::Leaf,
                       photoCamera(folder.write("b.jpg", encodeJpeg(32, 24, flat({60, 90, 40}), bv))));
    fromApex.advance(0.5);
    fromBv.advance(0.5);
    EXPECT_GT(fromApex.state().lastLux, 0);
    EXPECT_NEAR(fromApex.state().lastLux, fromBv.state().lastLux, fromBv.state().lastLux * 0.01);
    EXPECT_TRUE(fromApex.logged("Photo exposure: a.jpg: from exposure time, f-number and ISO (Bv 2.60"));
}

TEST(PhotoMeasure, APhotoWithoutExposureShowsUnavailableNotANumber) {
    TempFolder folder;
    ScenarioApp s(core::DetectionMode::Leaf,
                  photoCamera(folder.write("plain.jpg", encodeJpeg(32, 24, flat({60, 90, 40})))));
    s.advance(0.5);
    auto& vc = s.vc();
    EXPECT_EQ(vc.labelIntensity.text(), "\nNo exposure data in this photo");
    EXPECT_FALSE(vc.labelIntensity.isHidden());
    EXPECT_EQ(vc.labelLux.text(), " ");
    EXPECT_TRUE(vc.m_buttonBigEval.isHidden());
    EXPECT_EQ(s.state().lastLux, 0);
    EXPECT_TRUE(s.logged("FrameProcessor: frame without exposure data, no reading"));
}

}  // namespace
}  // namespace quillow::measure
