#include "platform/camera/PhotoFrame.h"

#include "platform/camera/HeifFrame.h"
#include "platform/camera/JpegDecoding.h"
#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoExif.h"
#include "platform/camera/PhotoFile.h"
#include "platform/camera/PhotoPixels.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quillow::platform {

namespace {

void fail(std::string* error, std::string reason) {
    if (error) {
        *error = std::move(reason);
    }
}

}  // namespace

std::optional<SampleBuffer> loadPhotoFrame(const std::filesystem::path& path, std::string* error,
                                           const JpegLimits& limits) {
    auto photo = loadPhoto(path, error, limits);
    if (!photo) return std::nullopt;
    return std::move(photo->frame);
}

namespace {

std::optional<LoadedPhoto> loadJpegPhoto(const PhotoFile& file, std::string* error, const JpegLimits& limits) {
    auto picture = decodeJpeg(JpegSource{file.stream()}, JpegScale::ToFrame, limits, error);
    if (!picture) return std::nullopt;

    LoadedPhoto photo;
    photo.frame.imageBuffer = toImageBuffer(*picture);
    PhotoExifReading exif = readPhotoExifFromStream(file.stream());
    photo.frame.attachments = std::move(exif.attachments);
    photo.orientation = exif.orientation;
    photo.notes = std::move(exif.notes);
    return photo;
}

}  // namespace

std::optional<LoadedPhoto> loadPhoto(const std::filesystem::path& path, std::string* error, const JpegLimits& limits) {
    // One file, opened once: what is checked is what is read.
    const auto file = PhotoFile::open(path, error);
    if (!file) return std::nullopt;
    unsigned char head[12] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file->stream());
    if (std::fseek(file->stream(), 0, SEEK_SET) != 0) {
        fail(error, std::string("cannot read the photo file: ") + std::strerror(errno));
        return std::nullopt;
    }
    if (looksLikeHeif(head, got)) return loadHeifPhoto(*file, error, limits);
    return loadJpegPhoto(*file, error, limits);
}

}  // namespace quillow::platform
