#pragma once

#include "core/AppState.h"
#include "platform/camera/Capture.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/foundation/Log.h"

#include <memory>

namespace quillow::engine {

// What was wrong with a frame's exposure metadata, if anything. The reading
// goes on regardless; the pipeline logs a change of state.
enum class ExposureIssue {
    None,
    NoAttachments,         // read as 0
    NoExifDictionary,      // read as 0
    MissingBrightness,     // read as 0
    BrightnessNotANumber,  // read as 0, like a missing value, so the reading stays a number
    NoExposureData         // the frame says it has no exposure at all: no reading
};

// Exposure-to-illuminance helpers. No instances, no state of their own: they
// read the mode flags and write `lastExposure` of the app's state.
class GlobalStuff {
public:
    GlobalStuff() = delete;

    // The raw illuminance in lux of one frame, from its EXIF brightness value:
    // 2.5 × 2^Bv times the detection mode's calibration coefficient. Never fails:
    // a missing value reads as 0. Records the frame's values in `lastExposure`.
    static float captureOut(const platform::SampleBuffer& buffer, core::AppState& state,
                            ExposureIssue* issue = nullptr);

    // The calibration coefficient for a first estimate x under the current mode
    // (held where the curve would read lower in more light, see
    // CalibrationTable); 1.0 when x lies outside every range or is not a number.
    static float getCoef(float x, core::AppState& state);

    // Picks the back camera (the default wide-angle one when there is one),
    // sets front cameras' zoom, and adds the camera as the session's input.
    // Returns the camera, or null when the session refused the input. The
    // first call installs the crash logger.
    static std::shared_ptr<platform::CaptureDevice> addVideoInputFrontBack(platform::CaptureSession& session,
                                                                           platform::CaptureSystem& system,
                                                                           core::AppState& state, platform::Log& log);
    // Zoom factor 1 on the device.
    static void setZoom(platform::CaptureDevice& device, platform::Log& log);

    // Locks the white balance at the gains of 5300 K, tint 4, with blue at
    // 2.0, when the device takes those gains (each at least 1 and below its
    // maximum, compared in whole numbers). Takes the device's lock and leaves
    // it to the caller to release. The session is not used.
    static void setCameraSettingsWhileLocked(platform::CaptureSession* session, platform::CaptureDevice& device,
                                             platform::Log& log);
    // The gain check of setCameraSettingsWhileLocked: gain and maximum − 1
    // truncated toward zero to unsigned whole numbers.
    static bool gainPasses(float gain, float maxGain);
};

}  // namespace quillow::engine
