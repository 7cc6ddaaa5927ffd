#pragma once

#include "platform/camera/ImageBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quillow::platform {

// A decoded photo before it becomes a camera frame.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // width × height triples, row by row
};

// The picture size for a decoded size: scaled down so the long side fits
// kPhotoFrameMaxSide.
void choosePictureSize(int decodedWidth, int decodedHeight, RgbPicture& picture);

// Box-averages `source` (interleaved RGB, `stride` bytes a row) into a picture
// of the size choosePictureSize picks.
RgbPicture shrinkToFrame(const std::uint8_t* source, int width, int height, int stride);

// Full-range BT.601 4:2:0; each chroma sample is the average of its 2×2 block
// (fewer pixels at odd right and bottom edges).
std::shared_ptr<ImageBuffer> toImageBuffer(const RgbPicture& picture);

}  // namespace quillow::platform
