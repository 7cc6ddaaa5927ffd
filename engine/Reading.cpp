#include "engine/Reading.h"

#include "core/Units.h"
#include "engine/ReadingScale.h"

#include <algorithm>

namespace quillow::engine {

Reading readingFor(float rawLux, float colourCoefficient, bool windowDetection) {
    Reading reading;
    reading.lux = rawLux * colourCoefficient;
    reading.cappedLux = std::min(reading.lux, core::kLuxCap);
    reading.cappedFootCandles =
        reading.lux > core::kLuxCap ? core::kFootCandleCap : reading.lux / core::kLuxPerFootCandle;
    reading.classValue = classValueFor(reading.cappedLux, windowDetection);
    reading.cls = core::intensityClassFor(reading.classValue);
    return reading;
}

}  // namespace quillow::engine
