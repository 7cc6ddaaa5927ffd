#pragma once

#include "core/IntensityClass.h"

#include <limits>
#include <optional>
#include <string_view>

namespace quillow::spots {

// The light a reading was taken under, as the colour analysis found it or the
// user set it for a spot. It decides how many photons plants get per lux:
// lux weighs light by the human eye, photosynthesis counts photons from 400
// to 700 nm, and the ratio depends on the spectrum. Sources and reasoning:
// docs/light-sources.md.
enum class LightSourceKind {
    Daylight,     // the sun and sky, usually through a window
    WhiteLed,     // cool white LED (about 4000 K and above)
    WarmLed,      // warm white LED (about 2700 to 3000 K)
    Fluorescent,  // cool white fluorescent tube or compact lamp
    GrowPurple,   // red and blue ("purple") grow LED
};

struct LightSourceInfo {
    LightSourceKind kind;
    // Stored in the journal and its exports: never renamed.
    std::string_view key;
    // Photosynthetic photon flux density per lux, µmol m⁻² s⁻¹ per lx.
    double ppfdPerLux;
    // Hours of light a day assumed when the user gave none. Daylight: 12,
    // a year's average day. Grow lights: 16, the usual timer setting.
    // Room lights (white and warm LED, fluorescent): 12, because assuming
    // more hours would overstate the light a plant gets, and a plant short
    // of light is the harm to avoid; the user sets the real hours per spot.
    double defaultHours;
};

inline constexpr LightSourceInfo kLightSources[] = {
    {LightSourceKind::Daylight, "daylight", 0.0185, 12},      {LightSourceKind::WhiteLed, "led_white", 0.0140, 12},
    {LightSourceKind::WarmLed, "led_warm", 0.0150, 12},       {LightSourceKind::Fluorescent, "fluorescent", 0.0135, 12},
    {LightSourceKind::GrowPurple, "grow_purple", 0.0500, 16},
};

const LightSourceInfo& lightSourceInfo(LightSourceKind kind);
std::string_view lightSourceKey(LightSourceKind kind);
// Nothing for a key this version does not know.
std::optional<LightSourceKind> lightSourceFromKey(std::string_view key);

// The source a result's colour coefficient stands for. The colour analysis
// tells ordinary light from a coloured grow light only (a coefficient above
// 1); the user names other sources per spot.
LightSourceKind lightSourceOfColourCoefficient(float coefficient);

// 3600 s per hour ÷ 10⁶ µmol per mol.
inline constexpr double kDliPerPpfdHour = 0.0036;

// µmol m⁻² s⁻¹.
double ppfdFromLux(double lux, LightSourceKind kind);
// Daily light integral, mol m⁻² d⁻¹, for a steady PPFD over `hours`.
double dailyLightIntegral(double ppfd, double hours);
// The same from a lux reading; `hours` defaults to the source's own.
double dailyLightIntegralFromLux(double lux, LightSourceKind kind, std::optional<double> hours = std::nullopt);

// Which plants a daily light integral suits, on the scale plants use for
// their light need (core::IntensityClass: Low, Medium, High; VeryLow is too
// little for any). A DLI belongs to the band whose `to` it is below. The
// edges are the foot-candle bands of indoor-plant guides (low 50–250 fc,
// medium 250–1000 fc, high above) as daylight over a 12-hour day; see
// docs/light-sources.md.
struct DliBand {
    core::IntensityClass need;
    double from;
    double to;
};
inline constexpr DliBand kDliBands[] = {
    {core::IntensityClass::VeryLow, 0.0, 0.4},
    {core::IntensityClass::Low, 0.4, 2.2},
    {core::IntensityClass::Medium, 2.2, 8.6},
    {core::IntensityClass::High, 8.6, std::numeric_limits<double>::infinity()},
};

// VeryLow for anything below the first edge, including a DLI that is not a
// number.
core::IntensityClass lightNeedForDli(double dli);

}  // namespace quillow::spots
