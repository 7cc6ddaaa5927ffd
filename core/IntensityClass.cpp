#include "core/IntensityClass.h"

#include <array>

namespace quillow::core {

IntensityClass intensityClassFor(float v) {
    for (const auto& band : kClassBands) {
        if (v < band.to && band.cls != IntensityClass::High) return band.cls;
    }
    return IntensityClass::High;  // NaN never gets here: callers pass finite values
}

namespace {
constexpr std::string_view kVeryLowComment =
    "Main Screen - Label to describe the current light intensity. There are 4 values: Very Low, Low, Medium, "
    "High. Very Low = Current Light intensity is very low for indoor plants.";
constexpr std::string_view kOtherComment =
    "Main Screen - Label to describe the current light intensity. There are 4 values: Very Low, Low, Medium, High";

constexpr std::array<IntensityTexts, 4> kTexts{{
    {"Very Low", kVeryLowComment, "Very Low Light Intensity", "Below 500 lux", "Below 50 fc"},
    {"Low", kOtherComment, "Low Light Intensity", "500 to 2,700 lux", "50 to 250 fc"},
    {"Medium", kOtherComment, "Medium Light Intensity", "2,700 to 10,000 lux", "250 to 1,000 fc"},
    {"High", kOtherComment, "High Light Intensity", "More than 10,000 lux", "More than 1,000 fc"},
}};
}  // namespace

const IntensityTexts& intensityTexts(IntensityClass cls) { return kTexts[static_cast<std::size_t>(cls) - 1]; }

}  // namespace quillow::core
