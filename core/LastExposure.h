#pragma once

namespace quillow::core {

// What the last frame's exposure metadata gave, for the expert display.
// Overwritten by every frame; a calibration lookup that finds no range leaves
// the three range fields as they were.
struct LastExposure {
    float brightnessValue = 0;     // APEX Bv
    float shutterDenominator = 0;  // whole number: 1 / exposure time, truncated
    float fNumber = 0;
    double coefficient = 0;  // calibration coefficient of the last lookup
    float rangeLow = 0;
    float rangeHigh = 0;
    float rangeInput = 0;  // the estimate the last successful lookup was given
};

}  // namespace quillow::core
