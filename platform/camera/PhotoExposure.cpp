#include "platform/camera/PhotoExposure.h"

#include <cmath>

namespace quillow::platform {

std::string describe(ExposureSource source) {
    switch (source) {
        case ExposureSource::BrightnessValue: return "the brightness value";
        case ExposureSource::Apex: return "exposure time, f-number and ISO";
        case ExposureSource::None: break;
    }
    return "no exposure data";
}

PhotoExposure photoExposure(const Attachments& attachments) {
    PhotoExposure result;
    const ExifDictionary exif = attachments.exif.value_or(ExifDictionary{});
    if (const auto bv = exif.number(ExifKey::BrightnessValue); bv && std::isfinite(*bv)) {
        result.source = ExposureSource::BrightnessValue;
        result.brightnessValue = *bv;
        return result;
    }
    ExposureUnavailable unavailable;
    for (const ExifKey key : {ExifKey::ExposureTime, ExifKey::FNumber, ExifKey::ISOSpeedRatings}) {
        const auto value = exif.number(key);
        if (!value) {
            unavailable.missing.push_back(key);
        } else if (!std::isfinite(*value) || *value <= 0) {
            unavailable.impossible.push_back({key, *value});
        }
    }
    // What is missing comes first: a photo lacking the ISO cannot be
    // measured whatever its other values say.
    if (!unavailable.missing.empty()) unavailable.impossible.clear();
    if (!unavailable.missing.empty() || !unavailable.impossible.empty()) {
        result.unavailable = std::move(unavailable);
        return result;
    }
    const double av = 2 * std::log2(*exif.number(ExifKey::FNumber));
    const double tv = -std::log2(*exif.number(ExifKey::ExposureTime));
    const double sv = std::log2(*exif.number(ExifKey::ISOSpeedRatings) / 3.125);
    result.source = ExposureSource::Apex;
    result.brightnessValue = av + tv - sv;
    return result;
}

}  // namespace quillow::platform
