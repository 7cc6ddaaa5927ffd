#include "platform/camera/PhotoExposure.h"

#include <cmath>
#include <vector>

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
    if (!attachments.exif) return result;
    const ExifDictionary& exif = *attachments.exif;
    if (const auto bv = exif.number(ExifKey::BrightnessValue); bv && std::isfinite(*bv)) {
        result.source = ExposureSource::BrightnessValue;
        result.brightnessValue = *bv;
        return result;
    }
    const auto t = exif.number(ExifKey::ExposureTime);
    const auto n = exif.number(ExifKey::FNumber);
    const auto iso = exif.number(ExifKey::ISOSpeedRatings);
    if (!t || !n || !iso) return result;
    std::vector<std::string> absurd;
    if (!std::isfinite(*t) || *t <= 0) absurd.push_back("an exposure time of 0 s or less");
    if (!std::isfinite(*n) || *n <= 0) absurd.push_back("an f-number of 0");
    if (!std::isfinite(*iso) || *iso <= 0) absurd.push_back("ISO 0");
    if (!absurd.empty()) {
        result.problem = "the photo's exposure cannot be right (";
        for (std::size_t i = 0; i < absurd.size(); ++i) result.problem += (i ? ", " : "") + absurd[i];
        result.problem += ")";
        return result;
    }
    const double av = 2 * std::log2(*n);
    const double tv = -std::log2(*t);
    const double sv = std::log2(*iso / 3.125);
    result.source = ExposureSource::Apex;
    result.brightnessValue = av + tv - sv;
    return result;
}

}  // namespace quillow::platform
