#pragma once

#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoExif.h"
#include "platform/camera/PhotoFile.h"
#include "platform/camera/PhotoFrame.h"

#include <optional>
#include <string>

struct heif_error;
struct heif_image_handle;

namespace quillow::platform {

// Whether the file starts like a HEIF container (an "ftyp" box of a HEIF brand).
bool looksLikeHeif(const unsigned char* head, std::size_t size);

// Reads a HEIC/HEIF photo's primary image as one camera frame, with the EXIF
// block the container holds. The container's own rotation and mirroring
// apply to the pixels (HEIF keeps them there, not in EXIF). The same pixel
// limit as JPEG photos; an image coded in a way the decoder lacks, a
// truncated or damaged file gives nullopt with the reason in `error`.
std::optional<LoadedPhoto> loadHeifPhoto(const PhotoFile& file, std::string* error, const JpegLimits& limits = {});

// Why libheif refused a photo, in the words the screen shows.
std::string heifFailureReason(const heif_error& error);
// The EXIF block of an image, past the offset HEIF puts in front of it.
PhotoExifReading heifExif(const heif_image_handle* handle);

}  // namespace quillow::platform
