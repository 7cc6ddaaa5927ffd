#pragma once

// What the photo decoder agrees to take on. A file of a few kilobytes can
// declare a picture of 250 megapixels or thousands of scans, each of which
// libjpeg would work through in full: such files are refused up front, with
// the reason, instead of costing minutes and hundreds of megabytes.

#include <cstdint>
#include <optional>
#include <string>

struct jpeg_decompress_struct;

namespace quillow::platform {

struct JpegLimits {
    // Above what phone cameras make, far below what libjpeg accepts.
    std::uint64_t maxPixels = 64'000'000;
    // A progressive photo has about 10 scans; common decoders stop at 100.
    int maxScans = 100;
    // Memory libjpeg may use; a progressive photo keeps all its coefficients
    // (2 bytes a sample) while its scans come in.
    std::uint64_t memoryBudget = 256ull << 20;
};

// The memory libjpeg needs for the photo whose header `info` has read
// (jpeg_read_header): the whole-image coefficient store of a photo in more
// than one scan, plus a margin for its working buffers.
std::uint64_t jpegDecoderMemory(const jpeg_decompress_struct& info);

// Why the photo whose header `info` has read is refused, or nullopt: more
// pixels than allowed ("the photo is too large (W × H pixels, …)"), or more
// memory than the budget ("decoding the photo would need N MB, …").
std::optional<std::string> jpegHeaderProblem(const jpeg_decompress_struct& info, const JpegLimits& limits);

// Why decoding stops once the decoder reaches more scans than allowed, or
// nullopt; for libjpeg's progress monitor, which runs as scans come in.
std::optional<std::string> jpegScanProblem(const jpeg_decompress_struct& info, const JpegLimits& limits);

// The reason given when libjpeg itself runs past the memory budget.
std::string jpegMemoryProblem(const JpegLimits& limits);

}  // namespace quillow::platform
