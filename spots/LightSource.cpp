/*
 * Converts lux into photon flux and daily light, and daily light into the band of plants it suits,
 * using the tables in the header. Kinds and stored keys are looked up in the same table.
 */
#include "spots/LightSource.h"

#include <cmath>

namespace quillow::spots {

const LightSourceInfo& lightSourceInfo(LightSourceKind kind) {
    for (const auto& info : kLightSources) {
        if (info.kind == kind) {
            return info;
        }
    }
    // An enum value outside the list (a cast from bad data) reads as daylight,
    // the source the meter is calibrated for.
    return kLightSources[0];
}

std::string_view lightSourceKey(LightSourceKind kind) { return lightSourceInfo(kind).key; }

std::optional<LightSourceKind> lightSourceFromKey(std::string_view key) {
    for (const auto& info : kLightSources) {
        if (info.key == key) {
            return info.kind;
        }
    }
    return std::nullopt;
}

LightSourceKind lightSourceOfColourCoefficient(float coefficient) {
    return coefficient > 1.0f ? LightSourceKind::GrowPurple : LightSourceKind::Daylight;
}

double ppfdFromLux(double lux, LightSourceKind kind) { return lux * lightSourceInfo(kind).ppfdPerLux; }

double dailyLightIntegral(double ppfd, double hours) { return ppfd * hours * kDliPerPpfdHour; }

// 1000 lux of daylight without hours: 1000 × 0.0185 = 18.5, and 18.5 × 12 × 0.0036 = 0.7992, which
// lightNeedForDli() calls Low.
double dailyLightIntegralFromLux(double lux, LightSourceKind kind, std::optional<double> hours) {
    return dailyLightIntegral(ppfdFromLux(lux, kind), hours.value_or(lightSourceInfo(kind).defaultHours));
}

core::IntensityClass lightNeedForDli(double dli) {
    // NaN is below no edge and would otherwise fall through to High.
    if (std::isnan(dli)) {
        return core::IntensityClass::VeryLow;
    }
    for (const auto& band : kDliBands) {
        if (dli < band.to) {
            return band.need;
        }
    }
    // Reached by an infinite value, which is not below the last edge.
    return core::IntensityClass::High;
}

}  // namespace quillow::spots
