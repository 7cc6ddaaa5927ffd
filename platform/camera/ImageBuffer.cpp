/*
 * Allocates the two planes of an ImageBuffer and paints them in one colour.
 */
#include "platform/camera/ImageBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace quillow::platform {

ImageBuffer::ImageBuffer(int width, int height, YCbCrMatrix matrix) : width_(width), height_(height), matrix_(matrix) {
    // Checked before the casts below, which would turn -1 into a huge size.
    if (width < 0 || height < 0) throw std::invalid_argument("ImageBuffer: negative size");
    luma_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Neutral chroma: a fresh buffer is black rather than saturated green.
    chroma_.assign(chromaStride() * static_cast<std::size_t>(chromaHeight()), 128);
}

void ImageBuffer::fill(std::uint8_t y, std::uint8_t cb, std::uint8_t cr) {
    std::fill(luma_.begin(), luma_.end(), y);
    // Steps by Cb/Cr pair; writing the bound as i + 1 keeps an empty plane from wrapping size - 1.
    for (std::size_t i = 0; i + 1 < chroma_.size(); i += 2) {
        chroma_[i] = cb;
        chroma_[i + 1] = cr;
    }
}

}  // namespace quillow::platform
