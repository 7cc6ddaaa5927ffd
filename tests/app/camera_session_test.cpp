#include "support/ScenarioApp.h"

#include "platform/ui/AlertController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using platform::AuthorizationStatus;
using testing::ScenarioApp;

app::HarnessOptions withPermission(AuthorizationStatus status,
                                   platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene) {
    app::HarnessOptions options;
    options.permission = status;
    options.camera = camera;
    return options;
}

TEST(CameraSession, BuildsTheSessionOnceAndReusesIt) {
    ScenarioApp s;
    auto& vc = s.vc();
    ASSERT_TRUE(vc.captureSession);
    EXPECT_TRUE(vc.captureSession->isRunning());
    EXPECT_EQ(vc.captureSession->sessionPreset(), platform::SessionPreset::Photo);
    EXPECT_EQ(vc.dataOutput->pixelFormat, 875704422u);
    EXPECT_EQ(vc.captureDevice->focusMode(), platform::FocusMode::ContinuousAutoFocus);
    EXPECT_TRUE(s.logged("setupCameraSession - Setup completed"));
    EXPECT_TRUE(s.logged("Min-Max ISO: 25 à 3000"));
    const auto session = vc.captureSession;
    vc.stopCamera();
    vc.checkAndRunCamera();
    EXPECT_EQ(vc.captureSession, session);
    vc.checkAndRunCamera();
    EXPECT_TRUE(s.logged("Camera is already running."));
    s.advance(1);
    EXPECT_FALSE(vc.labelIntensity.text().empty());
}

TEST(CameraSession, ARefusedPermissionShowsTheUnavailableStateAndOneAlert) {
    struct Case {
        AuthorizationStatus status;
        const char* logLine;
        const char* secondAction;
    };
    for (const Case& c : {Case{AuthorizationStatus::Denied, "allowCameraViaSetting - Main Thread", "Allow"},
                          Case{AuthorizationStatus::Restricted, "restrictedCameraViaSetting - Main Thread", "OK"}}) {
        ScenarioApp s(DetectionMode::Leaf, withPermission(c.status));
        auto& vc = s.vc();
        EXPECT_EQ(vc.labelIntensity.text(), "\nUnavailable");
        EXPECT_TRUE(vc.labelLux.isHidden());
        EXPECT_FALSE(vc.noCam.isHidden());
        EXPECT_TRUE(vc.m_buttonBigEval.isHidden());
        EXPECT_FALSE(vc.cameraRunning);
        EXPECT_TRUE(s.state().cameraWasRefused);
        EXPECT_TRUE(s.logged(c.logLine));
        ASSERT_EQ(s.front(), "UIAlertController");
        const auto dump = app::dumpScreen(*s.app->front());
        EXPECT_EQ(dump["title"], "Quillow");
        EXPECT_EQ(dump["style"], "alert");
        EXPECT_EQ(dump["actions"][0]["title"], "Cancel");
        EXPECT_EQ(dump["actions"][1]["title"], c.secondAction);
        EXPECT_EQ(dump["actions"][1]["style"], "cancel");
        // A second check in the same pass asks nothing more.
        const auto alertsShown = [&] {
            const auto lines = s.app->log.lines();
            return std::count(lines.begin(), lines.end(), c.logLine);
        };
        const auto before = alertsShown();
        vc.checkCamera();
        EXPECT_EQ(alertsShown(), before);
        auto& alert = static_cast<platform::AlertController&>(*s.app->front());
        alert.tapAction(c.secondAction);
        s.advance(1);
        EXPECT_EQ(s.front(), "ViewController");
        EXPECT_EQ(s.app->urlOpener.settingsOpened, c.status == AuthorizationStatus::Denied ? 1 : 0);
    }
}

TEST(CameraSession, NotYetAskedAsksAndTheNextCheckStartsTheCamera) {
    ScenarioApp s(DetectionMode::Leaf, withPermission(AuthorizationStatus::NotDetermined));
    auto& vc = s.vc();
    EXPECT_EQ(s.app->cameraAccess.questionsAsked(), 1);
    EXPECT_TRUE(s.logged("Request: Success"));
    EXPECT_FALSE(vc.cameraRunning);
    EXPECT_FALSE(vc.setupDone);
    s.app->postActive();
    s.idle();
    EXPECT_TRUE(vc.cameraRunning);
}

TEST(CameraSession, GrantedAfterRefusalResetsTheScreen) {
    ScenarioApp s(DetectionMode::Leaf, withPermission(AuthorizationStatus::Denied));
    static_cast<platform::AlertController&>(*s.app->front()).tapAction("Cancel");
    s.advance(1);
    s.app->cameraAccess.setAuthorizationStatus(AuthorizationStatus::Authorized);
    s.app->postActive();
    s.idle();
    auto& vc = s.vc();
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_TRUE(vc.noCam.isHidden());
    EXPECT_FALSE(vc.m_buttonBigEval.isHidden());
}

TEST(CameraSession, AFrontOnlyDeviceLogsTheMissingCamera) {
    ScenarioApp s(DetectionMode::Leaf,
                  withPermission(AuthorizationStatus::Authorized, platform::CaptureSystem::Kind::FrontOnly));
    EXPECT_TRUE(s.logged("Device position : front"));
    EXPECT_TRUE(s.logged("**** ERROR: No capture device - nil\n\n"));
    EXPECT_TRUE(s.logged("Error setupCameraSession - customPreviewLayer?.connection is nil, aborting..."));
}

TEST(CameraSession, FailuresAreLoggedAndTheScreenGoesOn) {
    ScenarioApp s(DetectionMode::Leaf, {}, false);
    s.app->camera.setSessionCreationFails(true);
    s.launch();
    EXPECT_TRUE(s.logged("Error setupCameraSession - Cannot create session, self.captureSession! is nil, aborting..."));

    ScenarioApp refused(DetectionMode::Leaf, {}, false);
    refused.app->camera.setSessionRefusesInputs(true);
    refused.launch();
    EXPECT_TRUE(refused.logged("Couldn't add front facing video input."));
    EXPECT_TRUE(refused.logged("Error setupCameraSession - customPreviewLayer?.connection is nil, aborting..."));

    ScenarioApp locked(DetectionMode::Leaf, {}, false);
    for (const auto& device : locked.app->camera.devicesWithVideo()) device->setLockFails(true);
    locked.launch();
    EXPECT_TRUE(locked.logged("Couldn't change zoom"));
    EXPECT_TRUE(locked.logged("Error: device.lockForConfiguration()"));
    EXPECT_TRUE(locked.vc().cameraRunning);
}

TEST(CameraSession, AFrameAfterStopAndAVanishedCameraLeaveItConsistent) {
    ScenarioApp s(DetectionMode::Leaf,
                  withPermission(AuthorizationStatus::Authorized, platform::CaptureSystem::Kind::Manual));
    auto& vc = s.vc();
    vc.stopCamera();
    platform::SampleBuffer late;  // no metadata at all
    vc.captureOutput(late);
    EXPECT_FALSE(vc.labelLux.text().empty());
    s.app->camera.disconnectAll();
    vc.checkAndRunCamera();
    s.advance(1);
    EXPECT_TRUE(vc.cameraRunning);
}

TEST(CameraSession, OnlyAMultitaskingInterruptionTakesTheCameraAway) {
    ScenarioApp s;
    auto& vc = s.vc();
    s.app->postInterrupted(2);
    s.idle();
    EXPECT_TRUE(vc.noCam.isHidden());
    s.app->postInterrupted(std::nullopt);
    s.idle();
    EXPECT_TRUE(vc.noCam.isHidden());

    s.app->postInterrupted(4);
    s.idle();
    EXPECT_EQ(vc.labelIntensity.text(), "\nCamera not working while multitasking");
    EXPECT_FALSE(vc.noCam.isHidden());
    EXPECT_TRUE(s.logged("AVCaptureSessionWasInterrupted - Camera is unavailable"));

    s.app->postInterruptionEnded();
    s.idle();
    EXPECT_TRUE(vc.noCam.isHidden());
    EXPECT_TRUE(s.logged("AVCaptureSessionInterruptionEnded - Camera is available"));
}

TEST(CameraSession, TheLowDefinitionPresetCropsFiveHundredByFourEighty) {
    app::HarnessOptions options;
    ScenarioApp s(DetectionMode::Paper, options, false);
    s.state().isHighDefinition = false;
    s.launch();
    s.advance(0.2);
    EXPECT_EQ(s.vc().captureSession->sessionPreset(), platform::SessionPreset::Preset640x480);
    const auto& image = s.vc().debugImage.image();
    EXPECT_EQ(image.cropWidth, 500);
    EXPECT_EQ(image.cropHeight, 480);
}

}  // namespace
}  // namespace quillow::measure

namespace quillow::measure {
namespace {

// The simulated camera is calibrated like a real one: paper under 3000 lux
// reads close to 3000 lux whatever the light's colour, once the colour
// coefficient has corrected the grow lights.
TEST(SimulatedCamera, PaperUnder3000LuxReadsCloseTo3000) {
    for (const auto& light : {platform::LightColour::white(), platform::LightColour::blue(),
                              platform::LightColour::purple(), platform::LightColour::red()}) {
        ScenarioApp s(DetectionMode::Paper);
        s.app->camera.setScene({3000, light, platform::Target::Paper});
        s.advance(1);
        EXPECT_NEAR(s.state().lastLux, 3000, 300) << static_cast<int>(light.kind);
    }
}

}  // namespace
}  // namespace quillow::measure
