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

constexpr const char* kNoValue = "–";

std::optional<double> photoValue(const ExpertTextInputs& in, platform::ExifKey key) {
    return in.photoExif ? in.photoExif->number(key) : std::nullopt;
}

std::string isoPart(const ExpertTextInputs& in) {
    if (in.photoExif) {
        const auto iso = photoValue(in, platform::ExifKey::ISOSpeedRatings);
        return (iso ? fixed(*iso, 0) : kNoValue) + std::string(" MinMax ") + kNoValue + " à " + kNoValue;
    }
    return fixed(in.iso, 0) + " MinMax " + fixed(in.minISO, 0) + " à " + fixed(in.maxISO, 0);
}

std::string fNumberPart(const ExpertTextInputs& in) {
    if (in.photoExif) {
        const auto n = photoValue(in, platform::ExifKey::FNumber);
        return n ? fixed(*n, 2) : kNoValue;
    }
    return fixed(in.exposure.fNumber, 2);
}

std::string shutterPart(const ExpertTextInputs& in) {
    if (in.photoExif) {
        // The photo's own exposure time; a long one reads better in seconds than as 1/0.
        const auto t = photoValue(in, platform::ExifKey::ExposureTime);
        if (!t) return kNoValue;
        return *t > 1 ? fixed(*t, 1) + " s" : "1/" + fixed(1 / *t, 0);
    }
    return "1/" + fixed(in.exposure.shutterDenominator, 0);
}

// A line for a calibration factor other than 1.00; nothing otherwise.
std::string calibrationPart(const ExpertTextInputs& in) {
    const std::string factor = fixed(in.calibrationFactor, 2);
    return factor == "1.00" ? std::string() : "Calibration factor " + factor + "\n";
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
    t += "\nFnum " + fNumberPart(in) + "\nShutter " + shutterPart(in);
    t += "\n\nindex  " + fixed(e.rangeLow, 1) + " à " + fixed(e.rangeHigh, 1) + " -- Coef " + fixed(e.coefficient, 2);
    t += "\nRGB " + in.rgbText + "\nHSB " + in.hsbText + "\nCol coef " + shortestFloatText(in.colourCoefficient) + "\n";
    return t + calibrationPart(in);
}

std::string mediumExpertText(const ExpertTextInputs& in) {
    const auto& e = in.exposure;
    return "v" + in.version + " " + cameraPart(in) + "\nRaw Brightness " + fixed(e.brightnessValue, 2) + " \nTint " +
           fixed(in.temperatureAndTint.tint, 1) + " \nTemperature " + fixed(in.temperatureAndTint.temperature, 1) +
           " K\nISO " + isoPart(in) + "\n--> " + in.cappedLuxText + " lux <--\n\nFnum " + fNumberPart(in) + "\n" +
           calibrationPart(in);
}

}  // namespace quillow::engine
