#include "platform/camera/SceneFrames.h"

#include "platform/imaging/AreaAverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace quillow::platform {
namespace {

using imaging::Rgba8;

struct Hsb {
    double hue;  // degrees
    double saturation, brightness;
};

Hsb hsb(const Rgba8& c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    double hue = 0;
    if (span > 0) {
        if (hi == r) hue = 60 * std::fmod((g - b) / span + 6, 6.0);
        else if (hi == g) hue = 60 * ((b - r) / span + 2);
        else hue = 60 * ((r - g) / span + 4);
    }
    return {hue, hi > 0 ? span / hi : 0, hi};
}

Rgba8 centreAverage(const ImageBuffer& image) {
    const auto average = imaging::areaAverage(image, imaging::centreSquare(image.width(), image.height()));
    return average.value_or(Rgba8{});
}

std::string text(const Rgba8& c) {
    std::ostringstream out;
    out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
    return out.str();
}

struct PaperCase {
    const char* light;
    LightColour colour;
    std::function<bool(const Rgba8&, const Hsb&)> meets;
};

// What the engine's colour rules expect of white paper under each light, with
// a margin: the centre square's average at the app's two capture sizes.
TEST(SceneFrames, PaperShowsTheLightsColour) {
    const PaperCase cases[] = {
        {"white", LightColour::white(),
         [](const Rgba8& c, const Hsb& h) {
             return std::abs(c.r - 225) <= 8 && std::abs(c.g - 225) <= 8 && std::abs(c.b - 222) <= 8 &&
                    h.saturation < 0.05;
         }},
        {"blue", LightColour::blue(),
         [](const Rgba8& c, const Hsb& h) {
             return h.brightness > 0.91 && h.saturation > 0.945 && c.r < 20 && c.g < 65 && c.b > 215;
         }},
        {"purple", LightColour::purple(),
         [](const Rgba8& c, const Hsb& h) {
             return std::abs(h.hue - 290) < 5 && h.saturation > 0.945 && h.brightness > 0.85 && c.g < 25;
         }},
        {"red", LightColour::red(),
         [](const Rgba8& c, const Hsb& h) { return std::abs(h.hue - 356) < 3 && h.saturation > 0.9 && c.g < 25; }},
    };
    for (const PaperCase& c : cases) {
        for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
            for (YCbCrMatrix matrix : {YCbCrMatrix::BT601, YCbCrMatrix::BT709}) {
                FrameSettings settings;
                settings.matrix = matrix;
                settings.frameIndex = 12;
                const Rgba8 average =
                    centreAverage(renderSceneFrame({300, c.colour, Target::Paper}, width, height, settings));
                const Hsb h = hsb(average);
                EXPECT_TRUE(c.meets(average, h)) << c.light << " at " << width << "x" << height << ": " << text(average)
                                                 << " hue " << h.hue << " S " << h.saturation << " B " << h.brightness;
            }
        }
    }
}

TEST(SceneFrames, LeafIsDarkGreenAndWindowBright) {
    const Rgba8 leaf = centreAverage(renderSceneFrame({300, LightColour::white(), Target::Leaf}, 1920, 1080));
    EXPECT_GT(leaf.g, leaf.r + 20) << text(leaf);
    EXPECT_GT(leaf.g, leaf.b + 20) << text(leaf);
    EXPECT_LT(leaf.g, 140) << text(leaf);

    const Rgba8 window = centreAverage(renderSceneFrame({300, LightColour::white(), Target::Window}, 640, 480));
    EXPECT_GT(window.b, 200) << text(window);
    EXPECT_GE(window.b, window.r) << text(window);
}

// Outside the target the room is dim, and the corners lose a little light.
TEST(SceneFrames, RoomAroundTheTargetIsDim) {
    const ImageBuffer image = renderSceneFrame({300, LightColour::white(), Target::Paper}, 1920, 1080);
    const Rgba8 leftEdge = *imaging::areaAverage(image, {0, 200, 150, 680});
    const Rgba8 centre = centreAverage(image);
    EXPECT_LT(leftEdge.g, centre.g / 2) << text(leftEdge) << " vs " << text(centre);
}

TEST(SceneFrames, ExposureGainDarkensOrBrightens) {
    const Scene scene{300, LightColour::white(), Target::Leaf};
    FrameSettings dim;
    dim.imageGain = 0.25;
    FrameSettings bright;
    bright.imageGain = 2;
    const Rgba8 normal = centreAverage(renderSceneFrame(scene, 640, 480));
    const Rgba8 darker = centreAverage(renderSceneFrame(scene, 640, 480, dim));
    const Rgba8 brighter = centreAverage(renderSceneFrame(scene, 640, 480, bright));
    EXPECT_LT(darker.g, normal.g * 0.65) << text(darker) << " vs " << text(normal);
    EXPECT_GT(brighter.g, normal.g * 1.25) << text(brighter) << " vs " << text(normal);
}

// Same settings: the same bytes. Another frame: fresh sensor noise, the same picture.
TEST(SceneFrames, NoiseChangesPerFrameButThePictureHolds) {
    const Scene scene{300, LightColour::white(), Target::Leaf};
    FrameSettings first;
    first.frameIndex = 1;
    FrameSettings second = first;
    second.frameIndex = 2;
    const ImageBuffer a = renderSceneFrame(scene, 320, 240, first);
    const ImageBuffer b = renderSceneFrame(scene, 320, 240, first);
    const ImageBuffer c = renderSceneFrame(scene, 320, 240, second);
    int same = 0, differing = 0;
    for (int y = 0; y < 240; ++y) {
        same += std::equal(a.lumaRow(y), a.lumaRow(y) + 320, b.lumaRow(y));
        differing += !std::equal(a.lumaRow(y), a.lumaRow(y) + 320, c.lumaRow(y));
    }
    EXPECT_EQ(same, 240);
    EXPECT_EQ(differing, 240);
    const Rgba8 ca = centreAverage(a), cc = centreAverage(c);
    EXPECT_LE(std::abs(ca.g - cc.g), 1);
}

TEST(SceneFrames, AnySizeRenders) {
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 5}, std::pair{641, 481}}) {
        const ImageBuffer image = renderSceneFrame({300, LightColour::red(), Target::Paper}, width, height);
        EXPECT_EQ(image.width(), width);
        EXPECT_EQ(image.height(), height);
        if (width == 0) continue;
        const Rgba8 average = centreAverage(image);
        EXPECT_GT(average.r, 180) << width << "x" << height << " " << text(average);
        EXPECT_LT(average.g, 60) << width << "x" << height << " " << text(average);
    }
}

// Whatever reaches the renderer, scene or exposure, it renders without
// reading outside its tables, byte for byte as the nearest value in range:
// NaN counts as none of that light or no gain, colours clamp to 0–255, a
// dark light stays dark however far it is pushed.
TEST(SceneFrames, OutOfRangeValuesRenderAsTheNearestInRange) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Shot {
        Scene scene;
        double gain;
    };
    struct Case {
        const char* name;
        Shot given, same;
    };
    const Scene paper{300, LightColour::white(), Target::Paper};
    const Scene black{300, LightColour::custom(0, 0, 0), Target::Window};
    const Case cases[] = {
        {"black light, huge gain", {black, 1e300}, {black, 1}},
        {"infinite gain", {paper, inf}, {paper, 1}},
        {"NaN gain", {paper, nan}, {paper, 1}},
        {"NaN red",
         {{300, LightColour::custom(nan, 225, 225), Target::Paper}, 1},
         {{300, LightColour::custom(0, 225, 225), Target::Paper}, 1}},
        {"huge green",
         {{300, LightColour::custom(0, 1e300, 0), Target::Paper}, 1},
         {{300, LightColour::custom(0, 255, 0), Target::Paper}, 1}},
        {"endless negative blue",
         {{300, LightColour::custom(225, 225, -inf), Target::Paper}, 1},
         {{300, LightColour::custom(225, 225, 0), Target::Paper}, 1}},
    };
    const auto render = [](const Shot& shot) {
        FrameSettings settings;
        settings.imageGain = shot.gain;
        return renderSceneFrame(shot.scene, 64, 48, settings);
    };
    for (const Case& c : cases) {
        const ImageBuffer given = render(c.given);
        const ImageBuffer same = render(c.same);
        ASSERT_EQ(given.width(), 64) << c.name;
        for (int y = 0; y < 48; ++y) {
            ASSERT_TRUE(std::equal(given.lumaRow(y), given.lumaRow(y) + 64, same.lumaRow(y))) << c.name << " row " << y;
        }
        for (int cy = 0; cy < 24; ++cy) {
            ASSERT_TRUE(std::equal(given.chromaRow(cy), given.chromaRow(cy) + 64, same.chromaRow(cy)))
                << c.name << " chroma row " << cy;
        }
    }
    FrameSettings blinding;
    blinding.imageGain = 1e30;
    const Rgba8 saturated = centreAverage(renderSceneFrame(paper, 64, 48, blinding));
    EXPECT_TRUE(saturated.r > 245 && saturated.g > 245 && saturated.b > 245) << text(saturated);

    // The whole road from a scene far out of range to a frame.
    const SampleBuffer frame = makeSampleBuffer({1e308, LightColour::red(), Target::Leaf}, {64, 48, 0, 1});
    ASSERT_TRUE(frame.imageBuffer);
    EXPECT_GT(centreAverage(*frame.imageBuffer).r, 200) << "a leaf in blinding red light";
}

}  // namespace
}  // namespace quillow::platform
