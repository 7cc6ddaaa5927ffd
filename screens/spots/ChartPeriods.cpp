/*
 * Turns buckets of readings into the parallel label, low, mean and high lists of a chart series,
 * adding empty entries where buckets lie more than one period apart.
 */
#include "screens/spots/ChartPeriods.h"

#include <optional>

namespace quillow::spots {

platform::ChartView::Series chartPeriods(const std::vector<ChartBucket>& buckets, std::int64_t periodSeconds,
                                         const std::function<std::string(std::int64_t start)>& label,
                                         const std::function<double(double lux)>& shown) {
    platform::ChartView::Series series;
    // Appends one entry to all four lists, so an index means the same period in each; a null
    // bucket gives a label without values.
    const auto add = [&](std::string name, const ChartBucket* bucket) {
        series.labels.push_back(std::move(name));
        series.lows.push_back(bucket ? std::optional(shown(bucket->minLux)) : std::nullopt);
        series.means.push_back(bucket ? std::optional(shown(bucket->meanLux)) : std::nullopt);
        series.highs.push_back(bucket ? std::optional(shown(bucket->maxLux)) : std::nullopt);
    };
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (i > 0 && periodSeconds > 0) {
            const std::int64_t previous = buckets[i - 1].start;
            // Buckets starting at 0 and 259200 with a period of 86400 give 3 - 1 = 2 empty
            // periods, labelled from 86400 and 172800.
            const std::int64_t empty = (buckets[i].start - previous) / periodSeconds - 1;
            if (empty > kLongestDrawnGap) {
                add({}, nullptr);
            } else {
                for (std::int64_t k = 1; k <= empty; ++k) add(label(previous + k * periodSeconds), nullptr);
            }
        }
        add(label(buckets[i].start), &buckets[i]);
    }
    return series;
}

}  // namespace quillow::spots
