#include "platform/camera/JpegLimits.h"
#include "platform/camera/PhotoFrame.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using namespace photo_testing;

JpegOptions progressive(int scans = 0, bool fullChroma = false) {
    JpegOptions options;
    options.progressive = true;
    options.scans = scans;
    options.fullChroma = fullChroma;
    return options;
}

JpegOptions baseline() { return {}; }

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

// ---------------------------------------------------------------- refused up front

struct RefusedCase {
    const char* name;
    std::function<std::vector<unsigned char>()> make;
    const char* reason;  // a fragment of the error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PhotoLimits : public ::testing::TestWithParam<RefusedCase> {};

// Files of a few kilobytes that would cost libjpeg minutes or hundreds of
// megabytes are refused with their own reason, quietly.
TEST_P(PhotoLimits, RefuseHostileFilesWithTheirReason) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.write("hostile.jpg", c.make());
    std::string error;
    ::testing::internal::CaptureStderr();
    const auto frame = loadPhotoFrame(path, &error);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(frame);
    EXPECT_NE(error.find(c.reason), std::string::npos) << "error: " << error;
    EXPECT_EQ(printed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Photos, PhotoLimits,
    ::testing::Values(
        RefusedCase{"OneScanTooMany", [] { return encodeJpeg(16, 16, noise(), progressive(101)); },
                    "the photo has more than 100 scans"},
        RefusedCase{"HundredsOfScans", [] { return encodeJpeg(16, 16, noise(), progressive(190)); },
                    "more than 100 scans"},
        // The shape users sent: a huge progressive picture declared by a tiny file.
        RefusedCase{"ProgressiveClaiming15800Square",
                    [] { return claimingSize(encodeJpeg(64, 64, noise(), progressive(190)), 15800, 15800); },
                    "too large (15800 × 15800 pixels, more than 64 megapixels)"},
        RefusedCase{"JustOver64Megapixels",
                    [] { return claimingSize(encodeJpeg(64, 64, noise(), baseline()), 8001, 8000); }, "too large"},
        // Exactly 64 megapixels passes the pixel limit, but all its
        // coefficients (3 × 2 bytes a pixel at 4:4:4) would not fit in memory.
        RefusedCase{"ProgressiveBeyondTheMemoryBudget",
                    [] { return claimingSize(encodeJpeg(64, 64, noise(), progressive(0, true)), 8000, 8000); },
                    "would need 375 MB of memory, more than the 256 MB allowed"}),
    caseName<RefusedCase>);

// ---------------------------------------------------------------- within the limits

// The luma and chroma of one pixel against the full-range BT.601 value of `colour`.
::testing::AssertionResult near(const ImageBuffer& image, int x, int y, Rgb colour) {
    const double luma = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    const double cb = 128 + (colour.b - luma) / 1.772, cr = 128 + (colour.r - luma) / 1.402;
    const std::uint8_t* chroma = image.chromaRow(y / 2) + 2 * (x / 2);
    if (std::abs(image.lumaRow(y)[x] - luma) <= 3 && std::abs(chroma[0] - cb) <= 3 && std::abs(chroma[1] - cr) <= 3) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is Y " << +image.lumaRow(y)[x] << " Cb "
                                         << +chroma[0] << " Cr " << +chroma[1];
}

TEST(PhotoLimitsKept, ProgressivePhotosWithinTheLimitsAreRead) {
    struct Case {
        const char* name;
        JpegOptions options;
    };
    const Rgb colour{60, 140, 50};
    for (const Case& c : {Case{"usual progression", progressive()}, Case{"exactly 100 scans", progressive(100)},
                          Case{"4:4:4", progressive(0, true)}}) {
        TempFolder folder;
        const auto path = folder.write("progressive.jpg", encodeJpeg(40, 30, flat(colour), c.options));
        std::string error;
        const auto frame = loadPhotoFrame(path, &error);
        ASSERT_TRUE(frame) << c.name << ": " << error;
        ASSERT_EQ(frame->imageBuffer->width(), 40) << c.name;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{20, 15}, std::pair{39, 29}}) {
            EXPECT_TRUE(near(*frame->imageBuffer, x, y, colour)) << c.name;
        }
    }
}

// A budget of its own: a baseline photo decodes within a few megabytes, a
// progressive one of the same size needs its coefficients on top.
TEST(PhotoLimitsKept, TheMemoryBudgetWeighsProgressivePhotosOnly) {
    JpegLimits tight;
    tight.memoryBudget = 9 << 20;  // the working margin and 1 MB: 800 × 600 at 4:2:0 needs 1.4 MB more
    TempFolder folder;
    std::string error;
    const auto plain = folder.write("baseline.jpg", encodeJpeg(800, 600, flat({90, 150, 60}), baseline()));
    EXPECT_TRUE(loadPhotoFrame(plain, &error, tight)) << error;
    const auto layered = folder.write("progressive.jpg", encodeJpeg(800, 600, flat({90, 150, 60}), progressive()));
    EXPECT_FALSE(loadPhotoFrame(layered, &error, tight));
    EXPECT_NE(error.find("more than the 9 MB allowed"), std::string::npos) << error;
    EXPECT_TRUE(loadPhotoFrame(layered, &error)) << error;
}

// What libjpeg keeps of a photo in several scans: 64 coefficients of 2 bytes
// per 8 × 8 block of each component, in whole blocks of the sampling.
TEST(PhotoLimitsKept, DecoderMemoryCountsEveryCoefficientOfAMultiScanPhoto) {
    struct Case {
        const char* name;
        int width, height;
        JpegOptions options;
        std::uint64_t coefficients;  // bytes beyond a baseline photo's
    };
    // Only the header is read: a small photo claiming the size will do.
    const auto memoryOf = [](int width, int height, const JpegOptions& options) {
        const std::vector<unsigned char> jpeg = claimingSize(encodeJpeg(16, 16, flat({}), options), width, height);
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        const std::uint64_t memory = jpegDecoderMemory(info);
        jpeg_destroy_decompress(&info);
        return memory;
    };
    const std::uint64_t plain = memoryOf(1000, 1000, baseline());
    // 4:2:0: luma 125 × 125 blocks rounded to the 2 × 2 sampling, chroma 63 × 63 each.
    const Case cases[] = {
        {"4:2:0", 1000, 1000, progressive(), (126 * 126 + 2 * 63 * 63) * 128},
        {"4:4:4", 1000, 1000, progressive(0, true), 3 * 125 * 125 * 128},
        {"odd size", 1001, 999, progressive(0, true), 3 * 126 * 125 * 128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memoryOf(c.width, c.height, c.options) - plain, c.coefficients) << c.name;
    }
    EXPECT_LT(plain, 16u << 20);
}

// ---------------------------------------------------------------- the end marker

// A file cut just before its end marker holds every byte of the picture:
// read it as a viewer would. Cut into the data, it is still refused.
TEST(PhotoEndMarker, APhotoLackingOnlyItsEndMarkerIsRead) {
    for (const auto& [name, options] : {std::pair{"baseline", baseline()}, std::pair{"progressive", progressive()}}) {
        TempFolder folder;
        const std::vector<unsigned char> whole = encodeJpeg(64, 48, noise(), options);
        std::string error;
        const auto complete = loadPhotoFrame(folder.write("whole.jpg", whole), &error);
        ASSERT_TRUE(complete) << name << ": " << error;

        ::testing::internal::CaptureStderr();
        const auto unended = loadPhotoFrame(folder.write("unended.jpg", withoutEndMarker(whole)), &error);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << name;
        ASSERT_TRUE(unended) << name << ": " << error;
        const ImageBuffer& a = *complete->imageBuffer;
        const ImageBuffer& b = *unended->imageBuffer;
        ASSERT_EQ(b.width(), a.width());
        ASSERT_EQ(b.height(), a.height());
        for (int y = 0; y < a.height(); ++y) {
            ASSERT_TRUE(std::equal(a.lumaRow(y), a.lumaRow(y) + a.width(), b.lumaRow(y))) << name << " row " << y;
        }
        for (int cy = 0; cy < a.chromaHeight(); ++cy) {
            ASSERT_TRUE(std::equal(a.chromaRow(cy), a.chromaRow(cy) + a.chromaStride(), b.chromaRow(cy)))
                << name << " chroma row " << cy;
        }

        std::vector<unsigned char> cut = withoutEndMarker(whole);
        cut.resize(cut.size() - 16);
        EXPECT_FALSE(loadPhotoFrame(folder.write("cut.jpg", cut), &error)) << name;
        EXPECT_NE(error.find("ends early"), std::string::npos) << name << ": " << error;
    }
}

}  // namespace
}  // namespace quillow::platform
