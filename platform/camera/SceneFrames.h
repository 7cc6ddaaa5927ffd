#pragma once

// Pictures for the simulated camera: a target filling the middle of the view
// (leaf, paper or window) in front of a dim room, lit by the scene's light.

#include "platform/camera/ImageBuffer.h"
#include "platform/camera/SceneModel.h"

#include <cstdint>

namespace quillow::platform {

struct FrameSettings {
    std::uint64_t frameIndex = 0;  // picks the sensor noise of this frame
    std::uint64_t seed = 1;        // picks the noise of the whole run
    double imageGain = 1;          // Exposure::imageGain: <1 under-exposed, >1 over-exposed
    YCbCrMatrix matrix = YCbCrMatrix::BT601;
};

// Renders a width × height full-range 4:2:0 frame of `scene`. Exposure keeps
// mid-tones near 118, so paper reads bright (≈ 225 in white light) and a leaf
// dark; everything carries the light's colour, a little vignetting and
// per-frame sensor noise. The target reaches 1.15 half-heights either side of
// centre over the full height (a leaf: the ellipse inside that box), so for
// paper and window the centre 500 × 500 square sees only the target at
// 640 × 480 and larger. Deterministic for given settings; any size, 0 × 0
// included. Values outside the scene's range still render, clamped: a NaN
// colour component as black, a NaN or infinite gain as none; nothing reads
// outside its tables.
ImageBuffer renderSceneFrame(const Scene& scene, int width, int height, const FrameSettings& settings = {});

}  // namespace quillow::platform
