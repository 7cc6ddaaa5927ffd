#pragma once

#include "core/IntensityClass.h"

namespace quillow::engine {

// What one frame measured, before anything is shown: the lux after the colour
// correction, its capped forms, and where it falls on the scale.
struct Reading {
    float lux = 0;                // raw lux × colour coefficient
    float cappedLux = 0;          // at most 120 000
    float cappedFootCandles = 0;  // at most 11 000
    float classValue = 0;         // what the class and the cursor follow
    core::IntensityClass cls = core::IntensityClass::VeryLow;
};

// The reading a frame's raw lux makes under the colour coefficient, in the
// window or the leaf and paper scaling.
Reading readingFor(float rawLux, float colourCoefficient, bool windowDetection);

}  // namespace quillow::engine
