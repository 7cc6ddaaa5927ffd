#pragma once

#include "platform/camera/SampleBuffer.h"

#include <optional>
#include <string>

namespace quillow::platform {

// Where a photo's exposure comes from.
enum class ExposureSource {
    BrightnessValue,  // the camera wrote its brightness value
    Apex,             // worked out from exposure time, f-number and ISO
    None,             // neither: the photo cannot be measured
};

struct PhotoExposure {
    ExposureSource source = ExposureSource::None;
    double brightnessValue = 0;  // APEX Bv, when there is a source
    // With no source: what the photo lacks, or the values that cannot be
    // right (ISO 0, an exposure of 0 s or less, f-number 0).
    std::optional<ExposureUnavailable> unavailable;
};

// The exposure of a photo with these attachments: its brightness value when
// it has one, else Bv = Av + Tv − Sv with Av = 2·log2 N, Tv = −log2 t and
// Sv = log2(ISO / 3.125).
PhotoExposure photoExposure(const Attachments& attachments);

// "the brightness value", "exposure time, f-number and ISO", "no exposure data".
std::string describe(ExposureSource source);

}  // namespace quillow::platform
