#include "platform/imaging/AreaAverageKernels.h"

#include "platform/imaging/YCbCrConversion.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#if defined(__SSE2__) || defined(_M_X64)
#define QUILLOW_HAVE_SSE2 1
#include <emmintrin.h>
#endif
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define QUILLOW_HAVE_AVX2_TARGET 1
#include <immintrin.h>
#endif

namespace quillow::platform::imaging::kernels {

namespace {

using ycbcr::FixedPoint;

struct Sums {
    std::uint64_t r = 0, g = 0, b = 0;
};

// A strip is one chroma row with the one or two luma rows it covers, starting
// at an even column: `pairs` chroma pairs, 2 × pairs pixels per luma row.
// `luma1` is null when only one of the two rows is inside the rectangle.
using StripFn = void (*)(const std::uint8_t* chroma, const std::uint8_t* luma0, const std::uint8_t* luma1, int pairs,
                         const FixedPoint& k, Sums& sums);

void addPixel(Sums& sums, int y, const ycbcr::Offsets& d) {
    const ycbcr::Rgb8 p = ycbcr::convert(y, d);
    sums.r += p.r;
    sums.g += p.g;
    sums.b += p.b;
}

void stripScalar(const std::uint8_t* chroma, const std::uint8_t* luma0, const std::uint8_t* luma1, int pairs,
                 const FixedPoint& k, Sums& sums) {
    for (int p = 0; p < pairs; ++p) {
        const ycbcr::Offsets d = ycbcr::offsets(k, chroma[2 * p], chroma[2 * p + 1]);
        addPixel(sums, luma0[2 * p], d);
        addPixel(sums, luma0[2 * p + 1], d);
        if (luma1) {
            addPixel(sums, luma1[2 * p], d);
            addPixel(sums, luma1[2 * p + 1], d);
        }
    }
}

#if QUILLOW_HAVE_SSE2

// An offset in both 16-bit halves of a 32-bit lane: one copy per pixel of the pair.
std::int32_t twice(int d) {
    const auto half = static_cast<std::uint32_t>(d) & 0xFFFFu;
    return static_cast<std::int32_t>(half | (half << 16));
}

std::uint64_t laneSum(__m128i v) {
    alignas(16) std::uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return lanes[0] + lanes[1];
}

// SSE2 has no 32-bit multiply, so the offsets come from the scalar formula;
// the clamping and summing of the pixels is vectorised.
void stripSse2(const std::uint8_t* chroma, const std::uint8_t* luma0, const std::uint8_t* luma1, int pairs,
               const FixedPoint& k, Sums& sums) {
    const __m128i zero = _mm_setzero_si128();
    __m128i accR = zero, accG = zero, accB = zero;
    alignas(16) std::int32_t o[3][8];

    // Adds 16 pixels of one row: packus clamps Y + d to a byte, psadbw sums the bytes.
    const auto addRow = [&](const std::uint8_t* luma) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma));
        const __m128i lo = _mm_unpacklo_epi8(y, zero);
        const __m128i hi = _mm_unpackhi_epi8(y, zero);
        const auto channel = [&](const std::int32_t* offsets) {
            const __m128i d0 = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets));
            const __m128i d1 = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets + 4));
            const __m128i bytes = _mm_packus_epi16(_mm_add_epi16(lo, d0), _mm_add_epi16(hi, d1));
            return _mm_sad_epu8(bytes, zero);
        };
        accR = _mm_add_epi64(accR, channel(o[0]));
        accG = _mm_add_epi64(accG, channel(o[1]));
        accB = _mm_add_epi64(accB, channel(o[2]));
    };

    int p = 0;
    for (; p + 8 <= pairs; p += 8) {
        for (int i = 0; i < 8; ++i) {
            const ycbcr::Offsets d = ycbcr::offsets(k, chroma[2 * (p + i)], chroma[2 * (p + i) + 1]);
            o[0][i] = twice(d.r);
            o[1][i] = twice(d.g);
            o[2][i] = twice(d.b);
        }
        addRow(luma0 + 2 * p);
        if (luma1) addRow(luma1 + 2 * p);
    }
    sums.r += laneSum(accR);
    sums.g += laneSum(accG);
    sums.b += laneSum(accB);
    stripScalar(chroma + 2 * p, luma0 + 2 * p, luma1 ? luma1 + 2 * p : nullptr, pairs - p, k, sums);
}

#endif

#if QUILLOW_HAVE_AVX2_TARGET

struct Avx2Constants {
    __m256i lowByte, highHalfTwice;
    __m256i rCr, rBias, gCb, gCr, gBias, bCb, bBias;
};

struct Avx2Sums {
    __m256i r, g, b;
};

// Fixed-point offsets (value × 2²²) → the offset in both 16-bit halves.
__attribute__((target("avx2"), always_inline)) inline __m256i spread(__m256i fixed, const Avx2Constants& k) {
    return _mm256_shuffle_epi8(_mm256_srai_epi32(fixed, ycbcr::kShift - 16), k.highHalfTwice);
}

template <bool kTwoRows, bool kMasked>
__attribute__((target("avx2"), always_inline)) inline __m256i channelSum(__m256i y0, __m256i y1, __m256i d,
                                                                         __m256i keep) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i bytes = _mm256_packus_epi16(_mm256_add_epi16(y0, d), kTwoRows ? _mm256_add_epi16(y1, d) : zero);
    if constexpr (kMasked) bytes = _mm256_and_si256(bytes, keep);
    return _mm256_sad_epu8(bytes, zero);
}

// Eight chroma pairs with their 16 pixels in one or two rows. The offsets are
// computed in 32-bit lanes (one per pair) with the same constants as the
// scalar formula, shifted so the offset is the lane's high half and copied
// into both halves, which lines each pair's offset up with its two 16-bit
// pixels. packus clamps Y + d to a byte (a missing second row packs as zeros,
// adding nothing), `keep` drops bytes already counted, psadbw sums the rest.
template <bool kTwoRows, bool kMasked>
__attribute__((target("avx2"), always_inline)) inline void
avx2Step(const std::uint8_t* chroma, const std::uint8_t* luma0, const std::uint8_t* luma1, const Avx2Constants& k,
         __m256i keep, Avx2Sums& acc) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i cbcr = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chroma)));
    const __m256i cb = _mm256_and_si256(cbcr, k.lowByte);
    const __m256i cr = _mm256_srli_epi32(cbcr, 8);
    const __m256i dR = spread(_mm256_add_epi32(_mm256_mullo_epi32(cr, k.rCr), k.rBias), k);
    const __m256i dG = spread(
        _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi32(cb, k.gCb), _mm256_mullo_epi32(cr, k.gCr)), k.gBias), k);
    const __m256i dB = spread(_mm256_add_epi32(_mm256_mullo_epi32(cb, k.bCb), k.bBias), k);

    const __m256i y0 = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(luma0)));
    const __m256i y1 = kTwoRows ? _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(luma1))) : zero;
    acc.r = _mm256_add_epi64(acc.r, channelSum<kTwoRows, kMasked>(y0, y1, dR, keep));
    acc.g = _mm256_add_epi64(acc.g, channelSum<kTwoRows, kMasked>(y0, y1, dG, keep));
    acc.b = _mm256_add_epi64(acc.b, channelSum<kTwoRows, kMasked>(y0, y1, dB, keep));
}

template <bool kTwoRows>
__attribute__((target("avx2"))) void avx2Strip(const std::uint8_t* chroma, const std::uint8_t* luma0,
                                               const std::uint8_t* luma1, int pairs, const Avx2Constants& k,
                                               Avx2Sums& acc) {
    const __m256i all = _mm256_set1_epi8(-1);
    int p = 0;
    for (; p + 8 <= pairs; p += 8) {
        avx2Step<kTwoRows, false>(chroma + 2 * p, luma0 + 2 * p, luma1 + 2 * p, k, all, acc);
    }
    if (p == pairs) return;
    // The last few pairs: the final eight again, keeping only pixels not yet
    // counted. Bytes after packus are, per 128-bit half, row 0 then row 1 of
    // the same eight pixels.
    const int fresh = pairs - p;
    const int start = pairs - 8;
    const __m256i pixelIndex = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7,  //
                                                8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i keep = _mm256_cmpgt_epi8(pixelIndex, _mm256_set1_epi8(static_cast<char>(15 - 2 * fresh)));
    avx2Step<kTwoRows, true>(chroma + 2 * start, luma0 + 2 * start, luma1 + 2 * start, k, keep, acc);
}

__attribute__((target("avx2"))) std::uint64_t laneSum(__m256i v) {
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), v);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

__attribute__((target("avx2"))) void stripAvx2(const std::uint8_t* chroma, const std::uint8_t* luma0,
                                               const std::uint8_t* luma1, int pairs, const FixedPoint& k, Sums& sums) {
    if (pairs < 8) {
        stripScalar(chroma, luma0, luma1, pairs, k, sums);
        return;
    }
    const Avx2Constants constants{
        _mm256_set1_epi32(0xFF),
        _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15,  //
                         2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15),
        _mm256_set1_epi32(k.r.kCr),
        _mm256_set1_epi32(k.r.bias),
        _mm256_set1_epi32(k.g.kCb),
        _mm256_set1_epi32(k.g.kCr),
        _mm256_set1_epi32(k.g.bias),
        _mm256_set1_epi32(k.b.kCb),
        _mm256_set1_epi32(k.b.bias),
    };
    Avx2Sums acc{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    if (luma1) {
        avx2Strip<true>(chroma, luma0, luma1, pairs, constants, acc);
    } else {
        avx2Strip<false>(chroma, luma0, luma0, pairs, constants, acc);
    }
    sums.r += laneSum(acc.r);
    sums.g += laneSum(acc.g);
    sums.b += laneSum(acc.b);
}

#endif

StripFn stripFor(Kernel kernel) {
    switch (kernel) {
        case Kernel::Scalar: return stripScalar;
#if QUILLOW_HAVE_SSE2
        case Kernel::Sse2: return stripSse2;
#endif
#if QUILLOW_HAVE_AVX2_TARGET
        case Kernel::Avx2: return stripAvx2;
#endif
        default: break;
    }
    return nullptr;
}

bool supported(Kernel kernel) {
    switch (kernel) {
        case Kernel::Scalar: return true;
        case Kernel::Sse2: return stripFor(Kernel::Sse2) != nullptr;
        case Kernel::Avx2:
#if QUILLOW_HAVE_AVX2_TARGET
            __builtin_cpu_init();  // in case this runs before static constructors
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

// Asks for the cache lines of [begin, begin + bytes) ahead of use: the crop's
// rows are short runs a frame-width apart (each usually on its own page), and
// fetching a few rows ahead keeps several of them in flight.
void prefetch(const std::uint8_t* begin, std::size_t bytes) {
#if defined(__GNUC__)
    constexpr std::size_t kLine = 64;
    for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(begin + offset);
    if (bytes > 0) __builtin_prefetch(begin + bytes - 1);  // the last line when `begin` is not aligned
#else
    (void)begin;
    (void)bytes;
#endif
}

// How many chroma rows (each with its two luma rows) to fetch ahead.
constexpr int kPrefetchRows = 4;

std::uint8_t roundedAverage(std::uint64_t sum, std::uint64_t count) {
    // floor(sum / count + 0.5) exactly.
    return static_cast<std::uint8_t>((2 * sum + count) / (2 * count));
}

}  // namespace

const char* name(Kernel kernel) {
    switch (kernel) {
        case Kernel::Scalar: return "Scalar";
        case Kernel::Sse2: return "Sse2";
        case Kernel::Avx2: return "Avx2";
    }
    return "?";
}

std::vector<Kernel> available() {
    std::vector<Kernel> kernels;
    for (Kernel k : {Kernel::Scalar, Kernel::Sse2, Kernel::Avx2}) {
        if (supported(k)) kernels.push_back(k);
    }
    return kernels;
}

Kernel best() {
    static const Kernel fastest = available().back();
    return fastest;
}

std::optional<Rgba8> areaAverageWith(Kernel kernel, const ImageBuffer& image, PixelRect rect) {
    if (!supported(kernel)) throw std::logic_error("areaAverageWith: kernel not available on this CPU");
    const StripFn strip = stripFor(kernel);

    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.x) + rect.width, image.width()));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.y) + rect.height, image.height()));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;

    const FixedPoint k = ycbcr::fixedPoint(image.matrix());
    // Whole chroma pairs from the first even column; a pixel left over at an
    // odd left edge or odd right edge is added on its own.
    const int xs = x0 + (x0 & 1);
    const int xe = std::max(xs, x1 - (x1 & 1));
    const int pairs = (xe - xs) / 2;
    const int leftColumn = (x0 & 1) ? x0 : -1;
    const int rightColumn = ((x1 & 1) && x1 - 1 >= xs) ? x1 - 1 : -1;
    const auto spanBytes = static_cast<std::size_t>(x1 - x0);
    const int chromaX0 = x0 & ~1;
    const auto chromaSpanBytes = static_cast<std::size_t>(2 * ((x1 + 1) / 2) - chromaX0);

    const auto prefetchChromaRow = [&](int cy) {
        if (2 * cy >= y1) return;
        prefetch(image.chromaRow(cy) + chromaX0, chromaSpanBytes);
        for (int y = std::max(2 * cy, y0); y < std::min(2 * cy + 2, y1); ++y) {
            prefetch(image.lumaRow(y) + x0, spanBytes);
        }
    };
    for (int cy = y0 / 2; cy < y0 / 2 + kPrefetchRows; ++cy) prefetchChromaRow(cy);

    Sums sums;
    for (int y = y0; y < y1;) {
        const int cy = y / 2;
        const bool twoRows = (y % 2 == 0) && y + 1 < y1;
        prefetchChromaRow(cy + kPrefetchRows);

        const std::uint8_t* chroma = image.chromaRow(cy);
        const std::uint8_t* luma0 = image.lumaRow(y);
        const std::uint8_t* luma1 = twoRows ? image.lumaRow(y + 1) : nullptr;
        strip(chroma + xs, luma0 + xs, luma1 ? luma1 + xs : nullptr, pairs, k, sums);
        for (int column : {leftColumn, rightColumn}) {
            if (column < 0) continue;
            const int c = column / 2;
            const ycbcr::Offsets d = ycbcr::offsets(k, chroma[2 * c], chroma[2 * c + 1]);
            addPixel(sums, luma0[column], d);
            if (luma1) addPixel(sums, luma1[column], d);
        }
        y += twoRows ? 2 : 1;
    }

    const auto count = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
    return Rgba8{roundedAverage(sums.r, count), roundedAverage(sums.g, count), roundedAverage(sums.b, count), 255};
}

}  // namespace quillow::platform::imaging::kernels
