#pragma once

// Full-range Y'CbCr → RGB8, two ways that give the same bytes:
//  - exact: the matrix coefficients are given to six decimals, so working in
//    millionths makes the conversion exact integer arithmetic, with
//    "round" meaning floor(x + 0.5) on the exact value;
//  - fixed point: per-chroma offsets dR(Cr), dG(Cb, Cr), dB(Cb) such that a
//    channel is clamp(Y + d, 0, 255). As Y is an integer, rounding Y + d is
//    Y + round(d), so the offsets are all the fast paths need. The constants
//    below were chosen so every offset equals the exact one for all 65536
//    (Cb, Cr) pairs; the tests check that exhaustively.
//
// Evaluating the formula in doubles is not quite the same: for two BT.601
// chroma pairs the exact value is a tie (an exact half) that floating point lands
// just below. The exact form is the definition here.

#include "platform/camera/ImageBuffer.h"

#include <algorithm>
#include <cstdint>

namespace quillow::platform::imaging::ycbcr {

struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// The decoding coefficients in millionths: R = Y + rCr·(Cr−128),
// G = Y − gCb·(Cb−128) − gCr·(Cr−128), B = Y + bCb·(Cb−128).
struct MicroCoefficients {
    std::int64_t rCr, gCb, gCr, bCb;
};

constexpr MicroCoefficients microCoefficients(YCbCrMatrix matrix) {
    return matrix == YCbCrMatrix::BT709 ? MicroCoefficients{1574800, 187324, 468124, 1855600}
                                        : MicroCoefficients{1402000, 344136, 714136, 1772000};
}

namespace detail {

constexpr std::int64_t kMillion = 1000000;

constexpr std::uint8_t roundedChannel(std::int64_t micro) {
    // floor(x + 0.5) with x = micro / 10⁶; clamping after rounding is the
    // same as before, the bounds being integers.
    const std::int64_t shifted = micro + kMillion / 2;
    std::int64_t q = shifted / kMillion;
    if (shifted % kMillion < 0) --q;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(q, 0, 255));
}

}  // namespace detail

// The exact conversion of one pixel: the definition the tests compare against.
constexpr Rgb8 convertExact(int y, int cb, int cr, YCbCrMatrix matrix) {
    const MicroCoefficients c = microCoefficients(matrix);
    const std::int64_t base = std::int64_t{y} * detail::kMillion;
    const std::int64_t a = cb - 128;
    const std::int64_t b = cr - 128;
    return {detail::roundedChannel(base + c.rCr * b), detail::roundedChannel(base - c.gCb * a - c.gCr * b),
            detail::roundedChannel(base + c.bCb * a)};
}

// Fixed-point offsets: d = (Cb·kCb + Cr·kCr + bias) >> kShift, evaluated in
// 32-bit integers without overflow for every byte pair.
constexpr int kShift = 22;

struct FixedChannel {
    std::int32_t kCb, kCr, bias;
};

struct FixedPoint {
    FixedChannel r, g, b;
};

constexpr FixedPoint fixedPoint(YCbCrMatrix matrix) {
    return matrix == YCbCrMatrix::BT709
               ? FixedPoint{{0, 6605190, -843367168}, {-785694, -1963454, 353988096}, {7782951, 0, -994120576}}
               : FixedPoint{{0, 5880414, -750595840}, {-1443411, -2995303, 570252568}, {7432307, 0, -949238105}};
}

constexpr int offset(const FixedChannel& k, int cb, int cr) {
    // C++20 defines >> of a negative value as an arithmetic shift.
    return (cb * k.kCb + cr * k.kCr + k.bias) >> kShift;
}

struct Offsets {
    int r, g, b;
};

constexpr Offsets offsets(const FixedPoint& k, int cb, int cr) {
    return {offset(k.r, cb, cr), offset(k.g, cb, cr), offset(k.b, cb, cr)};
}

constexpr std::uint8_t clampByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

constexpr Rgb8 convert(int y, const Offsets& d) { return {clampByte(y + d.r), clampByte(y + d.g), clampByte(y + d.b)}; }

}  // namespace quillow::platform::imaging::ycbcr
