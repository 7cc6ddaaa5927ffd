// The measurement screen's camera: permission, session set-up, start and stop,
// and what happens when the system takes the camera away.

#include "core/PreferenceAccessors.h"
#include "engine/GlobalStuff.h"
#include "engine/PhotoExposureText.h"
#include "platform/ui/AlertController.h"
#include "screens/measure/ViewController.h"

#include <cstdio>

namespace quillow::measure {

using platform::threadTag;

namespace {
constexpr std::string_view kAlertComment =
    "Alert window text. Context: User is trying to run the app without giving access to the camera";
constexpr std::string_view kCancelComment =
    "Cancel Button for Alert Dialog Box - Button to cancel. Context: User is trying to run the app without giving "
    "access to the camera.";
constexpr std::string_view kAllowComment =
    "Affirmative Button for Alert Dialog Box - Button to Allow Camera. Context: User is trying to run the app "
    "without giving access to the camera.";
constexpr std::string_view kOkComment = "Affirmative Button for Alert Dialog Box";
constexpr std::string_view kUnavailableComment =
    "Main screen - Label displayed when Light Intensity cannot be computed. Context: user didn't give permission "
    "for camera access";
constexpr std::uint32_t kPixelFormat420f = 875704422;

std::string isoText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

void ViewController::checkAndRunCamera() {
    log_.write(threadTag("checkAndRunCamera"));
    cameraYes = false;
    cameraAskAgain = true;

    const double height = view().size().height;
    if (height <= 600 && height > 500) state_.isMediumScreen = true;
    after(0.2, &ViewController::myAnim);
    core::refreshUnitAndHemisphere(state_, defaults, context_.locale, log_);
    core::refreshDetectionMode(state_, defaults);
    core::refreshCalibrationFactor(state_, defaults, log_);
    refreshModePanel();

    checkCamera();
    if (!cameraYes) return;
    if (cameraRunning) {
        log_.write("Camera is already running.");
        return;
    }
    // Outside the expert display the session is built once and reused.
    if (!setupDone || state_.isExpertDisplay) {
        setupCameraSession();
        setupDone = true;
    }
    if (!captureDevice) {
        // Nothing to film with (no camera, or only a front one): say so rather
        // than show a reading that no frame made.
        showNoCameraState();
        return;
    }
    if (captureSession) captureSession->startRunning();
    cameraRunning = true;
    if (!photoStatusObserved_) {
        // A photo decoded on a worker may fail after this.
        photoStatusObserved_ = true;
        context_.camera.addPhotoObserver(ifAlive<ViewController>(
            [](ViewController& vc, const platform::PhotoLoadStatus& status) { vc.showPhotoStatus(status); }));
    }
    showPhotoStatus(context_.camera.photoStatus());
}

void ViewController::stopCamera() {
    log_.write(threadTag("stopCamera"));
    if (setupDone && captureSession) captureSession->stopRunning();
    cameraRunning = false;
}

void ViewController::checkCamera() {
    log_.write(threadTag("checkCamera"));
    using platform::AuthorizationStatus;
    auto& access = context_.camera.access();
    switch (access.authorizationStatus()) {
        case AuthorizationStatus::Authorized:
            cameraYes = true;
            if (state_.cameraWasRefused) {
                noCam.setHidden(true);
                resetToMeasure();
                // Once is enough: later activations are ordinary ones.
                state_.cameraWasRefused = false;
            }
            break;
        case AuthorizationStatus::Denied:
            showUnavailableState();
            presentPermissionAlert("allowCameraViaSetting", "Camera access required for measuring the light", "Allow",
                                   kAllowComment, true);
            state_.cameraWasRefused = true;
            break;
        case AuthorizationStatus::Restricted:
            showUnavailableState();
            presentPermissionAlert("restrictedCameraViaSetting",
                                   "Camera access restricted because of Content & Privacy Restrictions. Please contact "
                                   "the device owner so they can give you access. Go to Settings->Screen "
                                   "Time->Content & Privacy Restrictions ->Allowed Apps-> Camera",
                                   "Ok", kOkComment, false);
            state_.cameraWasRefused = true;
            break;
        case AuthorizationStatus::NotDetermined:
            if (!context_.camera.devicesWithVideo().empty()) {
                // The next check (the app becoming active, say) picks the answer up.
                platform::Log& log = log_;
                access.requestAccess([&log](bool) { log.write("Request: Success"); });
            }
            break;
    }
}

void ViewController::showNoCameraState() {
    log_.write("checkAndRunCamera - no back camera found");
    showUnavailableState();
    labelIntensity.setText("\n" + l10n_.localized("No camera found", kUnavailableComment));
}

void ViewController::showPhotoStatus(const platform::PhotoLoadStatus& status) {
    // The scene camera films its scene again when a photo fails.
    if (context_.camera.kind() != platform::CaptureSystem::Kind::Photo) return;
    if (status.state != platform::PhotoLoadStatus::State::Failed) return;
    showUnavailableState();
    noCam.setHidden(true);  // the camera is there; the photo is what cannot be read
    labelIntensity.setText("\n" + l10n_.localized("This photo cannot be read",
                                                  "Main screen - Label displayed when the photo given to measure "
                                                  "cannot be read (not a photo file, damaged, or not a regular file)"));
}

void ViewController::showExposureUnavailable(const platform::ExposureUnavailable& why) {
    if (!showingUnavailable) {
        showUnavailableState();
        noCam.setHidden(true);  // the photo is there; only its exposure is missing
    }
    // Each frame: the next photo of a folder may lack something else.
    labelIntensity.setText("\n" + engine::photoExposureUnavailableText(why, l10n_, formatter));
}

void ViewController::showUnavailableState() {
    resetToMeasure();
    showingUnavailable = true;
    labelIntensity.setHidden(false);
    labelIntensity.setText("\n" + l10n_.localized("Unavailable", kUnavailableComment));
    m_buttonRetry.setHidden(true);
    labelLux.setText(" ");
    noCam.setHidden(false);
    tutoLabel.setHidden(true);
    m_buttonBigEval.setHidden(true);
}

void ViewController::presentPermissionAlert(std::string_view logName, std::string_view messageKey,
                                            std::string_view secondTitle, std::string_view secondComment,
                                            bool opensSettings) {
    if (!cameraAskAgain) return;  // one alert per camera check
    cameraAskAgain = false;
    log_.write(threadTag(logName));
    auto alert = std::make_shared<platform::AlertController>(
        state_.productName, l10n_.localized(messageKey, kAlertComment), platform::AlertStyle::Alert);
    alert->addAction({l10n_.localized("Cancel", kCancelComment), platform::AlertActionStyle::Default, {}});
    std::function<void()> second;
    if (opensSettings) {
        platform::UrlOpener& opener = context_.urlOpener;
        second = [&opener] { opener.openSettings(); };
    }
    alert->addAction({l10n_.localized(secondTitle, secondComment), platform::AlertActionStyle::Cancel, second});
    presentViewController(std::move(alert), true);
}

void ViewController::setupCameraSession() {
    log_.write(threadTag("setupCameraSession"));
    auto& system = context_.camera;
    captureSession = system.makeSession();
    if (!captureSession) {
        log_.write("Error setupCameraSession - Cannot create session, self.captureSession! is nil, aborting...");
        return;
    }
    auto& session = *captureSession;
    session.beginConfiguration();
    if (state_.isHighDefinition) {
        session.setSessionPreset(platform::SessionPreset::Photo);
        log_.write("********* HD def ******");
    } else {
        session.setSessionPreset(platform::SessionPreset::Preset640x480);
        log_.write("********* Low def ******");
    }

    captureDevice = engine::GlobalStuff::addVideoInputFrontBack(session, system, state_, log_);
    if (!captureDevice) {
        log_.write("**** ERROR: No capture device - nil\n\n");
    } else {
        state_.minISO = captureDevice->minISO();
        state_.maxISO = captureDevice->maxISO();
        log_.write("Min-Max ISO: " + isoText(state_.minISO) + " à " + isoText(state_.maxISO));
    }

    state_.customPreviewLayer = std::make_shared<platform::PreviewLayer>(session);
    state_.customPreviewLayer->width = camView.size().width;
    state_.customPreviewLayer->height = camView.size().height;
    state_.customPreviewLayer->aspectFill = true;
    if (!state_.customPreviewLayer->hasConnection()) {
        log_.write("Error setupCameraSession - customPreviewLayer?.connection is nil, aborting...");
        return;
    }
    state_.customPreviewLayer->orientation = platform::VideoOrientation::Portrait;
    log_.write("setupCameraSession - Cam layer added");

    dataOutput = std::make_shared<platform::VideoDataOutput>();
    dataOutput->pixelFormat = kPixelFormat420f;
    dataOutput->alwaysDiscardsLateVideoFrames = true;
    if (session.canAddOutput(*dataOutput)) session.addOutput(dataOutput);
    session.commitConfiguration();

    videoQueue_ = context_.makeSerialQueue ? context_.makeSerialQueue("VideoQueue")
                                           : std::make_shared<platform::InlineSerialQueue>("VideoQueue");
    dataOutput->setSampleBufferDelegate(this, videoQueue_);
    configureDevice();
    labelLux.setText(" ");
    log_.write("setupCameraSession - Setup completed");
}

void ViewController::configureDevice() {
    if (!captureDevice) {
        log_.write("configureDevice - capturedevice is nil");
        return;
    }
    auto& device = *captureDevice;
    if (!device.lockForConfiguration()) {
        log_.write("Error: device.lockForConfiguration()");
        return;
    }
    if (device.isFocusPointOfInterestSupported()) {
        device.setFocusPointOfInterest(0.5, 0.5);
        device.setFocusMode(platform::FocusMode::ContinuousAutoFocus);
        log_.write("configureDevice - .autoFocus enabled");
    }
    if (device.isWhiteBalanceModeSupported(platform::WhiteBalanceMode::ContinuousAutoWhiteBalance)) {
        device.setWhiteBalanceMode(platform::WhiteBalanceMode::ContinuousAutoWhiteBalance);
        log_.write("configureDevice - whiteBalanceMode enabled");
    }
    device.unlockForConfiguration();
}

void ViewController::captureSessionWasInterrupted(const platform::Notification& notification) {
    // Only "video device not available with multiple foreground apps".
    if (notification.number(platform::kInterruptionReasonKey) != 4) return;
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        vc.log_.write("AVCaptureSessionWasInterrupted - Camera is unavailable");
        vc.showUnavailableState();
        vc.labelIntensity.setText("\n" + vc.l10n_.localized("Camera not working while multitasking",
                                                            "Error message on iPad when failing to access the camera"));
    }));
}

void ViewController::captureSessionInterruptionEnded() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        vc.log_.write("AVCaptureSessionInterruptionEnded - Camera is available");
        vc.resetToMeasure();
        vc.noCam.setHidden(true);
    }));
}

}  // namespace quillow::measure
