#include "engine/ExpertText.h"

#include <charconv>
#include <cstdio>

namespace quillow::engine {

std::string fixed(double value, int digits) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

std::string shortestFloatText(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".eEna") == std::string::npos) text += ".0";
    return text;
}

namespace {

std::string cameraPart(const ExpertTextInputs& in) {
    return std::string(in.highDefinition ? "Back Camera HD" : "Back Camera Low def") + ", 500x500";
}

std::string isoPart(const ExpertTextInputs& in) {
    return fixed(in.iso, 0) + " MinMax " + fixed(in.minISO, 0) + " à " + fixed(in.maxISO, 0);
}

}  // namespace

std::string expertText(const ExpertTextInputs& in) {
    const auto& e = in.exposure;
    std::string t;
    t += "v" + in.version + " " + cameraPart(in);
    t += "\nRaw Bright " + fixed(e.brightnessValue, 2) + "  ExpoN = " + fixed(e.rangeInput, 2) + " lux\n";
    t += "White Gains " + fixed(in.gains.redGain, 2) + ", " + fixed(in.gains.greenGain, 2) + ", " +
         fixed(in.gains.blueGain, 2) + " [/" + fixed(in.maxGain, 2) + "]";
    t += " \nTint " + fixed(in.temperatureAndTint.tint, 1) + " \n";
    t += "Chromaticity " + fixed(in.chromaticity.x, 2) + ", " + fixed(in.chromaticity.y, 2);
    t += "\nTemperature " + fixed(in.temperatureAndTint.temperature, 1) + " K\nRESULTAT " + in.cappedLuxText +
         " lux [fix " + in.labelLuxText + "]\n\nISO " + isoPart(in);
    t += "\nFnum " + fixed(e.fNumber, 2) + "\nShutter 1/" + fixed(e.shutterDenominator, 0);
    t += "\n\nindex  " + fixed(e.rangeLow, 1) + " à " + fixed(e.rangeHigh, 1) + " -- Coef " + fixed(e.coefficient, 2);
    t += "\nRGB " + in.rgbText + "\nHSB " + in.hsbText + "\nCol coef " + shortestFloatText(in.colourCoefficient) + "\n";
    return t;
}

std::string mediumExpertText(const ExpertTextInputs& in) {
    const auto& e = in.exposure;
    return "v" + in.version + " " + cameraPart(in) + "\nRaw Brightness " + fixed(e.brightnessValue, 2) + " \nTint " +
           fixed(in.temperatureAndTint.tint, 1) + " \nTemperature " + fixed(in.temperatureAndTint.temperature, 1) +
           " K\nISO " + isoPart(in) + "\n--> " + in.cappedLuxText + " lux <--\n\nFnum " + fixed(e.fNumber, 2) + "\n";
}

}  // namespace quillow::engine
