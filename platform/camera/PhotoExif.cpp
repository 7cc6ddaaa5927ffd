#include "platform/camera/PhotoExif.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>

namespace quillow::platform {

namespace {

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifPointer = std::unique_ptr<ExifData, ExifDataRelease>;

// The entry's first value as a number; nullopt when the tag is missing, has
// no value, is not numeric or is a fraction over 0.
std::optional<double> exifNumber(ExifData* data, ExifTag tag) {
    ExifEntry* entry = exif_data_get_entry(data, tag);
    if (!entry || !entry->data || entry->components < 1) {
        return std::nullopt;
    }
    const unsigned valueSize = exif_format_get_size(entry->format);
    if (valueSize == 0 || entry->size < valueSize) {
        return std::nullopt;
    }
    const ExifByteOrder order = exif_data_get_byte_order(data);
    switch (entry->format) {
        case EXIF_FORMAT_SHORT: return exif_get_short(entry->data, order);
        case EXIF_FORMAT_SSHORT: return exif_get_sshort(entry->data, order);
        case EXIF_FORMAT_LONG: return exif_get_long(entry->data, order);
        case EXIF_FORMAT_SLONG: return exif_get_slong(entry->data, order);
        case EXIF_FORMAT_RATIONAL: {
            const ExifRational value = exif_get_rational(entry->data, order);
            if (value.denominator == 0) return std::nullopt;
            return static_cast<double>(value.numerator) / static_cast<double>(value.denominator);
        }
        case EXIF_FORMAT_SRATIONAL: {
            const ExifSRational value = exif_get_srational(entry->data, order);
            if (value.denominator == 0) return std::nullopt;
            return static_cast<double>(value.numerator) / static_cast<double>(value.denominator);
        }
        default: return std::nullopt;
    }
}

bool hasZeroDenominator(ExifData* data, ExifTag tag) {
    ExifEntry* entry = exif_data_get_entry(data, tag);
    if (!entry || !entry->data || entry->components < 1 || entry->size < 8) return false;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    if (entry->format == EXIF_FORMAT_RATIONAL) return exif_get_rational(entry->data, order).denominator == 0;
    if (entry->format == EXIF_FORMAT_SRATIONAL) return exif_get_srational(entry->data, order).denominator == 0;
    return false;
}

// The EXIF standard marks an unknown brightness value by the numerator
// FFFFFFFF.H: read as a number it would pass for Bv −0.01 (or 4 billion).
bool isMarkedUnknown(ExifData* data, ExifTag tag) {
    ExifEntry* entry = exif_data_get_entry(data, tag);
    if (!entry || !entry->data || entry->components < 1 || entry->size < 8) return false;
    if (entry->format != EXIF_FORMAT_RATIONAL && entry->format != EXIF_FORMAT_SRATIONAL) return false;
    return exif_get_long(entry->data, exif_data_get_byte_order(data)) == 0xFFFFFFFFu;
}

// An ASCII tag's text up to its first NUL, at most `limit` bytes: a
// damaged block may claim any length.
std::string exifText(ExifData* data, ExifTag tag, std::size_t limit = 64) {
    ExifEntry* entry = exif_data_get_entry(data, tag);
    if (!entry || !entry->data || entry->format != EXIF_FORMAT_ASCII) return {};
    const auto* begin = reinterpret_cast<const char*>(entry->data);
    const std::size_t size = std::min<std::size_t>(entry->size, limit);
    return std::string(begin, strnlen(begin, size));
}

PhotoExifReading readFrom(ExifData* data, ExifThumbnail thumbnail = ExifThumbnail::Drop) {
    PhotoExifReading reading;
    if (!data) return reading;  // no EXIF block: like a camera frame without EXIF
    static constexpr std::pair<ExifKey, ExifTag> kTags[] = {
        {ExifKey::BrightnessValue, EXIF_TAG_BRIGHTNESS_VALUE},
        {ExifKey::ExposureTime, EXIF_TAG_EXPOSURE_TIME},
        {ExifKey::FNumber, EXIF_TAG_FNUMBER},
        {ExifKey::ISOSpeedRatings, EXIF_TAG_ISO_SPEED_RATINGS},
    };
    ExifDictionary exif;
    for (const auto& [key, tag] : kTags) {
        if (key == ExifKey::BrightnessValue && isMarkedUnknown(data, tag)) {
            reading.notes.push_back(std::string(exifKeyName(key)) + " is marked unknown, left out");
        } else if (const auto value = exifNumber(data, tag)) {
            exif.set(key, *value);
        } else if (hasZeroDenominator(data, tag)) {
            reading.notes.push_back(std::string(exifKeyName(key)) + " is a fraction over 0, left out");
        }
    }
    reading.attachments = Attachments{exif};
    if (const auto orientation = exifNumber(data, EXIF_TAG_ORIENTATION)) {
        if (*orientation >= 1 && *orientation <= 8) reading.orientation = static_cast<int>(*orientation);
    }
    reading.dateTimeOriginal = exifText(data, EXIF_TAG_DATE_TIME_ORIGINAL);
    reading.offsetTimeOriginal = exifText(data, EXIF_TAG_OFFSET_TIME_ORIGINAL);
    reading.subSecTimeOriginal = exifText(data, EXIF_TAG_SUB_SEC_TIME_ORIGINAL);
    if (thumbnail == ExifThumbnail::Keep && data->data && data->size > 0) {
        reading.thumbnail.assign(data->data, data->data + data->size);
    }
    return reading;
}

}  // namespace

PhotoExifReading readPhotoExifFromStream(std::FILE* file) {
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return {};
    ExifLoader* loader = exif_loader_new();
    if (!loader) return {};
    // The loader says when it has the whole block (or knows there is none).
    unsigned char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        if (!exif_loader_write(loader, chunk, static_cast<unsigned>(got))) break;
    }
    const ExifPointer data(exif_loader_get_data(loader));
    exif_loader_unref(loader);
    return readFrom(data.get());
}

PhotoExifReading readPhotoExifFromBlock(const unsigned char* data, std::size_t size, ExifThumbnail thumbnail) {
    if (!data || size < 8 || size > (16u << 20)) return {};
    // libexif wants the block as a JPEG's APP1 holds it: with the marker.
    static constexpr unsigned char kMarker[] = {'E', 'x', 'i', 'f', 0, 0};
    std::vector<unsigned char> block;
    if (std::memcmp(data, kMarker, sizeof kMarker) != 0) block.assign(kMarker, kMarker + sizeof kMarker);
    block.insert(block.end(), data, data + size);
    const ExifPointer exif(exif_data_new());
    if (!exif) return {};
    // Read what is there, as it is: libexif's strict option (the second bit
    // of its options) would fill in missing mandatory tags, the time taken
    // among them, with now.
    constexpr auto kFillMandatoryTags = static_cast<ExifDataOption>(1 << 1);
    exif_data_unset_option(exif.get(), kFillMandatoryTags);
    exif_data_load_data(exif.get(), block.data(), static_cast<unsigned>(block.size()));
    // A block libexif could make nothing of counts as no block at all.
    bool any = false;
    for (ExifContent* content : exif->ifd) any = any || (content && content->count > 0);
    return any ? readFrom(exif.get(), thumbnail) : PhotoExifReading{};
}

}  // namespace quillow::platform
