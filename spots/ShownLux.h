#pragma once

#include "core/DetectionMode.h"
#include "spots/SpotRecords.h"

namespace quillow::spots {

// The figure a result showed for `measuredLux` (the capped lux after the
// colour correction and the calibration), in lux: the boosted and rounded
// lux figure when shown in lux; when shown in foot-candles, the upper figure
// of the range the result showed ("85 to 205 fc"), the one its class follows,
// converted to lux. So the journal shows a reading as the result did, in the
// unit it was shown in.
double shownLuxFor(double measuredLux, DisplayUnit unit, core::DetectionMode mode);

}  // namespace quillow::spots
