#include "platform/camera/PhotoPixels.h"

#include "platform/camera/PhotoFrame.h"

#include <algorithm>

namespace quillow::platform {

void choosePictureSize(int decodedWidth, int decodedHeight, RgbPicture& picture) {
    const int longSide = std::max(decodedWidth, decodedHeight);
    if (longSide <= kPhotoFrameMaxSide) {
        picture.width = decodedWidth;
        picture.height = decodedHeight;
        return;
    }
    const auto fit = [longSide](int side) {
        const std::int64_t scaled = (static_cast<std::int64_t>(side) * kPhotoFrameMaxSide + longSide / 2) / longSide;
        return static_cast<int>(std::max<std::int64_t>(scaled, 1));
    };
    picture.width = fit(decodedWidth);
    picture.height = fit(decodedHeight);
}

RgbPicture shrinkToFrame(const std::uint8_t* source, int width, int height, int stride) {
    RgbPicture picture;
    choosePictureSize(width, height, picture);
    const auto pw = static_cast<std::size_t>(picture.width);
    picture.rgb.assign(pw * static_cast<std::size_t>(picture.height) * 3, 0);
    std::vector<std::uint32_t> sums(pw * 3), counts(pw);
    int row = -1;
    const auto flush = [&] {
        if (row < 0) return;
        std::uint8_t* out = picture.rgb.data() + static_cast<std::size_t>(row) * pw * 3;
        for (std::size_t x = 0; x < pw; ++x) {
            const std::uint32_t count = std::max<std::uint32_t>(counts[x], 1);
            for (std::size_t c = 0; c < 3; ++c)
                out[3 * x + c] = static_cast<std::uint8_t>((sums[3 * x + c] + count / 2) / count);
        }
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
    };
    for (int y = 0; y < height; ++y) {
        const int target = static_cast<int>(static_cast<std::int64_t>(y) * picture.height / height);
        if (target != row) {
            flush();
            row = target;
        }
        const std::uint8_t* in = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        for (int x = 0; x < width; ++x, in += 3) {
            const auto column = static_cast<std::size_t>(static_cast<std::int64_t>(x) * picture.width / width);
            sums[3 * column] += in[0];
            sums[3 * column + 1] += in[1];
            sums[3 * column + 2] += in[2];
            ++counts[column];
        }
    }
    flush();
    return picture;
}

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

}  // namespace

std::shared_ptr<ImageBuffer> toImageBuffer(const RgbPicture& picture) {
    constexpr float kr = 0.299f, kg = 0.587f, kb = 0.114f;
    auto image = std::make_shared<ImageBuffer>(picture.width, picture.height, YCbCrMatrix::BT601);
    const auto pixel = [&picture](int x, int y) {
        return picture.rgb.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) *
                   3;
    };
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* luma = image->lumaRow(y);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = pixel(x, y);
            luma[x] = toByte(kr * p[0] + kg * p[1] + kb * p[2]);
        }
    }
    for (int cy = 0; cy < image->chromaHeight(); ++cy) {
        std::uint8_t* chroma = image->chromaRow(cy);
        const int rows = std::min(2, picture.height - 2 * cy);
        for (int cx = 0; cx < image->chromaWidth(); ++cx) {
            const int columns = std::min(2, picture.width - 2 * cx);
            float r = 0, g = 0, b = 0;
            for (int dy = 0; dy < rows; ++dy) {
                for (int dx = 0; dx < columns; ++dx) {
                    const std::uint8_t* p = pixel(2 * cx + dx, 2 * cy + dy);
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            }
            const float inverse = 1.0f / static_cast<float>(rows * columns);
            r *= inverse;
            g *= inverse;
            b *= inverse;
            const float luma = kr * r + kg * g + kb * b;
            chroma[2 * cx] = toByte(128 + (b - luma) / 1.772f);
            chroma[2 * cx + 1] = toByte(128 + (r - luma) / 1.402f);
        }
    }
    return image;
}

}  // namespace quillow::platform
