#pragma once

#include "platform/ui/Controls.h"
#include "spots/SpotRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillow::spots {

// The most periods without readings in a row that a chart draws one by one;
// a longer stretch is drawn as one empty period without a date, so a reading
// from a clock set years back cannot stretch the chart over years.
inline constexpr std::int64_t kLongestDrawnGap = 14;

// A chart's periods from the journal's buckets (the periods with readings,
// oldest first, `periodSeconds` apart or more): every period from the first
// to the last, one without readings left empty rather than drawn at zero.
// `label` names a period by its start; `shown` turns lux into the unit shown.
platform::ChartView::Series chartPeriods(const std::vector<ChartBucket>& buckets, std::int64_t periodSeconds,
                                         const std::function<std::string(std::int64_t start)>& label,
                                         const std::function<double(double lux)>& shown);

}  // namespace quillow::spots
