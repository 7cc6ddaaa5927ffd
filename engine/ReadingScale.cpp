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

float classValueFor(float cappedLux, bool windowDetection) {
    if (cappedLux < 2700 && !windowDetection) return roundForDisplay(scaled(2.4, cappedLux));
    return roundForDisplay(scaled(1.2, cappedLux));
}

double cursorOffsetFor(float classValue, double barWidth, double cursorWidth) {
    const double p = static_cast<double>(roundForDisplay(classValue)) * barWidth / static_cast<double>(core::kScaleSpan) - 0.5 * cursorWidth;
    if (p > barWidth - 0.55 * cursorWidth) return barWidth - 0.75 * cursorWidth;
    return std::max(p, -10.0);
}

}  // namespace quillow::engine
