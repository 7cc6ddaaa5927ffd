#include "platform/camera/PhotoGlance.h"

#include "platform/camera/HeifFrame.h"
#include "platform/camera/JpegDecoding.h"
#include "platform/camera/PhotoFrame.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <semaphore>
#include <utility>
#include <vector>

#include <libheif/heif.h>

namespace quillow::platform {

namespace {

std::optional<PhotoGlance> failed(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// A preview drawn from the same picture has the photo's proportions; one
// that does not (a letterboxed or cropped thumbnail) would average another
// part of the scene.
bool sameProportions(int width, int height, int previewWidth, int previewHeight) {
    if (width <= 0 || height <= 0 || previewWidth <= 0 || previewHeight <= 0) return false;
    const double a = static_cast<double>(width) * previewHeight;
    const double b = static_cast<double>(previewWidth) * height;
    return std::abs(a - b) <= 0.03 * std::max(a, b);
}

// The measurement screen's centre square, in points of a frame (see
// imaging::centreSquare), and a margin for the rows an eighth rounds.
constexpr double kCentreSquarePoints = 500;
constexpr double kCentreMarginPoints = 24;

bool endsWithEndMarker(std::FILE* file, std::uintmax_t size) {
    unsigned char tail[2] = {};
    if (size < 4 || std::fseek(file, -2, SEEK_END) != 0 || std::fread(tail, 1, 2, file) != 2) return false;
    return tail[0] == 0xFF && tail[1] == 0xD9;
}

std::optional<PhotoGlance> glanceJpeg(const PhotoFile& file, std::string* error, const JpegLimits& limits) {
    std::FILE* stream = file.stream();
    auto header = readJpegHeader(stream, limits, error);
    if (!header) return std::nullopt;
    PhotoGlance glance;
    glance.width = header->width;
    glance.height = header->height;
    glance.exif = readPhotoExifFromBlock(header->exif.data(), header->exif.size(), ExifThumbnail::Keep);
    std::vector<unsigned char> thumbnail = std::move(glance.exif.thumbnail);
    glance.exif.thumbnail = {};
    header->exif = {};

    if (!thumbnail.empty() && endsWithEndMarker(stream, file.size())) {
        JpegSource preview;
        preview.bytes = thumbnail.data();
        preview.size = thumbnail.size();
        // A damaged preview is no reason to refuse the photo: decode that instead.
        if (auto picture = decodeJpeg(preview, JpegScale::ToFrame, limits, nullptr);
            picture && sameProportions(glance.width, glance.height, picture->width, picture->height)) {
            glance.picture = std::move(*picture);
            glance.source = GlanceSource::Preview;
            return glance;
        }
    }
    // A whole file (its end marker in place) is decoded down to the bottom
    // of the centre square the screen analyses and no further: the rest of
    // the picture adds nothing to the colour. A cut file is decoded to its
    // end, so it is refused as the photo camera refuses it.
    double lastRow = 1.0;
    if (endsWithEndMarker(stream, file.size())) {
        RgbPicture frame;
        choosePictureSize(glance.width, glance.height, frame);
        lastRow = 0.5 + (kCentreSquarePoints / 2.0 + kCentreMarginPoints) / frame.height;
    }
    if (std::fseek(stream, 0, SEEK_SET) != 0) {
        return failed(error, std::string("cannot read the photo file: ") + std::strerror(errno));
    }
    auto picture = decodeJpeg(JpegSource{stream}, JpegScale::Eighth, limits, error, lastRow);
    if (!picture) return std::nullopt;
    glance.picture = std::move(*picture);
    glance.source = GlanceSource::ScaledDecode;
    return glance;
}

// ---------------------------------------------------------------- HEIF

struct ContextRelease {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// libheif reads through this: only the boxes it asks for are read.
struct FileReader {
    std::FILE* file;
    std::int64_t size;
};

std::int64_t readerPosition(void* user) { return std::ftell(static_cast<FileReader*>(user)->file); }
int readerRead(void* data, size_t size, void* user) {
    return std::fread(data, 1, size, static_cast<FileReader*>(user)->file) == size ? 0 : 1;
}
int readerSeek(std::int64_t position, void* user) {
    return std::fseek(static_cast<FileReader*>(user)->file, static_cast<long>(position), SEEK_SET) == 0 ? 0 : 1;
}
heif_reader_grow_status readerWaitForSize(std::int64_t size, void* user) {
    return size <= static_cast<FileReader*>(user)->size ? heif_reader_grow_status_size_reached
                                                        : heif_reader_grow_status_size_beyond_eof;
}

// A full HEIC decode holds the whole picture: a few at a time keep the
// memory of a pool of workers bounded.
std::counting_semaphore<2> fullHeifDecodes{2};

std::optional<RgbPicture> decodeHeif(const heif_image_handle* handle, std::string* error) {
    heif_image* raw = nullptr;
    const heif_error status =
        heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    if (status.code != heif_error_Ok) {
        if (error) *error = heifFailureReason(status);
        return std::nullopt;
    }
    const std::unique_ptr<heif_image, ImageRelease> image(raw);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0 || stride < width * 3) {
        if (error) *error = "the HEIF photo decoded to no picture";
        return std::nullopt;
    }
    return shrinkToFrame(plane, width, height, stride);
}

std::optional<PhotoGlance> glanceHeif(const PhotoFile& file, std::string* error, const JpegLimits& limits) {
    // Workers glance at photos side by side: libheif's plugins are set up
    // once, before the first of them, not raced for.
    static std::once_flag initialised;
    std::call_once(initialised, [] { heif_init(nullptr); });
    FileReader user{file.stream(), static_cast<std::int64_t>(file.size())};
    static heif_reader reader{1, readerPosition, readerRead, readerSeek, readerWaitForSize};
    const std::unique_ptr<heif_context, ContextRelease> context(heif_context_alloc());
    if (!context) return failed(error, "cannot read the HEIF photo: out of memory");
    heif_context_set_maximum_image_size_limit(context.get(), 16384);
    if (std::fseek(file.stream(), 0, SEEK_SET) != 0) return failed(error, "cannot read the photo file");
    heif_error status = heif_context_read_from_reader(context.get(), &reader, &user, nullptr);
    if (status.code != heif_error_Ok) return failed(error, heifFailureReason(status));
    heif_image_handle* rawHandle = nullptr;
    status = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    if (status.code != heif_error_Ok) return failed(error, heifFailureReason(status));
    const Handle handle(rawHandle);

    PhotoGlance glance;
    glance.width = heif_image_handle_get_width(handle.get());
    glance.height = heif_image_handle_get_height(handle.get());
    if (glance.width <= 0 || glance.height <= 0) return failed(error, "the HEIF photo has no picture");
    const std::uint64_t pixels = static_cast<std::uint64_t>(glance.width) * static_cast<std::uint64_t>(glance.height);
    if (pixels > limits.maxPixels) {
        return failed(error, "the photo is too large (" + std::to_string(glance.width) + " × " +
                                 std::to_string(glance.height) + " pixels, more than " +
                                 std::to_string(limits.maxPixels / 1'000'000) + " megapixels)");
    }
    glance.exif = heifExif(handle.get());

    heif_item_id thumbnailId = 0;
    if (heif_image_handle_get_list_of_thumbnail_IDs(handle.get(), &thumbnailId, 1) == 1) {
        heif_image_handle* rawThumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(handle.get(), thumbnailId, &rawThumbnail).code == heif_error_Ok) {
            const Handle thumbnail(rawThumbnail);
            auto picture = decodeHeif(thumbnail.get(), nullptr);
            if (picture && sameProportions(glance.width, glance.height, picture->width, picture->height)) {
                glance.picture = std::move(*picture);
                glance.source = GlanceSource::Preview;
                return glance;
            }
        }
    }
    fullHeifDecodes.acquire();
    auto picture = decodeHeif(handle.get(), error);
    fullHeifDecodes.release();
    if (!picture) return std::nullopt;
    glance.picture = std::move(*picture);
    glance.source = GlanceSource::ScaledDecode;
    return glance;
}

}  // namespace

bool looksLikeJpeg(const unsigned char* head, std::size_t size) {
    return size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

std::optional<PhotoGlance> glancePhoto(const PhotoFile& file, std::string* error, const JpegLimits& limits) {
    unsigned char head[12] = {};
    if (std::fseek(file.stream(), 0, SEEK_SET) != 0) {
        return failed(error, std::string("cannot read the photo file: ") + std::strerror(errno));
    }
    const std::size_t got = std::fread(head, 1, sizeof head, file.stream());
    if (std::fseek(file.stream(), 0, SEEK_SET) != 0) {
        return failed(error, std::string("cannot read the photo file: ") + std::strerror(errno));
    }
    if (looksLikeHeif(head, got)) return glanceHeif(file, error, limits);
    if (looksLikeJpeg(head, got)) return glanceJpeg(file, error, limits);
    return failed(error, std::string(kNotAPhotoReason));
}

}  // namespace quillow::platform
