/*
 * Exercises the expert readout of the measuring screen: switching it on and off, the text it
 * builds from camera frames, the capture session rebuild and the white balance calibration. Each
 * test builds its own ScenarioApp, triggers actions by selector string, then reads widgets, shared
 * state and log lines. Tests that need exact numbers use the manual camera with hand-built frames;
 * several others rely on the harness camera and advance(). Frame delivery is queued, so idle() or
 * advance() comes between a delivered frame and the check on it.
 */
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using testing::ScenarioApp;

// Frames come only when a test delivers them, so the text under test depends on known exposure
// values. The default height of 844 lies outside the medium band, while 560 lies inside it and
// selects the short text.
app::HarnessOptions manualCamera(double screenHeight = 844) {
    app::HarnessOptions options;
    options.camera = platform::CaptureSystem::Kind::Manual;
    options.screenHeight = screenHeight;
    return options;
}

// Varies the brightness value alone and keeps 1/60 s, f/1.8 and ISO 200 fixed, so a change in the
// reading can be traced to bv. The Exif scale counts in powers of two: going from 3 to 8 means 2^5
// = 32 times the light.
platform::SampleBuffer frameWithBv(double bv) {
    platform::ExifDictionary exif;
    exif.set(platform::ExifKey::BrightnessValue, bv);
    exif.set(platform::ExifKey::ExposureTime, 1.0 / 60);
    exif.set(platform::ExifKey::FNumber, 1.8);
    exif.set(platform::ExifKey::ISOSpeedRatings, 200);
    platform::SampleBuffer frame;
    frame.attachments = platform::Attachments{exif};
    frame.imageBuffer = std::make_shared<platform::ImageBuffer>(640, 480, platform::YCbCrMatrix::BT601);
    return frame;
}

TEST(ExpertDisplay, ToggleShowsTheTextAndTogglingBackHidesIt) {
    ScenarioApp s;
    auto& vc = s.vc();
    ASSERT_TRUE(vc.performAction("onToggle:"));
    EXPECT_TRUE(s.state().isExpertDisplay);
    EXPECT_TRUE(s.logged("Toggle - Debug Expert true"));
    EXPECT_FALSE(vc.debugButton.isHidden());
    EXPECT_TRUE(vc.m_buttonBigEval.isHidden());
    EXPECT_TRUE(vc.picker.isHidden());
    EXPECT_TRUE(vc.tutoLabel.isHidden());
    // The label gets its text from frames, so time has to pass before it can be checked; the
    // changes checked above take effect within the toggle itself.
    s.advance(0.5);
    EXPECT_FALSE(vc.labelCameraName.isHidden());
    // A search starting at position 0 can match only there, so this is a prefix test.
    EXPECT_EQ(vc.labelCameraName.text().rfind("v", 0), 0u);
    EXPECT_NE(vc.labelCameraName.text().find("White Gains "), std::string::npos);
    EXPECT_FALSE(vc.debugTarget.isHidden());
    EXPECT_FALSE(vc.debugViewColor.isHidden());

    vc.performAction("onToggle:");
    EXPECT_TRUE(s.logged("Toggle - Debug Expert false"));
    // No time passes before this check: switching off hides the text and brings the controls back
    // within the action.
    EXPECT_TRUE(vc.labelCameraName.isHidden());
    EXPECT_FALSE(vc.m_buttonBigEval.isHidden());
    EXPECT_FALSE(vc.picker.isHidden());
}

// Switched on over a frozen result and off again: the camera runs again, so
// the expert text and then a new evaluation show the light of now.
TEST(ExpertDisplay, SwitchingOverAResultMeasuresAgain) {
    ScenarioApp s;
    auto& vc = s.vc();
    s.app->camera.setScene({1000, platform::LightColour::white(), platform::Target::Leaf});
    s.advance(0.5);
    s.evaluate();
    // Kept as a copy because the second evaluation overwrites the same label; the comparison at
    // the end then rules out a result left over from the bright scene.
    const std::string brightClass = vc.labelIntensity.text();
    ASSERT_FALSE(vc.cameraRunning);

    ASSERT_TRUE(vc.performAction("onToggle:"));
    s.advance(0.5);
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_FALSE(vc.isResult);
    EXPECT_FALSE(vc.labelCameraName.isHidden());
    EXPECT_NE(vc.labelCameraName.text().find("RESULTAT "), std::string::npos) << vc.labelCameraName.text();

    ASSERT_TRUE(vc.performAction("onToggle:"));
    EXPECT_FALSE(vc.m_buttonBigEval.isHidden());
    s.app->camera.setScene({5, platform::LightColour::white(), platform::Target::Leaf});
    // Frames of the dark scene have to arrive before the evaluation, or it could still freeze the
    // reading taken at 1000.
    s.advance(0.5);
    s.evaluate();
    EXPECT_EQ(vc.labelIntensity.text(), "Very Low");
    EXPECT_NE(vc.labelIntensity.text(), brightClass);
    EXPECT_FALSE(vc.m_buttonRetry.isHidden());
}

// The frame carries no ISO range, so 25 to 3000 has to come from the device, while the f-number
// and shutter match the frame's Exif values. An exposure of 1/60 s is expected to print as 1/59,
// so a change in how the reciprocal becomes a whole number shows up here.
TEST(ExpertDisplay, TextReadsTheDevicesIsoAndTheFramesExposure) {
    ScenarioApp s(DetectionMode::Leaf, manualCamera());
    auto& vc = s.vc();
    vc.performAction("onToggle:");
    s.app->camera.deliverFrame(frameWithBv(3));
    s.idle();
    const std::string& text = vc.labelCameraName.text();
    EXPECT_NE(text.find("\nRaw Bright 3.00  ExpoN = "), std::string::npos) << text;
    EXPECT_NE(text.find("\nISO 200 MinMax 25 à 3000\nFnum 1.80\nShutter 1/59\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Back Camera HD, 500x500"), std::string::npos);
    // The reading's labels make room while the class is shown.
    EXPECT_TRUE(vc.labelLux.isHidden());
    EXPECT_TRUE(vc.m_storyBar.isHidden());
}

TEST(ExpertDisplay, MediumScreenGetsTheShortText) {
    ScenarioApp s(DetectionMode::Leaf, manualCamera(560));
    s.vc().performAction("onToggle:");
    s.app->camera.deliverFrame(frameWithBv(3));
    s.idle();
    EXPECT_TRUE(s.state().isMediumScreen);
    const std::string& text = s.vc().labelCameraName.text();
    EXPECT_NE(text.find("\nRaw Brightness 3.00 \nTint "), std::string::npos) << text;
    EXPECT_EQ(text.find("White Gains"), std::string::npos);
}

TEST(ExpertDisplay, APaperFrameWithTheDisplayOffBuildsNoText) {
    ScenarioApp s(DetectionMode::Paper, manualCamera());
    s.app->camera.deliverFrame(frameWithBv(3));
    s.idle();
    // This fragment appears when a frame is delivered with the display on, so its absence shows
    // that no expert text was built.
    EXPECT_EQ(s.vc().labelCameraName.text().find("Raw Bright"), std::string::npos);
}

TEST(ExpertDisplay, AShownResultDoesNotFreezeTheReading) {
    ScenarioApp s(DetectionMode::Leaf, manualCamera());
    auto& vc = s.vc();
    vc.performAction("onToggle:");
    s.app->camera.deliverFrame(frameWithBv(3));
    s.idle();
    vc.showResult();
    s.idle();
    // Calls the frame handler directly and reads the label without idle(), so the text has to be
    // updated inside the call even though a result is shown.
    vc.FrameProcessor(frameWithBv(8));
    EXPECT_NE(vc.labelCameraName.text().find("Raw Bright 8.00"), std::string::npos);
    EXPECT_GT(s.state().lastLux, 500.0f);
}

TEST(ExpertDisplay, VideoFlipsThePresetAndRebuildsTheSessionOnlyInTheDisplay) {
    ScenarioApp s;
    auto& vc = s.vc();
    const auto first = vc.captureSession;
    // The state starts in high definition: this press clears the flag and the second one sets it
    // again. With the display off only the flag changes; with it on, the press replaces the
    // session too.
    vc.performAction("onVideo:");
    s.idle();
    EXPECT_FALSE(s.state().isHighDefinition);
    EXPECT_EQ(vc.captureSession, first);  // display off: the old session and preset
    EXPECT_EQ(vc.captureSession->sessionPreset(), platform::SessionPreset::Photo);
    EXPECT_TRUE(vc.cameraRunning);

    vc.performAction("onToggle:");
    s.advance(0.2);
    EXPECT_NE(vc.labelCameraName.text().find("Back Camera Low def, 500x500"), std::string::npos);
    vc.performAction("onVideo:");
    s.idle();
    EXPECT_TRUE(s.state().isHighDefinition);
    EXPECT_NE(vc.captureSession, first);
    EXPECT_EQ(vc.captureSession->sessionPreset(), platform::SessionPreset::Photo);
    EXPECT_TRUE(s.logged("********* HD def ******"));
}

TEST(ExpertDisplay, CalibrateLocksTheWhiteBalanceWithBlueAtTwo) {
    ScenarioApp s;
    auto& device = *s.vc().captureDevice;
    s.vc().performAction("onCalibrate:");
    EXPECT_TRUE(s.logged("white: Ok value"));
    EXPECT_TRUE(s.logged("white: setup completed"));
    EXPECT_EQ(device.whiteBalanceMode(), platform::WhiteBalanceMode::Locked);
    // Red keeps the gain the device derives from a temperature of 5300 and a tint of 4, while blue
    // is replaced by 2.0. The configuration lock must be released afterwards, so that later
    // configuration is possible.
    const auto expected = device.deviceWhiteBalanceGainsForTemperatureAndTintValues({5300, 4});
    EXPECT_FLOAT_EQ(device.deviceWhiteBalanceGains().redGain, expected.redGain);
    EXPECT_FLOAT_EQ(device.deviceWhiteBalanceGains().blueGain, 2.0f);
    EXPECT_FALSE(device.isLockedForConfiguration());
}

TEST(ExpertDisplay, CalibrateRefusesARedGainOverTheMaximum) {
    ScenarioApp s;
    auto& device = *s.vc().captureDevice;
    // Builds a model whose red gain for 5300 and 4 comes out at 4.2, then caps gains at 4.0, so
    // the calibration has to refuse. The gains are saved after both changes, so the final
    // comparison sees just what the action did.
    device.setWhiteBalanceModel(
        platform::WhiteBalanceModel(platform::sensitivityForRedGain(device.whiteBalanceModel(), {5300, 4}, 4.2f)));
    device.setMaxWhiteBalanceGain(4.0f);
    const auto before = device.deviceWhiteBalanceGains();
    s.vc().performAction("onCalibrate:");
    EXPECT_TRUE(s.logged("white: unsupported values"));
    EXPECT_FALSE(s.logged("white: Ok value"));
    EXPECT_NE(device.whiteBalanceMode(), platform::WhiteBalanceMode::Locked);
    EXPECT_FLOAT_EQ(device.deviceWhiteBalanceGains().redGain, before.redGain);
}

TEST(ExpertDisplay, CalibrateWithARefusedLockOnlyLogs) {
    ScenarioApp s;
    auto& device = *s.vc().captureDevice;
    device.setLockFails(true);
    s.vc().performAction("onCalibrate:");
    EXPECT_TRUE(s.logged("Error: device.lockForConfiguration()"));
    EXPECT_FALSE(s.logged("white: Ok value"));
}

TEST(ExpertDisplay, ColourStepRunsOnOneFrameInFourInTheLeafMode) {
    ScenarioApp s(DetectionMode::Leaf, manualCamera());
    auto& vc = s.vc();
    vc.performAction("onToggle:");
    // Eight frames make two full cycles of four, which brings the counter back to 0. A counter
    // that had not moved would read 0 as well, so the image check is what shows that the colour
    // step ran.
    for (int i = 0; i < 8; ++i) s.app->camera.deliverFrame(frameWithBv(3));
    s.idle();
    EXPECT_EQ(s.state().frameCounter, 0);
    EXPECT_TRUE(vc.debugImage.image().frame);  // the analysed square
}

}  // namespace
}  // namespace quillow::measure
