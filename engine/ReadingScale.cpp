#include "engine/ReadingScale.h"

#include "core/IntensityClass.h"

#include <algorithm>
#include <cmath>

namespace quillow::engine {

float roundForDisplay(float x) {
    float step;
    if (x > 5000) {
        step = 500;
    } else if (x > 1000) {
        step = 250;
    } else if (x > 500) {
        step = 25;
    } else if (x > 100) {
        step = 10;
    } else if (x > 10) {
        step = 5;
    } else {
        return x;
    }
    return std::round(x / step) * step;
}

namespace {
// The leaf and paper boost below 2700 lux, held at the boundary's own value.
float boosted(float lux) { return std::min(scaled(2.4, lux), kBoostedLuxCeiling); }
}  // namespace

float classValueFor(float cappedLux, bool windowDetection) {
    if (cappedLux < 2700 && !windowDetection) return roundForDisplay(boosted(cappedLux));
    return roundForDisplay(scaled(1.2, cappedLux));
}

float displayLux(float a, bool window) {
    float m = scaled(1.2, a);
    if (a < 120) {
        if (!window) m = scaled(1.5, a);
    } else if (a < 2700) {
        if (!window) m = boosted(a);
    }
    m = roundForDisplay(m);
    if (a < 12 && !window) m = 15;  // the meter can't tell apart readings this dim
    return m;
}

FootCandleRange displayFootCandles(float b, bool window) {
    const float first = roundForDisplay(b);
    float second;
    if (b < 12) {
        second = scaled(1.5, b);
        // The window mode has no boost from 12 fc up, so the same rule holds
        // this one at the value 12 fc shows there.
        if (window) second = std::min(second, kWindowFootCandleCeiling);
    } else if (b < 270 && !window) {
        second = std::min(scaled(2.4, b), kBoostedFootCandleCeiling);
    } else {
        second = roundForDisplay(scaled(1.2, b));
    }
    if (b < 2) {
        second = 2;
    } else if (b > 300) {
        second = first;
    }
    return {first, second};
}

double cursorOffsetFor(float classValue, double barWidth, double cursorWidth) {
    const double p =
        static_cast<double>(roundForDisplay(classValue)) * barWidth / static_cast<double>(core::kScaleSpan) -
        0.5 * cursorWidth;
    if (p > barWidth - 0.55 * cursorWidth) return barWidth - 0.75 * cursorWidth;
    return std::max(p, -10.0);
}

}  // namespace quillow::engine
