#include "engine/ColourAnalysis.h"

#include "platform/imaging/AreaAverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quillow::engine {

namespace {

// A colour component × scale as the integer the texts print; a component that
// is not a number counts as 0.
int componentInt(double value, double scale) {
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return 0;
    return static_cast<int>(std::clamp(scaled, -1e9, 1e9));
}

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

bool ColourAnalysis::colourStep(const platform::SampleBuffer& buffer) {
    if (!buffer.imageBuffer) return false;
    const platform::ImageBuffer& frame = *buffer.imageBuffer;
    const auto square = platform::imaging::centreSquare(frame.width(), frame.height());

    // The camera's frame is "up"; shown upright for portrait it is turned right.
    platform::Image shown;
    shown.frame = buffer.imageBuffer;
    shown.cropX = square.x;
    shown.cropY = square.y;
    shown.cropWidth = square.width;
    shown.cropHeight = square.height;
    shown.orientation = platform::ImageOrientation::Right;
    debugImage.setImage(std::move(shown));

    const auto average = platform::imaging::areaAverage(frame, square);
    if (!average) {
        g_col = platform::Colour::white();
        return true;
    }
    g_col = {average->r / 255.0, average->g / 255.0, average->b / 255.0, average->a / 255.0};
    return true;
}

void ColourAnalysis::updateColourCoefficient(float raw, const core::AppState& state) {
    debugColor.setBackgroundColor(platform::Colour::withWhite(0, 0));
    if (!state.isExpertDisplay && !state.isExpertDetection) {
        g_coefCol = 1.0f;
        return;
    }
    // A dim frame keeps what the last brighter frame decided: at this level the
    // averaged colour is mostly sensor noise.
    if (raw <= 100) return;

    if (debugColor.isHidden() && state.isExpertDisplay) {
        debugColor.setHidden(false);
        debugColor.setAlpha(1);
    }
    const LightRuleResult light = classifyLightColour(ColourReading::of(g_col));
    g_coefCol = light.coefficient;
    if (light.swatch) debugColor.setBackgroundColor(*light.swatch);
}

ColourReading ColourReading::of(const platform::Colour& colour) {
    const auto hsb = colour.hsb();
    return {hsb.hue * 360,
            hsb.saturation * 100,
            hsb.brightness * 100,
            finiteOrZero(colour.red) * 255,
            finiteOrZero(colour.green) * 255,
            finiteOrZero(colour.blue) * 255};
}

LightRuleResult classifyLightColour(const ColourReading& c) {
    LightRuleResult result;
    if (c.brightness > 90 && c.saturation > 93 && c.red < 25 && c.green < 80 && c.blue > 200) {
        result = {kBlueLightCoefficient, platform::Colour::blueColour()};
    }
    // Purple and red grow lights have next to no green.
    if (c.green >= 35) return result;
    if (c.saturation > 93 && c.brightness > 75 && (c.hue > 280 || c.hue < 20)) {
        result = {kPurpleLightCoefficient, platform::Colour::purpleColour()};
    }
    if (c.saturation > 85 && c.brightness > 75 && (c.hue > 340 || c.hue < 20)) {
        result = {kRedLightCoefficient, platform::Colour::redColour()};
    }
    return result;
}

std::string colourRGBText(const platform::Colour& colour) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d %02d %02d", componentInt(colour.red, 255), componentInt(colour.green, 255),
                  componentInt(colour.blue, 255));
    return text;
}

std::string colourHSBText(const platform::Colour& colour) {
    const auto hsb = colour.hsb();
    char text[96];
    std::snprintf(text, sizeof text, "H %.0f\u00B0 S %.0f%%  B %.0f%%", finiteOrZero(hsb.hue * 360),
                  finiteOrZero(hsb.saturation * 100), finiteOrZero(hsb.brightness * 100));
    return text;
}

}  // namespace quillow::engine
