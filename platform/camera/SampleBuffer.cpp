#include "platform/camera/SampleBuffer.h"

#include <cstdio>

namespace quillow::platform {

std::string_view exifKeyName(ExifKey key) {
    switch (key) {
        case ExifKey::BrightnessValue: return "BrightnessValue";
        case ExifKey::ExposureTime: return "ExposureTime";
        case ExifKey::FNumber: return "FNumber";
        case ExifKey::ISOSpeedRatings: return "ISOSpeedRatings";
        case ExifKey::Count: break;
    }
    return {};
}

namespace {

std::string_view plainName(ExifKey key) {
    switch (key) {
        case ExifKey::BrightnessValue: return "brightness value";
        case ExifKey::ExposureTime: return "exposure time";
        case ExifKey::FNumber: return "f-number";
        case ExifKey::ISOSpeedRatings: return "ISO";
        case ExifKey::Count: break;
    }
    return {};
}

}  // namespace

std::string describe(const ExposureUnavailable& unavailable) {
    std::string text;
    if (!unavailable.impossible.empty()) {
        for (const auto& [key, value] : unavailable.impossible) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", value);
            if (!text.empty()) text += ", ";
            text += std::string(plainName(key)) + " " + number + (key == ExifKey::ExposureTime ? " s" : "");
        }
        return text + " cannot be right";
    }
    if (unavailable.missing.empty() || unavailable.missing.size() >= 3) return "no exposure data";
    text = "no brightness value, and no ";
    for (std::size_t i = 0; i < unavailable.missing.size(); ++i) {
        text += (i ? ", " : "") + std::string(plainName(unavailable.missing[i]));
    }
    return text;
}

}  // namespace quillow::platform
