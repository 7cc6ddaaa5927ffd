// The expert display: a calibration text per frame, and the controls that
// switch it, change the session preset and lock the white balance.

#include "engine/ExpertText.h"
#include "screens/measure/ViewController.h"

namespace quillow::measure {

void ViewController::onToggle() {
    state_.isExpertDisplay = !state_.isExpertDisplay;
    log_.write(std::string("Toggle - Debug Expert ") + (state_.isExpertDisplay ? "true" : "false"));
    debugButton.setHidden(false);
    debugTarget.setHidden(false);
    // Over a frozen result the camera is off: measuring again needs it back,
    // as after Retry, or the screen would hold the old reading with no way on.
    if (!cameraRunning) checkAndRunCamera();
    resetToMeasure();
    if (state_.isExpertDisplay) {
        m_buttonBigEval.setHidden(true);
        tutoLabel.setHidden(true);
        picker.setHidden(true);
    } else {
        labelCameraName.setHidden(true);
        // The swatch of the average colour belongs to the expert display alone.
        debugViewColor.setHidden(true);
    }
}

void ViewController::onVideo() {
    state_.isHighDefinition = !state_.isHighDefinition;
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        vc.stopCamera();
        vc.checkAndRunCamera();
    }));
}

void ViewController::onCalibrate() {
    if (!captureDevice) {
        log_.write("onCalibrate - no capture device");
        return;
    }
    if (!captureDevice->lockForConfiguration()) {
        log_.write("Error: device.lockForConfiguration()");
        return;
    }
    if (captureDevice->isExposureModeSupported(platform::ExposureMode::AutoExpose)) {
        engine::GlobalStuff::setCameraSettingsWhileLocked(captureSession.get(), *captureDevice, log_);
    }
    captureDevice->unlockForConfiguration();
}

void ViewController::refreshExpertText(std::string_view luxText) {
    if (debugTarget.isHidden()) debugTarget.setHidden(false);

    engine::ExpertTextInputs in;
    const std::string& build = context_.bundle.buildNumber();
    in.version = build.empty() ? "0" : build;
    in.highDefinition = state_.isHighDefinition;
    if (captureDevice) {
        in.gains = captureDevice->deviceWhiteBalanceGains();
        in.maxGain = captureDevice->maxWhiteBalanceGain();
        in.temperatureAndTint = captureDevice->temperatureAndTintValuesForDeviceWhiteBalanceGains(in.gains);
        in.chromaticity = captureDevice->chromaticityValuesForDeviceWhiteBalanceGains(in.gains);
        in.iso = captureDevice->ISO();
    }
    in.minISO = state_.minISO;
    in.maxISO = state_.maxISO;
    in.exposure = state_.lastExposure;
    in.rgbText = engine::colourRGBText(g_col);
    in.hsbText = engine::colourHSBText(g_col);
    in.colourCoefficient = g_coefCol;
    in.cappedLuxText = std::string(luxText);
    in.labelLuxText = labelLux.text();
    // A photo's own ISO, aperture and shutter, not the camera's.
    if (context_.camera.filmsPhoto()) in.photoExif = context_.camera.photoStatus().exif;
    in.calibrationFactor = state_.calibrationFactor;

    debugViewColor.setBackgroundColor(g_col);
    debugViewColor.setHidden(false);

    labelCameraName.setText(state_.isMediumScreen ? engine::mediumExpertText(in) : engine::expertText(in));
    labelCameraName.setHidden(false);
    if (labelCameraName.alpha() < 1) labelCameraName.setAlpha(1);

    if (!labelIntensity.isHidden()) {
        for (platform::View* hidden :
             std::initializer_list<platform::View*>{&labelLux, &m_storyLightMessStatic, &m_storyBar, &m_storyCursor}) {
            hidden->setHidden(true);
        }
    }
}

}  // namespace quillow::measure
