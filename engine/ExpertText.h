#pragma once

#include "core/LastExposure.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/camera/WhiteBalance.h"

#include <optional>
#include <string>

namespace quillow::engine {

// Everything the expert display writes about one frame.
struct ExpertTextInputs {
    std::string version;  // the build number, "0" without one
    bool highDefinition = true;
    platform::WhiteBalanceGains gains;
    float maxGain = 0;
    platform::WhiteBalanceTemperatureAndTintValues temperatureAndTint;
    platform::WhiteBalanceChromaticityValues chromaticity;
    float iso = 100;  // 100 without a device
    float minISO = -1, maxISO = -1;
    core::LastExposure exposure;
    std::string rgbText, hsbText;  // the last analysed colour
    float colourCoefficient = 1;
    std::string cappedLuxText;  // this frame's reading, no fractions
    std::string labelLuxText;   // what the value label still shows
    // Set when the frame is a photo: the EXIF values the photo holds. Its
    // ISO, f-number and exposure time are shown instead of the camera's, and
    // "–" for one it lacks (the camera has no ISO range for it either).
    std::optional<platform::ExifDictionary> photoExif;
    double calibrationFactor = 1;  // the user's factor, shown when it is not 1.00
};

// The calibration text of the full screen and of a medium-height screen.
std::string expertText(const ExpertTextInputs& in);
std::string mediumExpertText(const ExpertTextInputs& in);

// printf's "%.Nf" for `value`.
std::string fixed(double value, int digits);
// The shortest decimal that reads back as the same float, always with a
// fraction ("1.0", "1.83").
std::string shortestFloatText(float value);

}  // namespace quillow::engine
