#pragma once

#include "platform/camera/SampleBuffer.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace quillow::platform {

// What a photo's EXIF block says that the photo camera uses.
struct PhotoExifReading {
    // The exposure tags present (a tag missing, unreadable, with a zero
    // denominator or a brightness value marked unknown is left out, never
    // made up); no dictionary without a block.
    Attachments attachments;
    // How the picture is turned for viewing, 1–8 as EXIF numbers it (1: as stored).
    int orientation = 1;
    // Tags that were there but could not be read, one line each
    // ("ExposureTime is a fraction over 0", "BrightnessValue is marked unknown").
    std::vector<std::string> notes;
};

// From a JPEG file's APP1 block, read from the start of `file`.
PhotoExifReading readPhotoExifFromStream(std::FILE* file);
// From a raw EXIF block as a HEIF container keeps it: the TIFF header, or the
// "Exif\0\0" marker and the TIFF header.
PhotoExifReading readPhotoExifFromBlock(const unsigned char* data, std::size_t size);

}  // namespace quillow::platform
