#include "engine/CalibrationTables.h"

#include <cmath>

namespace quillow::engine {

namespace {

// Measured against a reference lux meter, per aiming target.
constexpr std::array<float, 23> kLeafPaperBounds{
    0.06f,  0.07f,   0.3f,    0.71f,   0.72f,   3.3f,    3.4f,     18.0f,    27.0f,    62.6f,    190.0f,   300.0f,
    500.0f, 2300.0f, 3400.0f, 6200.0f, 6500.0f, 9000.0f, 16000.0f, 22000.0f, 30000.0f, 30001.0f, 888880.0f};

// From 63 at 300 to 35 at 500 the leaf curve peaks near 19,700 lux at an
// estimate of 375 and falls to 17,500 at 500.
constexpr CalibrationTable kLeaf{kLeafPaperBounds,
                                 {0.0f,  86.0f, 65.0f, 65.0f, 65.0f, 65.0f, 65.0f, 62.0f, 62.0f, 62.9f, 63.0f, 63.0f,
                                  35.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f, 42.0f},
                                 11};

constexpr CalibrationTable kPaper{kLeafPaperBounds,
                                  {0.0f, 4.9f, 4.9f, 4.9f, 4.84f, 4.9f, 4.9f, 4.9f, 4.9f, 4.9f, 4.9f, 4.9f,
                                   4.9f, 4.9f, 4.9f, 4.9f, 4.9f,  4.9f, 4.9f, 4.9f, 4.9f, 4.9f, 4.9f}};

// From 3.0 at 500 to 1.11 at 2300 the window curve peaks near 2,960 lux at an
// estimate of about 1,680 and falls to about 2,550 at 2300.
constexpr CalibrationTable kWindow{{0.06f,   0.07f,   0.3f,     0.71f,    0.72f,    3.3f,     3.4f,     6.8f,
                                    27.0f,   53.0f,   120.0f,   121.0f,   500.0f,   2300.0f,  3400.0f,  6200.0f,
                                    6500.0f, 9000.0f, 16000.0f, 22000.0f, 30000.0f, 30001.0f, 888880.0f},
                                   {0.0f, 4.2f,  4.0f,  3.51f, 3.52f, 3.4f,  4.3f,  4.3f,  3.14f, 3.58f, 3.75f, 3.75f,
                                    3.0f, 1.11f, 1.08f, 1.6f,  1.8f,  1.55f, 1.37f, 1.37f, 1.38f, 1.38f, 1.37f},
                                   12};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

const CalibrationTable& calibrationTable(core::DetectionMode mode) {
    switch (mode) {
        case core::DetectionMode::Paper: return kPaper;
        case core::DetectionMode::Window: return kWindow;
        case core::DetectionMode::Leaf: break;
    }
    return kLeaf;
}

int calibrationRange(const CalibrationTable& table, float x) {
    for (int i = 0; i + 1 < CalibrationTable::kBounds; ++i) {
        if (table.bound[at(i)] <= x && x <= table.bound[at(i + 1)]) return i;
    }
    return -1;
}

float interpolatedCoefficient(const CalibrationTable& table, int range, float x) {
    const float lo = table.bound[at(range)];
    const float hi = table.bound[at(range + 1)];
    const float w = 1.0f - (x - lo) / (hi - lo);
    return w * table.coefficient[at(range)] + (1.0f - w) * table.coefficient[at(range + 1)];
}

CalibrationHold calibrationHold(const CalibrationTable& table) {
    const int i = table.turningRange;
    if (i < 0) return {};
    // x × (c0 + (c1 − c0)(x − lo)/(hi − lo)) peaks at (c0·hi − c1·lo) / 2(c0 − c1).
    const double lo = table.bound[at(i)], hi = table.bound[at(i + 1)];
    const double c0 = table.coefficient[at(i)], c1 = table.coefficient[at(i + 1)];
    const auto peak = static_cast<float>((c0 * hi - c1 * lo) / (2 * (c0 - c1)));
    return {peak, static_cast<double>(peak) * static_cast<double>(interpolatedCoefficient(table, i, peak))};
}

float calibratedCoefficient(const CalibrationTable& table, int range, float x) {
    const float coefficient = interpolatedCoefficient(table, range, x);
    const int turning = table.turningRange;
    if (turning < 0 || range < turning || range > turning + 1) return coefficient;
    const CalibrationHold hold = calibrationHold(table);
    if (x <= hold.fromEstimate) return coefficient;
    // Past the peak the turning range falls all the way; the next range climbs
    // back, and the curve resumes where it meets the held lux.
    if (range == turning || static_cast<double>(x) * static_cast<double>(coefficient) < hold.lux) {
        return static_cast<float>(hold.lux / static_cast<double>(x));
    }
    return coefficient;
}

}  // namespace quillow::engine
