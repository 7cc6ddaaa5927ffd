#pragma once

// The simulated camera's view of a scene: what it meters and which exposure
// it picks, from a small physical model. Used where there is no camera.

#include "platform/camera/ImageBuffer.h"
#include "platform/camera/SampleBuffer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillow::platform {

// The colour of the light falling on the target, given as a sheet of white
// paper under it looks in the camera's picture (display RGB, 0–255).
struct LightColour {
    enum class Kind { White, Blue, Purple, Red, Custom };
    struct Rgb {
        double r = 0, g = 0, b = 0;
        friend bool operator==(const Rgb&, const Rgb&) = default;
    };
    Kind kind = Kind::White;
    Rgb paper{225, 225, 222};

    static constexpr LightColour white() { return {Kind::White, {225, 225, 222}}; }
    static constexpr LightColour blue() { return {Kind::Blue, {8, 40, 240}}; }
    static constexpr LightColour purple() { return {Kind::Purple, {200, 10, 235}}; }
    static constexpr LightColour red() { return {Kind::Red, {240, 15, 30}}; }
    static constexpr LightColour custom(double r, double g, double b) { return {Kind::Custom, {r, g, b}}; }

    friend bool operator==(const LightColour&, const LightColour&) = default;
};

// What the camera is pointed at.
enum class Target {
    Leaf,    // matte green leaf, reflectance ≈ 0.07
    Paper,   // matte white paper, reflectance ≈ 0.9
    Window,  // the window itself: the light coming in, seen directly
};

struct Scene {
    // The brightest scene the simulation renders: full summer sun with room
    // to spare. Beyond it the exposure model leaves the range of numbers.
    static constexpr double kMaxLux = 200000;

    double lux = 1000;  // illuminance on the target (0 to kMaxLux); for a window, on the window plane
    LightColour light = LightColour::white();
    Target target = Target::Leaf;

    friend bool operator==(const Scene&, const Scene&) = default;
};

// Why the simulated camera cannot film `scene`, or nullopt when it can: the
// illuminance must be a number from 0 to Scene::kMaxLux, each of the light's
// colour components a number from 0 to 255, and the target one of the three.
std::optional<std::string> sceneProblem(const Scene& scene);

// The values a camera writes into a frame's EXIF dictionary.
struct ExposureMetadata {
    double brightnessValue = 0;  // APEX Bv
    double exposureTime = 0;     // seconds
    double fNumber = 0;
    double iso = 0;
};

// An exposure: the metadata, and how bright the picture comes out relative to
// a correct exposure (1 unless the camera ran out of range: below 1 in the
// dark, above 1 in light too bright to stop down).
struct Exposure {
    ExposureMetadata metadata;
    double imageGain = 1;
};

namespace scene_model {

constexpr double kFNumber = 1.8;
constexpr double kMinIso = 25;
constexpr double kMaxIso = 3000;
constexpr double kLongestExposure = 1.0 / 30;
constexpr double kShortestExposure = 1.0 / 100000;
constexpr double kCalibrationK = 12.5;      // reflected-light meter constant
constexpr double kApexN = 0.3;              // so Bv = log2(L / 3.75)
constexpr double kDarkestLuminance = 1e-4;  // cd/m²: what the meter reports for darkness
constexpr double kFrameRate = 30;
constexpr double kMainsFlickerHz = 100;     // lamps on 50 Hz mains
constexpr double kFlickerAmplitude = 0.03;  // ± luminance fraction, lamps only
constexpr double kNoiseEv = 0.02;           // ± meter noise per frame

// The target's reflectance: leaf 0.07, paper 0.9. A window reflects nothing
// the camera meters (1.0 here); its luminance follows window_metering.
double reflectance(Target target);

}  // namespace scene_model

// How strongly the camera's exposure meter responds to this light, against
// white light of the same illuminance (1 for white).
double meteringResponse(const LightColour& light);

// Luminance the camera meters, cd/m²: ρ·E/π weighted by the meter's response
// to the light; for a window, window_metering's curve at E weighted the same
// way. A negative or non-finite lux counts as darkness.
double targetLuminance(const Scene& scene);

// Auto-exposure at f/1.8 for a metered luminance: ISO 25 with the exposure
// lengthened up to 1/30 s, then ISO raised up to 3000; never shorter than
// 1/100000 s. Within range N²/t = L·ISO/K holds exactly (ISO is not rounded).
Exposure autoExposure(double luminance);

// The exact, noise-free exposure for a scene.
Exposure sceneExposure(const Scene& scene);

// The exposure of frame `frameIndex`: the metered luminance carries a little
// meter noise (±0.02 EV) and, under lamps, mains flicker (±3 %), both
// determined by (seed, frameIndex) so a run can be repeated.
Exposure sceneExposure(const Scene& scene, std::uint64_t frameIndex, std::uint64_t seed);

struct SampleRequest {
    int width = 640;
    int height = 480;
    std::uint64_t frameIndex = 0;
    std::uint64_t seed = 1;
    YCbCrMatrix matrix = YCbCrMatrix::BT601;
};

// A whole frame as the capture output would deliver it: EXIF attachments from
// sceneExposure(scene, frameIndex, seed), the rendered picture and a
// presentation time of frameIndex / 30 s.
SampleBuffer makeSampleBuffer(const Scene& scene, const SampleRequest& request = {});

}  // namespace quillow::platform
