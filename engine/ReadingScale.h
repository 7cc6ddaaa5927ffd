#pragma once

namespace quillow::engine {

// Rounds a reading to a step that grows with it, so the display doesn't
// flicker: above 5000 → 500, above 1000 → 250, above 500 → 25, above 100 → 10,
// above 10 → 5 (each bound belongs to the lower band); halves away from zero.
// 10 or less, and NaN, come back unchanged.
float roundForDisplay(float x);

// A single-precision reading scaled by a double factor, as the display rules
// are written, then narrowed back.
inline float scaled(double factor, float value) { return static_cast<float>(factor * static_cast<double>(value)); }

// Leaf and paper readings below 2700 lux are boosted by 2.4 instead of 1.2.
// The boost never passes the value 2700 lux itself shows (1.2 × 2700), so a
// brighter scene never reads lower: below 1350 lux nothing changes, above it
// the display holds at the boundary's value up to the boundary.
inline constexpr float kBoostedLuxCeiling = 3240;        // 1.2 × 2700
inline constexpr float kBoostedFootCandleCeiling = 320;  // roundForDisplay(1.2 × 270)
inline constexpr float kWindowFootCandleCeiling = 15;    // roundForDisplay(1.2 × 12)

// The value a reading is classed and placed on the scale by: the capped lux
// scaled by 1.2, or (boosted, see above) by 2.4 below 2700 lux outside the
// window mode, then rounded.
float classValueFor(float cappedLux, bool windowDetection);

// The lux figure the reading shows for capped lux `a`: 1.5 × below 120 and the
// capped 2.4 × below 2700 outside the window mode, 1.2 × otherwise, rounded
// for display; 15 for anything below 12 outside the window mode.
float displayLux(float a, bool windowDetection);

// The foot-candle range the reading shows for capped foot-candles `b`.
struct FootCandleRange {
    float first;
    float second;
};
FootCandleRange displayFootCandles(float b, bool windowDetection);

// The cursor's leading offset on a scale bar `barWidth` points wide that runs
// linearly from 0 to 15000 class-value units, for a cursor `cursorWidth` wide:
// centred on the value, held inside the bar on the right and at −10 on the left.
double cursorOffsetFor(float classValue, double barWidth, double cursorWidth);

}  // namespace quillow::engine
