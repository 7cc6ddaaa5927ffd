#pragma once

// Writes small JPEG photos for the photo camera's tests: pixels from a
// function, baseline or progressive in a chosen number of scans, optionally
// with an EXIF block made with libexif, stored as an APP1 marker the way
// cameras store it; and the byte surgery that makes hostile files of them.

#include <algorithm>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <libexif/exif-data.h>

namespace quillow::platform::photo_testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Fraction {
    std::int64_t numerator = 0, denominator = 1;
};

// The exposure tags to store; a missing one is left out of the block.
struct PhotoExif {
    std::optional<Fraction> brightness;        // SRATIONAL
    std::optional<Fraction> exposure;          // RATIONAL
    std::optional<Fraction> fNumber;           // RATIONAL
    std::optional<std::uint16_t> iso;          // SHORT
    std::optional<std::uint16_t> orientation;  // SHORT, 1–8
    // When it was taken, ASCII as cameras write them ("2024:05:01 14:03:22",
    // "+02:00", "045").
    std::optional<std::string> dateTimeOriginal;
    std::optional<std::string> offsetTimeOriginal;
    std::optional<std::string> subSecTimeOriginal;
    // An embedded preview: a JPEG stored in IFD1, as phones store theirs.
    std::vector<unsigned char> thumbnail;
    ExifByteOrder order = EXIF_BYTE_ORDER_INTEL;
};

inline void addExifText(ExifData* data, ExifMem* mem, ExifTag tag, const std::string& text) {
    ExifEntry* entry = exif_entry_new_mem(mem);
    entry->tag = tag;
    entry->format = EXIF_FORMAT_ASCII;
    entry->components = text.size() + 1;
    entry->size = static_cast<unsigned>(text.size() + 1);
    entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, entry->size));
    std::memcpy(entry->data, text.c_str(), text.size() + 1);
    exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry);
    exif_entry_unref(entry);
}

inline void addExifEntry(ExifData* data, ExifMem* mem, ExifTag tag, ExifFormat format,
                         const std::function<void(unsigned char*, ExifByteOrder)>& store, ExifIfd ifd = EXIF_IFD_EXIF) {
    ExifEntry* entry = exif_entry_new_mem(mem);
    entry->tag = tag;
    entry->format = format;
    entry->components = 1;
    entry->size = exif_format_get_size(format);
    entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem, entry->size));
    store(entry->data, exif_data_get_byte_order(data));
    exif_content_add_entry(data->ifd[ifd], entry);
    exif_entry_unref(entry);
}

// The APP1 payload: "Exif\0\0" and the TIFF structure, as libexif saves it.
inline std::vector<unsigned char> exifBlock(const PhotoExif& exif) {
    ExifMem* mem = exif_mem_new_default();
    ExifData* data = exif_data_new_mem(mem);
    exif_data_set_byte_order(data, exif.order);
    if (exif.brightness) {
        addExifEntry(data, mem, EXIF_TAG_BRIGHTNESS_VALUE, EXIF_FORMAT_SRATIONAL,
                     [&](unsigned char* out, ExifByteOrder order) {
                         exif_set_srational(out, order,
                                            {static_cast<ExifSLong>(exif.brightness->numerator),
                                             static_cast<ExifSLong>(exif.brightness->denominator)});
                     });
    }
    const auto addRational = [&](ExifTag tag, const Fraction& value) {
        addExifEntry(data, mem, tag, EXIF_FORMAT_RATIONAL, [&](unsigned char* out, ExifByteOrder order) {
            exif_set_rational(out, order,
                              {static_cast<ExifLong>(value.numerator), static_cast<ExifLong>(value.denominator)});
        });
    };
    if (exif.exposure) addRational(EXIF_TAG_EXPOSURE_TIME, *exif.exposure);
    if (exif.fNumber) addRational(EXIF_TAG_FNUMBER, *exif.fNumber);
    if (exif.iso) {
        addExifEntry(data, mem, EXIF_TAG_ISO_SPEED_RATINGS, EXIF_FORMAT_SHORT,
                     [&](unsigned char* out, ExifByteOrder order) { exif_set_short(out, order, *exif.iso); });
    }
    if (exif.orientation) {
        addExifEntry(
            data, mem, EXIF_TAG_ORIENTATION, EXIF_FORMAT_SHORT,
            [&](unsigned char* out, ExifByteOrder order) { exif_set_short(out, order, *exif.orientation); },
            EXIF_IFD_0);
    }
    if (exif.dateTimeOriginal) addExifText(data, mem, EXIF_TAG_DATE_TIME_ORIGINAL, *exif.dateTimeOriginal);
    if (exif.offsetTimeOriginal) addExifText(data, mem, EXIF_TAG_OFFSET_TIME_ORIGINAL, *exif.offsetTimeOriginal);
    if (exif.subSecTimeOriginal) addExifText(data, mem, EXIF_TAG_SUB_SEC_TIME_ORIGINAL, *exif.subSecTimeOriginal);
    if (!exif.thumbnail.empty()) {
        // libexif writes IFD1 with the preview's offset and length for it.
        data->data = static_cast<unsigned char*>(exif_mem_alloc(mem, static_cast<ExifLong>(exif.thumbnail.size())));
        std::memcpy(data->data, exif.thumbnail.data(), exif.thumbnail.size());
        data->size = static_cast<unsigned>(exif.thumbnail.size());
    }
    unsigned char* saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &saved, &size);
    std::vector<unsigned char> block(saved, saved + size);
    exif_mem_free(mem, saved);
    exif_data_unref(data);
    exif_mem_unref(mem);
    if (block.empty()) throw std::runtime_error("libexif saved no EXIF block");
    return block;
}

// How to encode: baseline 4:2:0 unless told otherwise.
struct JpegOptions {
    std::optional<PhotoExif> exif;  // stored as APP1 when given
    int quality = 95;
    bool progressive = false;
    // With `progressive`: exactly this many scans (2 to 190: the DC of all
    // components, then each component's AC band split up), or 0 for
    // libjpeg's usual script.
    int scans = 0;
    bool fullChroma = false;  // 4:4:4 rather than 4:2:0
};

// A progressive script of `count` scans over three components.
inline std::vector<jpeg_scan_info> scanScript(int count) {
    constexpr int kComponents = 3, kLastCoefficient = 63;
    if (count < 2 || count > 1 + kComponents * kLastCoefficient) throw std::invalid_argument("scan count");
    std::vector<jpeg_scan_info> script;
    script.push_back({kComponents, {0, 1, 2, 0}, 0, 0, 0, 0});
    const int bands = count - 1;
    for (int c = 0; c < kComponents; ++c) {
        const int own = bands / kComponents + (c < bands % kComponents ? 1 : 0);
        for (int band = 0; band < own; ++band) {
            const int first = 1 + band * kLastCoefficient / own;
            const int last = (band + 1) * kLastCoefficient / own;
            script.push_back({1, {c, 0, 0, 0}, first, last, 0, 0});
        }
    }
    return script;
}

// A width × height JPEG of `colourAt(x, y)`.
inline std::vector<unsigned char> encodeJpeg(int width, int height, const std::function<Rgb(int, int)>& colourAt,
                                             const JpegOptions& options) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.fullChroma) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    std::vector<jpeg_scan_info> script;
    if (options.progressive && options.scans == 0) {
        jpeg_simple_progression(&info);
    } else if (options.progressive) {
        script = scanScript(options.scans);
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    if (options.exif) {
        const std::vector<unsigned char> block = exifBlock(*options.exif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, block.data(), static_cast<unsigned>(block.size()));
    }
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const auto y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y);
            row[3 * static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(c.r);
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<JSAMPLE>(c.g);
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<JSAMPLE>(c.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return bytes;
}

// A width × height baseline JPEG of `colourAt(x, y)`, with `exif` as APP1 when given.
inline std::vector<unsigned char> encodeJpeg(int width, int height, const std::function<Rgb(int, int)>& colourAt,
                                             const std::optional<PhotoExif>& exif = std::nullopt, int quality = 95) {
    JpegOptions options;
    options.exif = exif;
    options.quality = quality;
    return encodeJpeg(width, height, colourAt, options);
}

// A preview of a photo `colourAt` draws at width × height: the same drawing
// at 160 pixels on the long side, as phones embed it.
inline std::vector<unsigned char> previewOf(int width, int height, const std::function<Rgb(int, int)>& colourAt) {
    const int longSide = std::max(width, height);
    const int pw = std::max(1, width * 160 / longSide), ph = std::max(1, height * 160 / longSide);
    return encodeJpeg(
        pw, ph, [&](int x, int y) { return colourAt(x * width / pw, y * height / ph); }, std::optional<PhotoExif>{},
        80);
}

// The photo with its frame header (baseline, extended or progressive)
// claiming `width` × `height`; the image data stays as it was.
inline std::vector<unsigned char> claimingSize(std::vector<unsigned char> jpeg, int width, int height) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height & 0xFF);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width & 0xFF);
            return jpeg;
        }
    }
    throw std::runtime_error("no frame header");
}

// The photo without its final end-of-image marker.
inline std::vector<unsigned char> withoutEndMarker(std::vector<unsigned char> jpeg) {
    if (jpeg.size() < 2 || jpeg[jpeg.size() - 2] != 0xFF || jpeg.back() != 0xD9) {
        throw std::runtime_error("no end marker");
    }
    jpeg.resize(jpeg.size() - 2);
    return jpeg;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::function<Rgb(int, int)> flat(Rgb colour) {
    return [colour](int, int) { return colour; };
}

// Pseudo-random pixels, so the image data outweighs the headers.
inline std::function<Rgb(int, int)> noise() {
    return [](int x, int y) {
        const unsigned h = (static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u) * 2654435761u;
        return Rgb{static_cast<int>(h >> 24), static_cast<int>((h >> 16) & 0xFF), static_cast<int>((h >> 8) & 0xFF)};
    };
}

}  // namespace quillow::platform::photo_testing
