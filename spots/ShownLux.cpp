/*
 * Works out the lux figure a result displayed, by running the measured value through the engine's
 * display rules for its unit.
 */
#include "spots/ShownLux.h"

#include "core/Units.h"
#include "engine/ReadingScale.h"

namespace quillow::spots {

double shownLuxFor(double measuredLux, DisplayUnit unit, core::DetectionMode mode) {
    const bool window = mode == core::DetectionMode::Window;
    // The display rules work in single precision, as the result screen does.
    const float capped = static_cast<float>(measuredLux);
    if (unit == DisplayUnit::Lux) {
        return static_cast<double>(engine::displayLux(capped, window));
    }
    // At or above the cap the fixed foot-candle cap is used, not the quotient.
    const float footCandles = capped >= core::kLuxCap ? core::kFootCandleCap : capped / core::kLuxPerFootCandle;
    const float shown = engine::displayFootCandles(footCandles, window).second;
    return static_cast<double>(shown) * static_cast<double>(core::kLuxPerFootCandle);
}

}  // namespace quillow::spots
