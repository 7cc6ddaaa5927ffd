#include "platform/camera/JpegDecoding.h"

#include "platform/camera/PhotoFrame.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace quillow::platform {

namespace {

// libjpeg reports through this manager. A fatal error jumps back to the
// decoder rather than exiting the process. Damaged or missing image data is
// only a warning to libjpeg (it pads the picture with grey or garbage), so it
// is noted here and the photo refused afterwards: such a picture would
// mislead the meter. A file that only lacks its end marker is whole, though:
// libjpeg warns that the file ended, but no scan ran short of data.
struct JpegErrors {
    jpeg_error_mgr base;  // first: libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    const JpegLimits* limits;
    bool damaged;     // image data missing or corrupt: `message` says how
    bool endMissing;  // the file ended before its end marker
};

JpegErrors& errorsOf(j_common_ptr info) { return *reinterpret_cast<JpegErrors*>(info->err); }

void keepMessage(JpegErrors& errors, const std::string& reason) {
    std::snprintf(errors.message, sizeof errors.message, "%s", reason.c_str());
}

// The jumps below leave no C++ object alive in their frames: longjmp would
// skip its destructor.
[[noreturn]] void jumpOnError(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    if (info->err->msg_code == JERR_NO_BACKING_STORE) {
        // libjpeg asked for more than mem->max_memory_to_use.
        keepMessage(errors, jpegMemoryProblem(*errors.limits));
    } else {
        (*info->err->format_message)(info, errors.message);
    }
    std::longjmp(errors.jump, 1);
}

// Replaces libjpeg's printing of warnings and trace messages. Warnings
// about harmless oddities (stray bytes between markers, unusual headers)
// pass; those about the image data itself keep the first message.
void noteMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return;
    }
    const int code = info->err->msg_code;
    JpegErrors& errors = errorsOf(info);
    if (code == JWRN_JPEG_EOF) {
        errors.endMissing = true;
        return;
    }
    if (code != JWRN_HIT_MARKER && code != JWRN_HUFF_BAD_CODE && code != JWRN_MUST_RESYNC) {
        return;
    }
    if (!errors.damaged) {
        (*info->err->format_message)(info, errors.message);
        errors.damaged = true;
    }
}

// libjpeg's progress monitor: called again and again while the decoder reads
// a photo's scans, so it stops a flood of them as it comes in.
void watchScans(j_common_ptr info) {
    if (!info->is_decompressor) {
        return;
    }
    JpegErrors& errors = errorsOf(info);
    bool tooMany = false;
    if (const auto problem = jpegScanProblem(*reinterpret_cast<j_decompress_ptr>(info), *errors.limits)) {
        keepMessage(errors, *problem);
        tooMany = true;
    }
    if (tooMany) {
        std::longjmp(errors.jump, 1);
    }
}

// Everything the decoder touches lives here and is made before setjmp, so a
// jump out of libjpeg skips no constructor or destructor.
struct DecodeJob {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    JpegSource source;
    JpegScale scale = JpegScale::ToFrame;
    double lastRowFraction = 1.0;
    bool allLinesRead = false;
    std::vector<JSAMPLE> scanline;
    // Box averaging into the picture: the picture column of each decoded
    // column, and sums and counts for the picture row being gathered.
    std::vector<int> columnOf;
    std::vector<std::uint32_t> sums;
    std::vector<std::uint32_t> counts;
    int gatheredRow = -1;
    RgbPicture picture;
};

void flushGatheredRow(DecodeJob& job) {
    if (job.gatheredRow < 0) {
        return;
    }
    RgbPicture& picture = job.picture;
    std::uint8_t* out =
        picture.rgb.data() + static_cast<std::size_t>(job.gatheredRow) * static_cast<std::size_t>(picture.width) * 3;
    for (std::size_t x = 0; x < static_cast<std::size_t>(picture.width); ++x) {
        const std::uint32_t count = std::max<std::uint32_t>(job.counts[x], 1);
        for (std::size_t c = 0; c < 3; ++c) {
            out[3 * x + c] = static_cast<std::uint8_t>((job.sums[3 * x + c] + count / 2) / count);
        }
    }
    std::fill(job.sums.begin(), job.sums.end(), 0);
    std::fill(job.counts.begin(), job.counts.end(), 0);
}

// Adds decoded row `y` (of `decodedHeight`) to its picture row.
void gatherScanline(DecodeJob& job, int y, int decodedHeight) {
    const int pictureRow = static_cast<int>(static_cast<std::int64_t>(y) * job.picture.height / decodedHeight);
    if (pictureRow != job.gatheredRow) {
        flushGatheredRow(job);
        job.gatheredRow = pictureRow;
    }
    const JSAMPLE* in = job.scanline.data();
    for (std::size_t x = 0; x < job.columnOf.size(); ++x, in += 3) {
        const auto column = static_cast<std::size_t>(job.columnOf[x]);
        job.sums[3 * column] += in[0];
        job.sums[3 * column + 1] += in[1];
        job.sums[3 * column + 2] += in[2];
        ++job.counts[column];
    }
}

// Decodes `job.source` into `job.picture`; false with the reason in
// `job.errors.message` when libjpeg gave up.
bool decode(DecodeJob& job) {
    job.info.err = jpeg_std_error(&job.errors.base);
    job.errors.base.error_exit = jumpOnError;
    job.errors.base.emit_message = noteMessage;
    if (setjmp(job.errors.jump)) {
        return false;
    }
    // (jpeg_create_decompress, without the macro's C cast.)
    jpeg_CreateDecompress(&job.info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    // A backstop behind the estimate below: past it libjpeg would want a
    // backing store, which it lacks, and fails.
    job.info.mem->max_memory_to_use = static_cast<long>(job.errors.limits->memoryBudget);
    job.progress.progress_monitor = watchScans;
    job.info.progress = &job.progress;
    if (job.source.file) {
        jpeg_stdio_src(&job.info, job.source.file);
    } else {
        jpeg_mem_src(&job.info, job.source.bytes, static_cast<unsigned long>(job.source.size));
    }
    jpeg_read_header(&job.info, TRUE);
    if (const auto problem = jpegHeaderProblem(job.info, *job.errors.limits)) {
        keepMessage(job.errors, *problem);
        return false;
    }
    job.info.out_color_space = JCS_RGB;
    // Let libjpeg scale large photos down in steps of 1/8 while decoding;
    // box averaging then takes the rest.
    const auto longSide = std::max(job.info.image_width, job.info.image_height);
    if (job.scale == JpegScale::Eighth) {
        // A look at the colours only: libjpeg keeps just each block's mean.
        job.info.scale_num = 1;
        job.info.scale_denom = 8;
    } else if (longSide > static_cast<JDIMENSION>(kPhotoFrameMaxSide)) {
        job.info.scale_num = std::clamp<unsigned>(8u * kPhotoFrameMaxSide / longSide, 1u, 8u);
        job.info.scale_denom = 8;
    }
    jpeg_start_decompress(&job.info);

    const auto decodedWidth = static_cast<int>(job.info.output_width);
    const auto decodedHeight = static_cast<int>(job.info.output_height);
    choosePictureSize(decodedWidth, decodedHeight, job.picture);
    const auto pictureWidth = static_cast<std::size_t>(job.picture.width);
    job.picture.rgb.assign(pictureWidth * static_cast<std::size_t>(job.picture.height) * 3, 0);
    job.scanline.assign(static_cast<std::size_t>(decodedWidth) * 3, 0);
    job.columnOf.resize(static_cast<std::size_t>(decodedWidth));
    for (int x = 0; x < decodedWidth; ++x) {
        job.columnOf[static_cast<std::size_t>(x)] =
            static_cast<int>(static_cast<std::int64_t>(x) * job.picture.width / decodedWidth);
    }
    job.sums.assign(pictureWidth * 3, 0);
    job.counts.assign(pictureWidth, 0);

    // Rows past `lastRowFraction` are not wanted: decoding stops there.
    const auto wanted = std::min<JDIMENSION>(
        job.info.output_height,
        static_cast<JDIMENSION>(std::ceil(job.lastRowFraction * static_cast<double>(job.info.output_height))));
    while (job.info.output_scanline < wanted) {
        const auto y = static_cast<int>(job.info.output_scanline);
        JSAMPROW rows[1] = {job.scanline.data()};
        if (jpeg_read_scanlines(&job.info, rows, 1) != 1) {
            break;  // suspended: cannot happen with a file source
        }
        gatherScanline(job, y, decodedHeight);
    }
    job.allLinesRead = job.info.output_scanline >= wanted;
    flushGatheredRow(job);
    if (job.info.output_scanline == job.info.output_height) {
        jpeg_finish_decompress(&job.info);
    } else {
        jpeg_abort_decompress(&job.info);
    }
    return true;
}

void fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

struct HeaderJob {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    std::FILE* file = nullptr;
    JpegHeader header;
};

bool readHeader(HeaderJob& job) {
    job.info.err = jpeg_std_error(&job.errors.base);
    job.errors.base.error_exit = jumpOnError;
    job.errors.base.emit_message = noteMessage;
    if (setjmp(job.errors.jump)) return false;
    jpeg_CreateDecompress(&job.info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    jpeg_stdio_src(&job.info, job.file);
    jpeg_save_markers(&job.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&job.info, TRUE);
    if (const auto problem = jpegHeaderProblem(job.info, *job.errors.limits)) {
        keepMessage(job.errors, *problem);
        return false;
    }
    job.header.width = static_cast<int>(job.info.image_width);
    job.header.height = static_cast<int>(job.info.image_height);
    static constexpr unsigned char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = job.info.marker_list; marker; marker = marker->next) {
        if (marker->data_length > sizeof kExif && std::memcmp(marker->data, kExif, sizeof kExif) == 0) {
            job.header.exif.assign(marker->data, marker->data + marker->data_length);
            break;
        }
    }
    return true;
}

}  // namespace

std::optional<RgbPicture> decodeJpeg(const JpegSource& source, JpegScale scale, const JpegLimits& limits,
                                     std::string* error, double lastRowFraction) {
    DecodeJob job;
    job.lastRowFraction = std::clamp(lastRowFraction, 0.0, 1.0);
    job.errors.limits = &limits;
    job.source = source;
    job.scale = scale;
    const bool decoded = decode(job);
    jpeg_destroy_decompress(&job.info);
    if (!decoded) {
        fail(error, job.errors.message);
        return std::nullopt;
    }
    // Without its end marker a photo still counts when every line came
    // from real data: a viewer shows it too.
    if (job.errors.damaged || !job.allLinesRead) {
        fail(error, job.errors.endMissing || !job.allLinesRead
                        ? std::string("the JPEG data ends early (a truncated file?)")
                        : std::string(job.errors.message));
        return std::nullopt;
    }
    return std::move(job.picture);
}

std::optional<JpegHeader> readJpegHeader(std::FILE* file, const JpegLimits& limits, std::string* error) {
    HeaderJob job;
    job.errors.limits = &limits;
    job.file = file;
    const bool read = readHeader(job);
    jpeg_destroy_decompress(&job.info);
    if (!read) {
        fail(error, job.errors.message);
        return std::nullopt;
    }
    return std::move(job.header);
}

}  // namespace quillow::platform
