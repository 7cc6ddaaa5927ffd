#include "platform/camera/WindowMetering.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace quillow::platform::window_metering {

namespace {

constexpr std::size_t kPoints = 23;

// First estimate (lux) and the factor that turns it into the reference
// meter's reading at that estimate.
constexpr std::array<double, kPoints> kEstimate{0.06,   0.07,   0.3,     0.71,    0.72,    3.3,     3.4,     6.8,
                                                27.0,   53.0,   120.0,   121.0,   500.0,   2300.0,  3400.0,  6200.0,
                                                6500.0, 9000.0, 16000.0, 22000.0, 30000.0, 30001.0, 888880.0};
constexpr std::array<double, kPoints> kFactor{0.0, 4.2,  4.0,  3.51, 3.52, 3.4,  4.3,  4.3,  3.14, 3.58, 3.75, 3.75,
                                              3.0, 1.11, 1.08, 1.6,  1.8,  1.55, 1.37, 1.37, 1.38, 1.38, 1.37};

// The smallest x in [lo, hi] with x·(a + s·x) = target, or a negative number.
double smallestRoot(double a, double s, double target, double lo, double hi) {
    // Rounding may put a root at a bound a hair outside the segment.
    const double slack = 1e-12 * hi;
    const auto inside = [&](double x) { return x >= lo - slack && x <= hi + slack; };
    if (s == 0) {
        const double x = target / a;
        return a != 0 && inside(x) ? x : -1;
    }
    const double discriminant = a * a + 4 * s * target;
    if (discriminant < 0) return -1;
    // The stable pair of roots: q / s and −target / q.
    const double q = -0.5 * (a + std::copysign(std::sqrt(discriminant), a));
    double first = q / s;
    double second = q != 0 ? -target / q : first;
    if (first > second) std::swap(first, second);
    if (inside(first)) return first;
    if (inside(second)) return second;
    return -1;
}

}  // namespace

double illuminanceForEstimate(double estimate) {
    for (std::size_t i = 0; i + 1 < kPoints; ++i) {
        const double lo = kEstimate[i], hi = kEstimate[i + 1];
        if (lo <= estimate && estimate <= hi) {
            const double w = (estimate - lo) / (hi - lo);
            return estimate * ((1 - w) * kFactor[i] + w * kFactor[i + 1]);
        }
    }
    return estimate;
}

double luminanceForIlluminance(double illuminance) {
    if (!(illuminance > 0)) return 0;
    if (std::isinf(illuminance)) return illuminance;
    double estimate = illuminance;  // below and above the curve the estimate reads as itself
    if (illuminance >= kEstimate.front()) {
        for (std::size_t i = 0; i + 1 < kPoints; ++i) {
            const double lo = kEstimate[i], hi = kEstimate[i + 1];
            const double s = (kFactor[i + 1] - kFactor[i]) / (hi - lo);
            const double x = smallestRoot(kFactor[i] - s * lo, s, illuminance, lo, hi);
            if (x >= 0) {
                estimate = x;
                break;
            }
        }
    }
    return estimate / kEstimatePerLuminance;
}

}  // namespace quillow::platform::window_metering
