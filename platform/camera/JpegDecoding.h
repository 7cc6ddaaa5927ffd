#pragma once

// Decoding JPEG pictures with libjpeg, within JpegLimits: from a photo file
// or from bytes in memory (an embedded preview), at the frame's size or
// scaled to an eighth while decoding.

#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoPixels.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {

// Where the JPEG comes from: an open file read from its current position,
// or bytes in memory.
struct JpegSource {
    std::FILE* file = nullptr;
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

enum class JpegScale {
    ToFrame,  // scaled down to fit kPhotoFrameMaxSide (DCT scaling, then box averaging)
    Eighth,   // DCT scaling 1/8 (a 12-megapixel photo decodes to 0.2 megapixels)
};

// The decoded picture, or nullopt with the reason in `error` (when not null):
// libjpeg's own message, the limit passed, or "the JPEG data ends early (a
// truncated file?)" for image data that ran short or is damaged. A picture
// that lacks only its end marker is read. With `lastRowFraction` below 1,
// decoding stops once that part of the rows (from the top) is read: the rows
// below stay black, and damage in the data past them is not seen.
std::optional<RgbPicture> decodeJpeg(const JpegSource& source, JpegScale scale, const JpegLimits& limits,
                                     std::string* error, double lastRowFraction = 1.0);

// A JPEG's header alone: its size and its EXIF block (the APP1 payload, from
// "Exif\0\0"), read from the file's start up to the first scan.
struct JpegHeader {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> exif;
};
std::optional<JpegHeader> readJpegHeader(std::FILE* file, const JpegLimits& limits, std::string* error);

}  // namespace quillow::platform
