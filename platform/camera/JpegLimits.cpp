#include "platform/camera/JpegLimits.h"

#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

namespace quillow::platform {

namespace {

constexpr std::uint64_t kMegabyte = 1ull << 20;
// libjpeg's row buffers, colour conversion and tables: a few megabytes at
// most for any photo within the pixel limit.
constexpr std::uint64_t kWorkingMargin = 8 * kMegabyte;

std::uint64_t roundUp(std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; }

std::uint64_t divideRoundingUp(std::uint64_t value, std::uint64_t divisor) { return (value + divisor - 1) / divisor; }

std::string megabytes(std::uint64_t bytes) { return std::to_string(divideRoundingUp(bytes, kMegabyte)) + " MB"; }

}  // namespace

std::uint64_t jpegDecoderMemory(const jpeg_decompress_struct& info) {
    // A photo in one interleaved scan is decoded a row of blocks at a time;
    // one in several scans (progressive, or components scanned apart) keeps
    // every block of every component until the last scan is in.
    const bool multiScan = info.progressive_mode || info.comps_in_scan < info.num_components;
    if (!multiScan || info.max_h_samp_factor <= 0 || info.max_v_samp_factor <= 0) {
        return kWorkingMargin;
    }
    std::uint64_t coefficients = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        const auto h = static_cast<std::uint64_t>(component.h_samp_factor);
        const auto v = static_cast<std::uint64_t>(component.v_samp_factor);
        const std::uint64_t blocksWide = divideRoundingUp(std::uint64_t{info.image_width} * h,
                                                          static_cast<std::uint64_t>(info.max_h_samp_factor) * DCTSIZE);
        const std::uint64_t blocksHigh = divideRoundingUp(std::uint64_t{info.image_height} * v,
                                                          static_cast<std::uint64_t>(info.max_v_samp_factor) * DCTSIZE);
        coefficients += roundUp(blocksWide, h) * roundUp(blocksHigh, v) * sizeof(JBLOCK);
    }
    return coefficients + kWorkingMargin;
}

std::optional<std::string> jpegHeaderProblem(const jpeg_decompress_struct& info, const JpegLimits& limits) {
    const std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
    if (pixels > limits.maxPixels) {
        return "the photo is too large (" + std::to_string(info.image_width) + " × " +
               std::to_string(info.image_height) + " pixels, more than " +
               std::to_string(limits.maxPixels / 1'000'000) + " megapixels)";
    }
    const std::uint64_t needed = jpegDecoderMemory(info);
    if (needed > limits.memoryBudget) {
        return "decoding the photo would need " + megabytes(needed) + " of memory, more than the " +
               megabytes(limits.memoryBudget) + " allowed";
    }
    return std::nullopt;
}

std::optional<std::string> jpegScanProblem(const jpeg_decompress_struct& info, const JpegLimits& limits) {
    if (info.input_scan_number > limits.maxScans) {
        return "the photo has more than " + std::to_string(limits.maxScans) + " scans";
    }
    return std::nullopt;
}

std::string jpegMemoryProblem(const JpegLimits& limits) {
    return "decoding the photo needs more than the " + megabytes(limits.memoryBudget) + " of memory allowed";
}

}  // namespace quillow::platform
