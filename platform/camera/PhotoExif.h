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
    // When the picture was taken, as the block writes it: DateTimeOriginal
    // ("2024:05:01 14:03:22"), OffsetTimeOriginal ("+02:00") and
    // SubSecTimeOriginal ("045"); empty when absent. Read by photoTimeTaken.
    std::string dateTimeOriginal;
    std::string offsetTimeOriginal;
    std::string subSecTimeOriginal;
    // The embedded preview (IFD1's JPEG thumbnail), kept only when asked for.
    std::vector<unsigned char> thumbnail;
};

// What to keep beyond the exposure and the time taken.
enum class ExifThumbnail { Drop, Keep };

// From a JPEG file's APP1 block, read from the start of `file`.
PhotoExifReading readPhotoExifFromStream(std::FILE* file);
// From a raw EXIF block as a HEIF container keeps it: the TIFF header, or the
// "Exif\0\0" marker and the TIFF header.
PhotoExifReading readPhotoExifFromBlock(const unsigned char* data, std::size_t size,
                                        ExifThumbnail thumbnail = ExifThumbnail::Drop);

}  // namespace quillow::platform
