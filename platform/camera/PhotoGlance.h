#pragma once

// A quick look at a photo for reading it in bulk: its EXIF block and a small
// picture that is enough for the average colour of its centre, never the
// whole image. A JPEG's embedded preview (the EXIF thumbnail) or a HEIC's
// thumbnail item is used when the photo has one; otherwise a JPEG is decoded
// at an eighth of its size while decoding, and a HEIC in full (libheif has
// no scaled decode) and then shrunk.

#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoExif.h"
#include "platform/camera/PhotoFile.h"
#include "platform/camera/PhotoPixels.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {

// Where the small picture came from.
enum class GlanceSource {
    Preview,       // the photo's own embedded preview
    ScaledDecode,  // the photo decoded at a reduced size
};

struct PhotoGlance {
    PhotoExifReading exif;  // without the thumbnail's bytes
    int width = 0;          // the photo's own size, in pixels
    int height = 0;
    // Small: a preview or a reduced decode. A reduced decode of a whole
    // JPEG stops below the centre square the screen analyses; the rows
    // further down are left black.
    RgbPicture picture;
    GlanceSource source = GlanceSource::ScaledDecode;
};

// Reads `file` (positioned anywhere) as above. A file that is neither JPEG
// nor HEIF, is past `limits`, damaged or truncated gives nullopt with the
// reason in `error`, in the words loadPhoto uses. A JPEG whose last bytes are
// not its end marker is decoded to its end rather than trusted to its preview
// (or to its first rows), so a cut file is refused as the photo camera
// refuses it; damage inside a whole file's image data past what is decoded
// goes unseen.
std::optional<PhotoGlance> glancePhoto(const PhotoFile& file, std::string* error, const JpegLimits& limits = {});

// "not a JPEG or HEIC photo": what glancePhoto says of a file of another kind.
inline constexpr std::string_view kNotAPhotoReason = "not a JPEG or HEIC photo";

// Whether the file starts like a JPEG (its start-of-image marker).
bool looksLikeJpeg(const unsigned char* head, std::size_t size);

}  // namespace quillow::platform
