#pragma once

#include "core/DetectionMode.h"

#include <array>

namespace quillow::engine {

// A calibration curve: 23 ascending bounds cutting the first-estimate axis into
// 22 ranges, and a coefficient at each bound; between bounds the coefficient is
// interpolated linearly.
//
// The measured coefficients fall steeply enough in one range of the leaf and
// the window curves that estimate × coefficient falls there too: more light
// would read lower. `turningRange` names that range (−1: none). From the top
// of that fall the curve holds the lux it had reached until, in the next
// range, it climbs back to it; everywhere else the table holds as measured.
struct CalibrationTable {
    static constexpr int kBounds = 23;
    std::array<float, kBounds> bound;
    std::array<float, kBounds> coefficient;
    int turningRange = -1;
};

// The curve of a detection mode (leaf and paper share their bounds).
const CalibrationTable& calibrationTable(core::DetectionMode mode);

// A range of a table: the first one holding x (a shared bound belongs to the
// lower range), or −1 when x lies outside every range or is not a number.
int calibrationRange(const CalibrationTable& table, float x);

// The coefficient of range `range` at x, interpolated linearly between the
// coefficients at its two bounds, in single precision.
float interpolatedCoefficient(const CalibrationTable& table, int range, float x);

// Where the held stretch of a table starts (the estimate at which
// estimate × coefficient peaks in the turning range) and the lux it holds;
// 0 and 0 for a table without one. The stretch ends where the curve reaches
// that lux again in the range after.
struct CalibrationHold {
    float fromEstimate = 0;
    double lux = 0;
};
CalibrationHold calibrationHold(const CalibrationTable& table);

// The coefficient for estimate x in the range that holds it, with the hold
// applied: inside the held stretch, the coefficient that makes x × coefficient
// the held lux.
float calibratedCoefficient(const CalibrationTable& table, int range, float x);

}  // namespace quillow::engine
