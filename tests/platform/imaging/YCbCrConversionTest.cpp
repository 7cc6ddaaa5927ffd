#include "platform/imaging/YCbCrConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillow::platform {
// Found by argument lookup, so the matrix's name shows in the test's name.
[[maybe_unused]] static void PrintTo(YCbCrMatrix matrix, std::ostream* os) {
    *os << (matrix == YCbCrMatrix::BT709 ? "BT709" : "BT601");
}
}  // namespace quillow::platform

namespace quillow::platform::imaging::ycbcr {
namespace {

// The conversion as usually written, in doubles.
Rgb8 doubleFormula(int y, int cb, int cr, YCbCrMatrix matrix) {
    const double a = cb - 128.0;
    const double b = cr - 128.0;
    const bool bt709 = matrix == YCbCrMatrix::BT709;
    const double r = y + (bt709 ? 1.5748 : 1.402) * b;
    const double g = y - (bt709 ? 0.187324 : 0.344136) * a - (bt709 ? 0.468124 : 0.714136) * b;
    const double bl = y + (bt709 ? 1.8556 : 1.772) * a;
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::floor(std::clamp(v, 0.0, 255.0) + 0.5)); };
    return {byte(r), byte(g), byte(bl)};
}

// Whether the exact value of a channel, in millionths, is an exact half.
bool isTie(std::int64_t micro) { return ((micro % 1000000) + 1000000) % 1000000 == 500000; }

class EveryPixel : public testing::TestWithParam<YCbCrMatrix> {};

// All 2²⁴ (Y, Cb, Cr): the fixed-point path equals the exact conversion, and
// the double formula agrees too except where the exact value is a tie that
// floating point lands a hair below.
TEST_P(EveryPixel, FixedPointEqualsExactAndDoublesDifferOnlyAtTies) {
    const YCbCrMatrix matrix = GetParam();
    const FixedPoint k = fixedPoint(matrix);
    const MicroCoefficients c = microCoefficients(matrix);
    long fixedMismatches = 0;
    long doubleMismatches = 0;
    long unexplained = 0;
    for (int cb = 0; cb < 256; ++cb) {
        for (int cr = 0; cr < 256; ++cr) {
            const Offsets d = offsets(k, cb, cr);
            const std::int64_t a = cb - 128, b = cr - 128;
            for (int y = 0; y < 256; ++y) {
                const Rgb8 exact = convertExact(y, cb, cr, matrix);
                if (convert(y, d) != exact) ++fixedMismatches;
                const Rgb8 dbl = doubleFormula(y, cb, cr, matrix);
                if (dbl == exact) continue;
                ++doubleMismatches;
                const std::int64_t base = std::int64_t{y} * 1000000;
                const std::int64_t micro[3] = {base + c.rCr * b, base - c.gCb * a - c.gCr * b, base + c.bCb * a};
                const std::uint8_t ex[3] = {exact.r, exact.g, exact.b};
                const std::uint8_t db[3] = {dbl.r, dbl.g, dbl.b};
                for (int ch = 0; ch < 3; ++ch) {
                    if (ex[ch] != db[ch] && !(isTie(micro[ch]) && ex[ch] == db[ch] + 1)) ++unexplained;
                }
            }
        }
    }
    EXPECT_EQ(fixedMismatches, 0);
    EXPECT_EQ(unexplained, 0) << "double formula differs other than at exact ties";
    // Only a handful of BT.601 pixels sit on a tie.
    EXPECT_LT(doubleMismatches, 100);
}

INSTANTIATE_TEST_SUITE_P(Matrices, EveryPixel, testing::Values(YCbCrMatrix::BT601, YCbCrMatrix::BT709),
                         [](const auto& matrixParam) {
                             return matrixParam.param == YCbCrMatrix::BT709 ? "BT709" : "BT601";
                         });

struct KnownPixel {
    int y, cb, cr;
    YCbCrMatrix matrix;
    Rgb8 rgb;
};

// Worked by hand from the formulas; catches a wrong coefficient or a video-range slip.
TEST(ConvertExact, KnownPixels) {
    const KnownPixel cases[] = {
        {128, 128, 128, YCbCrMatrix::BT601, {128, 128, 128}},
        {16, 128, 128, YCbCrMatrix::BT601, {16, 16, 16}},      // full range: 16 is not black
        {235, 128, 128, YCbCrMatrix::BT709, {235, 235, 235}},  // nor 235 white
        {76, 85, 255, YCbCrMatrix::BT601, {254, 0, 0}},        // R 254.05, G 0.10, B −0.20
        {111, 78, 178, YCbCrMatrix::BT601, {181, 93, 22}},     // G exactly 92.5 rounds up
        {128, 200, 60, YCbCrMatrix::BT709, {21, 146, 255}},    // R 20.91, G 146.35, B 261.6
        {0, 128, 255, YCbCrMatrix::BT601, {178, 0, 0}},        // R 178.05, G −90.7
        {255, 0, 128, YCbCrMatrix::BT709, {255, 255, 17}},     // B 17.48
    };
    for (const KnownPixel& p : cases) {
        const Rgb8 got = convertExact(p.y, p.cb, p.cr, p.matrix);
        EXPECT_EQ(got, p.rgb) << "Y " << p.y << " Cb " << p.cb << " Cr " << p.cr << " → " << int{got.r} << ","
                              << int{got.g} << "," << int{got.b};
    }
}

}  // namespace
}  // namespace quillow::platform::imaging::ycbcr
