#include "platform/camera/SceneModel.h"

#include "platform/camera/SceneFrames.h"
#include "platform/camera/WindowMetering.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace quillow::platform {

namespace scene_model {

double reflectance(Target target) {
    switch (target) {
        case Target::Leaf: return 0.07;
        case Target::Paper: return 0.9;
        case Target::Window: return 1.0;
    }
    return 0.07;
}

}  // namespace scene_model

namespace {

namespace sm = scene_model;

std::uint64_t mix(std::uint64_t x) {
    // splitmix64's finaliser: well spread bits from consecutive inputs.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A number in [0, 1) fixed by (seed, stream, index).
double unitNoise(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) {
    const std::uint64_t bits = mix(mix(mix(seed) ^ stream) ^ index);
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace

double meteringResponse(const LightColour& light) {
    // Narrow-band grow lights fall mostly outside the band the camera's meter
    // weighs most, so it under-reads them by these measured factors.
    switch (light.kind) {
        case LightColour::Kind::White: return 1.0;
        case LightColour::Kind::Blue: return 1 / 3.0;
        case LightColour::Kind::Purple: return 1 / 1.83;
        case LightColour::Kind::Red: return 1 / 2.83;
        case LightColour::Kind::Custom: break;
    }
    // Other colours: the meter's luma of the light against white paper's.
    const auto& c = light.paper;
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    const double whiteLuma = 0.299 * 225 + 0.587 * 225 + 0.114 * 222;
    const double ratio = luma / whiteLuma;
    return std::isfinite(ratio) ? std::clamp(ratio, 0.25, 1.0) : 1.0;
}

std::optional<std::string> sceneProblem(const Scene& scene) {
    if (std::isnan(scene.lux)) return "the illuminance is not a number";
    if (scene.lux < 0) return "the illuminance is negative";
    if (scene.lux > Scene::kMaxLux) {
        return "the illuminance is above " + std::to_string(static_cast<long>(Scene::kMaxLux)) + " lux";
    }
    const auto& c = scene.light.paper;
    for (double component : {c.r, c.g, c.b}) {
        // Written so that NaN fails too.
        if (!(component >= 0 && component <= 255)) return "the light's colour components must be 0 to 255";
    }
    switch (scene.target) {
        case Target::Leaf:
        case Target::Paper:
        case Target::Window: return std::nullopt;
    }
    return "the target is neither leaf, paper nor window";
}

double targetLuminance(const Scene& scene) {
    if (!std::isfinite(scene.lux) || scene.lux <= 0) return 0;
    const double response = meteringResponse(scene.light);
    if (scene.target == Target::Window) {
        // The curve is in white light: a coloured light meters as the white
        // light the meter takes it for.
        return window_metering::luminanceForIlluminance(scene.lux * response);
    }
    return sm::reflectance(scene.target) * scene.lux / std::numbers::pi * response;
}

Exposure autoExposure(double luminance) {
    const double metered = std::isfinite(luminance) ? std::max(luminance, sm::kDarkestLuminance)
                                                    : (luminance > 0 ? 1e12 : sm::kDarkestLuminance);
    const double n2 = sm::kFNumber * sm::kFNumber;
    // N²/t = L·ISO/K: the exposure-time × ISO product a correct exposure needs.
    const double wanted = n2 * sm::kCalibrationK / metered;

    double iso = sm::kMinIso;
    double time = wanted / iso;
    if (time > sm::kLongestExposure) {
        time = sm::kLongestExposure;
        iso = std::min(wanted / time, sm::kMaxIso);
    } else if (time < sm::kShortestExposure) {
        time = sm::kShortestExposure;
    }

    Exposure exposure;
    exposure.metadata.brightnessValue = std::log2(metered / (sm::kApexN * sm::kCalibrationK));
    exposure.metadata.exposureTime = time;
    exposure.metadata.fNumber = sm::kFNumber;
    exposure.metadata.iso = iso;
    exposure.imageGain = time * iso / wanted;
    return exposure;
}

Exposure sceneExposure(const Scene& scene) { return autoExposure(targetLuminance(scene)); }

Exposure sceneExposure(const Scene& scene, std::uint64_t frameIndex, std::uint64_t seed) {
    const double ev = sm::kNoiseEv * (2 * unitNoise(seed, 1, frameIndex) - 1);
    double flicker = 1;
    if (scene.target != Target::Window) {
        // Daylight through a window does not flicker; lamps do, at twice the
        // mains frequency, sampled at the frame rate with a phase fixed by the seed.
        const double phase = 2 * std::numbers::pi * unitNoise(seed, 2, 0);
        const double t = static_cast<double>(frameIndex) / sm::kFrameRate;
        flicker += sm::kFlickerAmplitude * std::sin(2 * std::numbers::pi * sm::kMainsFlickerHz * t + phase);
    }
    return autoExposure(targetLuminance(scene) * std::exp2(ev) * flicker);
}

SampleBuffer makeSampleBuffer(const Scene& scene, const SampleRequest& request) {
    const Exposure exposure = sceneExposure(scene, request.frameIndex, request.seed);

    ExifDictionary exif;
    exif.set(ExifKey::BrightnessValue, exposure.metadata.brightnessValue);
    exif.set(ExifKey::ExposureTime, exposure.metadata.exposureTime);
    exif.set(ExifKey::FNumber, exposure.metadata.fNumber);
    exif.set(ExifKey::ISOSpeedRatings, exposure.metadata.iso);

    FrameSettings settings;
    settings.frameIndex = request.frameIndex;
    settings.seed = request.seed;
    settings.imageGain = exposure.imageGain;
    settings.matrix = request.matrix;

    SampleBuffer buffer;
    buffer.attachments = Attachments{exif};
    buffer.imageBuffer =
        std::make_shared<const ImageBuffer>(renderSceneFrame(scene, request.width, request.height, settings));
    buffer.presentationTime = static_cast<double>(request.frameIndex) / sm::kFrameRate;
    return buffer;
}

}  // namespace quillow::platform
