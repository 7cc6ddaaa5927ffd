#pragma once

#include <string_view>

namespace quillow::core {

// The intensity class of a reading. Plants use the same numbers for their
// light need (2..4); Very Low exists only for readings.
enum class IntensityClass { VeryLow = 1, Low = 2, Medium = 3, High = 4 };

// The scale runs linearly from 0 to this many class-value units.
inline constexpr float kScaleSpan = 15000;

// Each class's stretch of the scale, in class-value units: a value belongs to
// the band whose `to` it is strictly below (the last band runs to the span's
// end and beyond). Hosts draw the scale from this table.
struct ClassBand {
    IntensityClass cls;
    float from;
    float to;
};
inline constexpr ClassBand kClassBands[] = {
    {IntensityClass::VeryLow, 0, 550},
    {IntensityClass::Low, 550, 2700},
    {IntensityClass::Medium, 2700, 10000},
    {IntensityClass::High, 10000, kScaleSpan},
};

// Class of a class value v (the rounded, mode-scaled reading): strict "below"
// thresholds at 550, 2700 and 10000.
IntensityClass intensityClassFor(float classValue);

// Localization keys and translator comments of a class's texts.
struct IntensityTexts {
    std::string_view name;  // "Very Low", shown in labelIntensity
    std::string_view nameComment;
    std::string_view longName;         // "Very Low Light Intensity"
    std::string_view luxRange;         // "Below 500 lux"
    std::string_view footCandleRange;  // "Below 50 fc"
};
inline constexpr std::string_view kLabelComment = "label";
const IntensityTexts& intensityTexts(IntensityClass cls);

}  // namespace quillow::core
