#pragma once

#include "platform/camera/ImageBuffer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {

// The EXIF values a camera attaches to a video frame that the app may read.
enum class ExifKey : std::size_t {
    BrightnessValue,   // APEX Bv
    ExposureTime,      // seconds
    FNumber,
    ISOSpeedRatings,   // the first rating
    Count
};

// The key's name in the camera's EXIF dictionary ("BrightnessValue", …).
std::string_view exifKeyName(ExifKey key);

// The EXIF sub-dictionary of a frame's attachments: numbers, each possibly
// missing, and possibly any double a camera or a script supplies (NaN, ±inf).
class ExifDictionary {
public:
    void set(ExifKey key, double value) { values_[index(key)] = value; }
    void remove(ExifKey key) { values_[index(key)].reset(); }
    std::optional<double> number(ExifKey key) const { return values_[index(key)]; }

private:
    static std::size_t index(ExifKey key) { return static_cast<std::size_t>(key); }
    std::array<std::optional<double>, static_cast<std::size_t>(ExifKey::Count)> values_{};
};

// A frame's attachment dictionary; only its EXIF sub-dictionary matters here.
struct Attachments {
    std::optional<ExifDictionary> exif;
};

// One video frame as the capture output delivers it.
struct SampleBuffer {
    std::optional<Attachments> attachments;        // none: the camera attached nothing
    std::shared_ptr<const ImageBuffer> imageBuffer; // null: no pixels came with the frame
    double presentationTime = 0;                    // seconds
    // Non-empty: the frame comes with no exposure to measure (a photo with
    // none in its EXIF), and this says why.
    std::string exposureUnavailable;
};

}  // namespace quillow::platform
