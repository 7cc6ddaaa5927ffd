#include "platform/camera/SceneFrames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quillow::platform {

namespace {

// Geometry in units of half the frame height, origin at the centre.
constexpr float kTargetHalfWidth = 1.15f;
constexpr float kLeafHalfHeight = 0.98f;
constexpr float kWindowFrame = 0.07f;  // width of the window's frame bars
constexpr float kVignette = 0.12f;     // light lost at the corners
constexpr float kRoomLight = 0.3f;     // the room gets less light than the target
constexpr float kPaperReflectance = 0.9f;
constexpr float kLumaNoise = 2.0f;  // peak sensor noise, code values
constexpr float kChromaNoise = 1.0f;
constexpr double kMaxGain = 1e6;

// Linear light → display byte value (sRGB curve), tabulated.
class Encoder {
public:
    static constexpr int kSize = 8192;
    Encoder() {
        for (int i = 0; i <= kSize; ++i) {
            const double linear = static_cast<double>(i) / kSize;
            const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            table_[static_cast<std::size_t>(i)] = static_cast<float>(255 * encoded);
        }
    }
    // Any float, NaN and infinities included, lands inside the table: the
    // comparisons fail for NaN, which reads as black.
    float operator()(float linear) const {
        if (!(linear > 0.0f)) return table_.front();
        if (!(linear < 1.0f)) return table_.back();
        return table_[static_cast<std::size_t>(linear * kSize + 0.5f)];
    }

private:
    std::array<float, kSize + 1> table_{};
};

const Encoder& encoder() {
    static const Encoder instance;
    return instance;
}

double decode(double byteValue) {
    if (!(byteValue > 0)) return 0;  // NaN too
    const double v = std::min(byteValue, 255.0) / 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Small, fast generator for per-pixel noise; one stream per row.
struct XorShift {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Triangular noise in (−1, 1), roughly bell-shaped.
    float bell() {
        const std::uint32_t bits = next();
        return (static_cast<float>(bits & 0xFFFF) + static_cast<float>(bits >> 16)) * (1.0f / 65536.0f) - 1.0f;
    }
};

std::uint32_t rowSeed(std::uint64_t seed, std::uint64_t stream, int row) {
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (stream << 32) ^ static_cast<std::uint32_t>(row);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    const auto s = static_cast<std::uint32_t>(x ^ (x >> 31));
    return s ? s : 0x6D2B79F5u;
}

struct Rgb {
    float r, g, b;
};

// Row of linear reflectance-times-light for one target kind; the light's
// colour and the exposure are applied after.
class SceneRows {
public:
    SceneRows(const Scene& scene, int width, int height)
        : target_(scene.target),
          width_(width),
          height_(height),
          scale_(2.0f / static_cast<float>(height)),
          u_(static_cast<std::size_t>(width)),
          wave_(static_cast<std::size_t>(width)) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width)) * scale_;
            u_[static_cast<std::size_t>(x)] = u;
            wave_[static_cast<std::size_t>(x)] = std::sin(7.3f * u + 0.4f);
        }
    }

    // Fills `out` for row y; `grain` is the run's fixed surface texture.
    void fill(int y, Rgb* out, XorShift& grain) const {
        const float v = (static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(height_)) * scale_;
        const float rowWave = std::sin(9.1f * v - 0.7f);
        for (int x = 0; x < width_; ++x) {
            const float u = u_[static_cast<std::size_t>(x)];
            const float texture = grain.bell();
            out[x] = inTarget(u, v) ? targetAt(u, v, wave_[static_cast<std::size_t>(x)] * rowWave, texture)
                                    : roomAt(u, v, texture);
        }
    }

private:
    bool inTarget(float u, float v) const {
        if (std::abs(u) > kTargetHalfWidth) return false;
        if (target_ != Target::Leaf) return true;
        const float eu = u / kTargetHalfWidth, ev = v / kLeafHalfHeight;
        return eu * eu + ev * ev <= 1.0f;
    }

    Rgb targetAt(float u, float v, float wave, float texture) const {
        switch (target_) {
            case Target::Paper: {
                // Fine fibre grain and a faint unevenness around the paper's reflectance.
                const float p = kPaperReflectance * (1.0f + 0.03f * texture + 0.01f * wave);
                return {p, p, 0.995f * p};
            }
            case Target::Leaf: {
                const float mottle = (1.0f + 0.15f * wave) * (1.0f + 0.1f * texture);
                const float av = std::abs(v);
                // Midrib along the leaf, side veins angled towards the tip.
                const bool midrib = av < 0.02f * (1.2f - std::abs(u));
                const float side = 3.0f * (u - 1.1f * av) + 0.5f;
                const bool vein = side - std::floor(side) < 0.035f;
                if (midrib || vein) return {0.10f * mottle, 0.17f * mottle, 0.045f * mottle};
                return {0.036f * mottle, 0.088f * mottle, 0.016f * mottle};
            }
            case Target::Window: {
                const bool frame = std::abs(u) > kTargetHalfWidth - kWindowFrame || std::abs(v) > 1 - kWindowFrame ||
                                   std::abs(u - 0.62f) < kWindowFrame / 2 || std::abs(v + 0.5f) < kWindowFrame / 2;
                if (frame) {
                    const float f = 0.06f * (1.0f + 0.05f * texture);
                    return {f, 0.95f * f, 0.85f * f};
                }
                // Brighter and bluer towards the top of the sky.
                const float sky = 1.0f - 0.12f * v;
                return {0.93f * sky, 0.98f * sky, 1.06f * sky};
            }
        }
        return {0, 0, 0};
    }

    static Rgb roomAt(float u, float v, float texture) {
        const float t = kRoomLight * (1.0f + 0.08f * texture);
        if (v > 0.62f) return {0.20f * t, 0.15f * t, 0.10f * t};                             // floor
        if (std::abs(v + 0.35f) < 0.03f && u < 0) return {0.45f * t, 0.35f * t, 0.25f * t};  // shelf
        const float wall = 0.9f - 0.25f * v;
        return {0.32f * wall * t, 0.28f * wall * t, 0.22f * wall * t};
    }

    Target target_;
    int width_, height_;
    float scale_;
    std::vector<float> u_;
    std::vector<float> wave_;
};

struct Coefficients {
    float kr, kg, kb;        // luma weights
    float cbScale, crScale;  // 1 / the decoding's Cb→B and Cr→R factors
};

Coefficients coefficients(YCbCrMatrix matrix) {
    if (matrix == YCbCrMatrix::BT709) return {0.2126f, 0.7152f, 0.0722f, 1 / 1.8556f, 1 / 1.5748f};
    return {0.299f, 0.587f, 0.114f, 1 / 1.772f, 1 / 1.402f};
}

std::uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    return static_cast<std::uint8_t>(std::min(v + 0.5f, 255.0f));
}

}  // namespace

ImageBuffer renderSceneFrame(const Scene& scene, int width, int height, const FrameSettings& settings) {
    ImageBuffer image(std::max(width, 0), std::max(height, 0), settings.matrix);
    if (image.width() == 0 || image.height() == 0) return image;
    width = image.width();
    height = image.height();

    // The light's colour, scaled so white paper shows it, then the exposure.
    // A gain past kMaxGain already saturates every pixel; clamping in double
    // keeps the float finite, so a black light times the gain stays black.
    const float gain =
        std::isfinite(settings.imageGain) ? static_cast<float>(std::clamp(settings.imageGain, 0.0, kMaxGain)) : 1.0f;
    const Rgb light{static_cast<float>(decode(scene.light.paper.r) / kPaperReflectance) * gain,
                    static_cast<float>(decode(scene.light.paper.g) / kPaperReflectance) * gain,
                    static_cast<float>(decode(scene.light.paper.b) / kPaperReflectance) * gain};

    // Vignetting 1 − k·r² splits into a column term and a row term.
    const float halfDiagonal2 = 0.25f * (static_cast<float>(width) * static_cast<float>(width) +
                                         static_cast<float>(height) * static_cast<float>(height));
    const auto falloff = [&](int i, int size) {
        const float d = static_cast<float>(i) + 0.5f - 0.5f * static_cast<float>(size);
        return kVignette * d * d / halfDiagonal2;
    };
    std::vector<float> columnFalloff(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columnFalloff[static_cast<std::size_t>(x)] = falloff(x, width);

    const SceneRows rows(scene, width, height);
    const Encoder& encode = encoder();
    const Coefficients c = coefficients(settings.matrix);
    const std::uint64_t frameStream = settings.frameIndex + 1;

    std::vector<Rgb> reflected(static_cast<std::size_t>(width));
    std::vector<Rgb> blockSums(static_cast<std::size_t>(image.chromaWidth()));
    for (int cy = 0; cy < image.chromaHeight(); ++cy) {
        std::fill(blockSums.begin(), blockSums.end(), Rgb{0, 0, 0});
        const int rowCount = std::min(2, height - 2 * cy);
        for (int y = 2 * cy; y < 2 * cy + rowCount; ++y) {
            XorShift grain{rowSeed(settings.seed, 0, y)};
            XorShift sensor{rowSeed(settings.seed, frameStream, y)};
            rows.fill(y, reflected.data(), grain);
            const float rowFalloff = 1.0f - falloff(y, height);
            std::uint8_t* luma = image.lumaRow(y);
            for (int x = 0; x < width; ++x) {
                const auto i = static_cast<std::size_t>(x);
                const float shade = rowFalloff - columnFalloff[i];
                const Rgb& p = reflected[i];
                const float r = encode(p.r * light.r * shade);
                const float g = encode(p.g * light.g * shade);
                const float b = encode(p.b * light.b * shade);
                luma[x] = toByte(c.kr * r + c.kg * g + c.kb * b + kLumaNoise * sensor.bell());
                Rgb& sum = blockSums[i / 2];
                sum.r += r;
                sum.g += g;
                sum.b += b;
            }
        }
        XorShift sensor{rowSeed(settings.seed, frameStream, -1 - cy)};
        std::uint8_t* chroma = image.chromaRow(cy);
        for (int cx = 0; cx < image.chromaWidth(); ++cx) {
            const int columns = std::min(2, width - 2 * cx);
            const float inv = 1.0f / static_cast<float>(columns * rowCount);
            const Rgb& s = blockSums[static_cast<std::size_t>(cx)];
            const float r = s.r * inv, g = s.g * inv, b = s.b * inv;
            const float y = c.kr * r + c.kg * g + c.kb * b;
            chroma[2 * cx] = toByte(128 + (b - y) * c.cbScale + kChromaNoise * sensor.bell());
            chroma[2 * cx + 1] = toByte(128 + (r - y) * c.crScale + kChromaNoise * sensor.bell());
        }
    }
    return image;
}

}  // namespace quillow::platform
