#pragma once

#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <string>

namespace quillow::engine {

// The text the measurement screen's `labelLux` shows for capped values: the
// lux figure and "Lux", or the foot-candle range with "to" and "Fc", by the
// display rules of engine/ReadingScale, numbers without fractions in the
// formatter's locale. Anything that shows a reading as the screen does uses
// this, so the words and numbers cannot drift apart.
std::string readingDisplayText(float cappedLux, float cappedFootCandles, bool unitLux, bool windowDetection,
                               const platform::Localization& l10n, platform::NumberFormatter& formatter);

}  // namespace quillow::engine
