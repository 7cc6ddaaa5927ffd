#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillow::platform {

// How the buffer's Y'CbCr values map to RGB.
enum class YCbCrMatrix { BT601, BT709 };

// A camera image buffer in the bi-planar 4:2:0 full-range layout ('420f'):
// a luma plane of width × height bytes, then an interleaved Cb/Cr plane of
// ceil(width/2) × ceil(height/2) pairs. Any size, 0 × 0 included.
class ImageBuffer {
public:
    static constexpr std::uint32_t kPixelFormat420f = 875704422;  // '420f'

    ImageBuffer() = default;
    // A new buffer is black (Y 0, Cb = Cr = 128). A negative size throws
    // std::invalid_argument.
    ImageBuffer(int width, int height, YCbCrMatrix matrix = YCbCrMatrix::BT601);

    int width() const { return width_; }
    int height() const { return height_; }
    int chromaWidth() const { return (width_ + 1) / 2; }
    int chromaHeight() const { return (height_ + 1) / 2; }
    std::uint32_t pixelFormat() const { return kPixelFormat420f; }
    YCbCrMatrix matrix() const { return matrix_; }

    // Rows of the planes; strides are in bytes (luma: width, chroma: 2 × chromaWidth).
    std::size_t lumaStride() const { return static_cast<std::size_t>(width_); }
    std::size_t chromaStride() const { return 2 * static_cast<std::size_t>(chromaWidth()); }
    std::uint8_t* lumaRow(int y) { return luma_.data() + static_cast<std::size_t>(y) * lumaStride(); }
    const std::uint8_t* lumaRow(int y) const { return luma_.data() + static_cast<std::size_t>(y) * lumaStride(); }
    // Interleaved Cb, Cr pairs of chroma row `cy` (covering luma rows 2cy and 2cy+1).
    std::uint8_t* chromaRow(int cy) { return chroma_.data() + static_cast<std::size_t>(cy) * chromaStride(); }
    const std::uint8_t* chromaRow(int cy) const {
        return chroma_.data() + static_cast<std::size_t>(cy) * chromaStride();
    }

    // Fills the whole frame with one Y'CbCr value.
    void fill(std::uint8_t y, std::uint8_t cb, std::uint8_t cr);

private:
    int width_ = 0;
    int height_ = 0;
    YCbCrMatrix matrix_ = YCbCrMatrix::BT601;
    std::vector<std::uint8_t> luma_;
    std::vector<std::uint8_t> chroma_;
};

}  // namespace quillow::platform
