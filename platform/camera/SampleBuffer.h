#pragma once

#include "platform/camera/ImageBuffer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

// The EXIF values a camera attaches to a video frame that the app may read.
enum class ExifKey : std::size_t {
    BrightnessValue,  // APEX Bv
    ExposureTime,     // seconds
    FNumber,
    ISOSpeedRatings,  // the first rating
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

// Why a frame comes with no exposure to measure: a photo whose EXIF lacks
// what the reading needs, or holds values no camera takes a picture with.
struct ExposureUnavailable {
    struct Value {
        ExifKey key;
        double value;
        bool operator==(const Value&) const = default;
    };
    // Without a brightness value, the ones of exposure time, f-number and
    // ISO the photo lacks (all three: it has no exposure data at all).
    std::vector<ExifKey> missing;
    // Values the photo has that cannot be right (ISO 0, an exposure time of
    // 0 s or less, f-number 0); when there are any, `missing` is empty.
    std::vector<Value> impossible;

    bool operator==(const ExposureUnavailable&) const = default;
};

// The reason in English, for the log: "no exposure data",
// "no brightness value, and no ISO", "ISO 0 cannot be right".
std::string describe(const ExposureUnavailable& unavailable);

// One video frame as the capture output delivers it.
struct SampleBuffer {
    std::optional<Attachments> attachments;          // none: the camera attached nothing
    std::shared_ptr<const ImageBuffer> imageBuffer;  // null: no pixels came with the frame
    double presentationTime = 0;                     // seconds
    // Set: the frame comes with no exposure to measure (a photo whose EXIF
    // lacks it or cannot be right), and this says why.
    std::optional<ExposureUnavailable> exposureUnavailable;
};

}  // namespace quillow::platform
