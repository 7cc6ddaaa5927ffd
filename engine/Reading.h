#pragma once

#include "core/Calibration.h"
#include "core/IntensityClass.h"

namespace quillow::engine {

// What one frame measured, before anything is shown: the lux after the colour
// correction and the user's calibration, its capped forms, and where it falls
// on the scale.
struct Reading {
    float lux = 0;                // measured lux × calibration factor
    float cappedLux = 0;          // at most 120 000
    float cappedFootCandles = 0;  // at most 11 000
    float classValue = 0;         // what the class and the cursor follow
    core::IntensityClass cls = core::IntensityClass::VeryLow;
    float measuredLux = 0;                            // raw lux × colour coefficient, before the calibration
    double calibrationFactor = core::kNoCalibration;  // the factor `lux` was made with
};

// The reading a frame's raw lux makes under the colour coefficient and the
// user's calibration factor, in the window or the leaf and paper scaling.
Reading readingFor(float rawLux, float colourCoefficient, bool windowDetection,
                   double calibrationFactor = core::kNoCalibration);

// The reading measured lux makes under a calibration factor: the factor comes
// first, so the display rules (boost, rounding, caps) see the calibrated lux.
// A factor of exactly 1 leaves the lux untouched, bit for bit.
Reading calibratedReading(float measuredLux, double calibrationFactor, bool windowDetection);

}  // namespace quillow::engine
