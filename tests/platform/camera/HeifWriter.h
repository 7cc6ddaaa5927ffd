#pragma once

// Writes small HEIC photos for the photo camera's tests with libheif's own
// HEVC encoder, optionally with an EXIF block as phones store it.

#include "PhotoWriter.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <libheif/heif.h>

namespace quillow::platform::photo_testing {

inline bool canEncodeHeic() { return heif_have_encoder_for_format(heif_compression_HEVC) != 0; }

struct HeicBytes {
    std::vector<unsigned char> bytes;
};

inline heif_error collect(heif_context*, const void* data, size_t size, void* userdata) {
    auto* out = static_cast<HeicBytes*>(userdata);
    const auto* begin = static_cast<const unsigned char*>(data);
    out->bytes.insert(out->bytes.end(), begin, begin + size);
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// A width × height HEIC of one colour, lossless so its pixels can be checked.
inline std::vector<unsigned char> encodeHeic(int width, int height, Rgb colour,
                                             const std::optional<PhotoExif>& exif = std::nullopt,
                                             int thumbnailSide = 0) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        throw std::runtime_error("no HEVC encoder");
    }
    heif_encoder_set_lossless(encoder, 1);
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = plane + y * stride + 3 * x;
            p[0] = static_cast<std::uint8_t>(colour.r);
            p[1] = static_cast<std::uint8_t>(colour.g);
            p[2] = static_cast<std::uint8_t>(colour.b);
        }
    }
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, nullptr, &handle);
    if (thumbnailSide > 0) {
        // A thumbnail item, as phones add one: libheif scales the picture down for it.
        heif_image_handle* thumbnail = nullptr;
        heif_context_encode_thumbnail(context, image, handle, encoder, nullptr, thumbnailSide, &thumbnail);
        if (thumbnail) heif_image_handle_release(thumbnail);
    }
    if (exif) {
        const std::vector<unsigned char> block = exifBlock(*exif);
        // Without the "Exif\0\0" marker: HEIF keeps the TIFF structure itself.
        heif_context_add_exif_metadata(context, handle, block.data() + 6, static_cast<int>(block.size() - 6));
    }
    heif_writer writer{1, collect};
    HeicBytes out;
    heif_context_write(context, &writer, &out);
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    if (out.bytes.empty()) throw std::runtime_error("libheif wrote nothing");
    return out.bytes;
}

// The photo with its image item's coding changed to one no decoder here knows.
inline std::vector<unsigned char> withUnknownCodec(std::vector<unsigned char> heic) {
    for (std::size_t i = 0; i + 4 <= heic.size(); ++i) {
        if (std::memcmp(heic.data() + i, "hvc1", 4) == 0) std::memcpy(heic.data() + i, "zzz1", 4);
    }
    return heic;
}

}  // namespace quillow::platform::photo_testing
