/*
 * Turns a HEIF file into a camera frame through libheif. loadHeifPhoto reads the whole file into
 * memory, opens it as a context, checks the primary image's size before decoding, then decodes to
 * interleaved RGB, shrinks that and converts it to the frame's buffer. heifExif takes the metadata
 * from the same image handle, and heifFailureReason puts libheif's errors into words.
 * looksLikeHeif needs only a file's first bytes and stands apart from the loading.
 */
#include "platform/camera/HeifFrame.h"

#include "platform/camera/PhotoExif.h"
#include "platform/camera/PhotoPixels.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <libheif/heif.h>

namespace quillow::platform {

namespace {

// A HEIC of a phone is a few megabytes; anything far beyond is refused
// before it is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;

// Lets unique_ptr call libheif's own free function, so the early returns in loadHeifPhoto need no
// cleanup.
struct ContextRelease {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsRelease {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

}  // namespace

// Bytes 0 to 3 hold the box size and are skipped; 4 to 7 hold the box type and 8 to 11 the major
// brand, hence the minimum of 12. The compatible brands further on are not looked at.
bool looksLikeHeif(const unsigned char* head, std::size_t size) {
    if (size < 12 || std::memcmp(head + 4, "ftyp", 4) != 0) return false;
    static constexpr const char* kBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif"};
    for (const char* brand : kBrands) {
        if (std::memcmp(head + 8, brand, 4) == 0) return true;
    }
    return false;
}

std::optional<LoadedPhoto> loadHeifPhoto(const PhotoFile& file, std::string* error, const JpegLimits& limits) {
    const auto fail = [error](std::string reason) -> std::optional<LoadedPhoto> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const std::uintmax_t bytes = file.size();
    if (bytes > kMaxFileBytes) return fail("the photo file is too large (" + std::to_string(bytes >> 20) + " MB)");
    // Must outlive the context, which reads from these bytes without copying them; being declared
    // first, it is destroyed last.
    std::vector<char> data(static_cast<std::size_t>(bytes));
    if (std::fseek(file.stream(), 0, SEEK_SET) != 0 ||
        std::fread(data.data(), 1, data.size(), file.stream()) != data.size()) {
        return fail("cannot read the photo file");
    }

    const std::unique_ptr<heif_context, ContextRelease> context(heif_context_alloc());
    if (!context) return fail("cannot read the HEIF photo: out of memory");
    // The decoder's own guard, behind the pixel check below.
    heif_context_set_maximum_image_size_limit(context.get(), 16384);
    heif_error status = heif_context_read_from_memory_without_copy(context.get(), data.data(), data.size(), nullptr);
    if (status.code != heif_error_Ok) return fail(heifFailureReason(status));

    heif_image_handle* rawHandle = nullptr;
    status = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    if (status.code != heif_error_Ok) return fail(heifFailureReason(status));
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);

    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0) return fail("the HEIF photo has no picture");
    // Widened before multiplying: 50000 × 50000 is 2.5 billion, more than a 32-bit int holds.
    // Checking here refuses an oversized photo before its pixels are decoded.
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels > limits.maxPixels) {
        return fail("the photo is too large (" + std::to_string(width) + " × " + std::to_string(height) +
                    " pixels, more than " + std::to_string(limits.maxPixels / 1'000'000) + " megapixels)");
    }

    // The default options let libheif apply the container's rotation and mirroring, which the
    // fixed orientation at the end relies on.
    const std::unique_ptr<heif_decoding_options, OptionsRelease> options(heif_decoding_options_alloc());
    heif_image* rawImage = nullptr;
    status =
        heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options.get());
    if (status.code != heif_error_Ok) return fail(heifFailureReason(status));
    const std::unique_ptr<heif_image, ImageRelease> image(rawImage);

    int stride = 0;
    // Points into `image`, so the pixels must be shrunk and copied out while that is alive. Rows
    // may be padded: 4000 pixels need a stride of at least 12000 bytes, but it can be more.
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || decodedWidth <= 0 || decodedHeight <= 0 || stride < decodedWidth * 3) {
        return fail("the HEIF photo decoded to no picture");
    }

    LoadedPhoto photo;
    photo.frame.imageBuffer = toImageBuffer(shrinkToFrame(plane, decodedWidth, decodedHeight, stride));
    PhotoExifReading exif = heifExif(handle.get());
    photo.frame.attachments = std::move(exif.attachments);
    photo.notes = std::move(exif.notes);
    photo.orientation = 1;  // the container's transformations are in the pixels already
    return photo;
}

// The unsupported case is tested first, so an invalid-input error with the unsupported-codec
// subcode is not reported as damage.
std::string heifFailureReason(const heif_error& error) {
    if (error.code == heif_error_Unsupported_feature || error.code == heif_error_Unsupported_filetype ||
        error.subcode == heif_suberror_Unsupported_codec) {
        return std::string("the HEIF photo is coded in a way this app cannot decode (") +
               (error.message ? error.message : "unsupported") + ")";
    }
    if (error.code == heif_error_Invalid_input) {
        return std::string("the HEIF photo is damaged or truncated (") + (error.message ? error.message : "") + ")";
    }
    return std::string("cannot read the HEIF photo: ") + (error.message ? error.message : "unknown error");
}

// Asks for one block ID, so further Exif blocks are ignored. Every failure gives an empty reading
// rather than an error: a photo with unreadable metadata still loads.
PhotoExifReading heifExif(const heif_image_handle* handle) {
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return {};
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4 || size > (16u << 20)) return {};
    std::vector<unsigned char> block(size);
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok) return {};
    // The first four bytes are a big-endian offset counted from the byte after them. With 0, 0, 0,
    // 6 in a 100-byte block, the data starts at byte 10 and 90 bytes remain.
    const std::uint32_t offset = (std::uint32_t{block[0]} << 24) | (std::uint32_t{block[1]} << 16) |
                                 (std::uint32_t{block[2]} << 8) | std::uint32_t{block[3]};
    // The size check above keeps size - 4 from wrapping below zero.
    if (offset > size - 4) return {};
    return readPhotoExifFromBlock(block.data() + 4 + offset, size - 4 - offset);
}

}  // namespace quillow::platform
