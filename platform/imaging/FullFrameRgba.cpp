#include "platform/imaging/AreaAverage.h"

#include "platform/imaging/YCbCrConversion.h"

#include <algorithm>
#include <cstdint>

// The plain way round: render every pixel, then average the bytes of the
// area. Kept as the measure the direct average is compared with.

namespace quillow::platform::imaging {

void convertToRgba(const ImageBuffer& image, std::vector<std::uint8_t>& rgba) {
    const int width = image.width();
    const int height = image.height();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const ycbcr::FixedPoint k = ycbcr::fixedPoint(image.matrix());

    std::uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* luma = image.lumaRow(y);
        const std::uint8_t* chroma = image.chromaRow(y / 2);
        for (int x = 0; x < width; ++x) {
            const int c = x / 2;
            const ycbcr::Rgb8 p = ycbcr::convert(luma[x], ycbcr::offsets(k, chroma[2 * c], chroma[2 * c + 1]));
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = 255;
            out += 4;
        }
    }
}

Rgba8 averageRgba(const std::vector<std::uint8_t>& rgba, int width, PixelRect rect) {
    if (width <= 0) return {};
    const auto rows = static_cast<long long>(rgba.size() / (4 * static_cast<std::size_t>(width)));
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.x) + rect.width, width));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.y) + rect.height, rows));
    if (x1 <= x0 || y1 <= y0) return {};

    std::uint64_t sums[4] = {0, 0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* px =
            rgba.data() +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)) * 4;
        for (int x = x0; x < x1; ++x, px += 4) {
            for (int ch = 0; ch < 4; ++ch) sums[ch] += px[ch];
        }
    }
    const auto n = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
    const auto avg = [n](std::uint64_t sum) { return static_cast<std::uint8_t>((2 * sum + n) / (2 * n)); };
    return {avg(sums[0]), avg(sums[1]), avg(sums[2]), avg(sums[3])};
}

}  // namespace quillow::platform::imaging
