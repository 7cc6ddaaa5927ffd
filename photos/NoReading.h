#pragma once

#include <string_view>

namespace quillow::photos {

// Why a photo's row holds no reading.
enum class NoReading {
    None,            // it has a reading
    NoExposureData,  // read, but its EXIF lacks what a reading needs
    RefusedValues,   // read, but its exposure cannot be right (ISO 0, an exposure time of 0 s)
    Unreadable,      // cannot be opened, damaged, truncated
    TooLarge,        // past the limits on file size, pixels or decoder memory
    NotAPhoto,       // neither JPEG nor HEIC (a text file, a named pipe, a folder)
};

// "no-exposure-data", "refused-values", "unreadable", "too-large",
// "not-a-photo" ("" for None): the names the machine-readable outputs use.
std::string_view noReadingName(NoReading reason);

}  // namespace quillow::photos
