/*
 * Checks the journal's figures for one spot against plain recomputation in memory. The fixture
 * fills a spot and a neighbour in a fresh journal and keeps the spot's readings in a vector. The
 * tests ask the journal for charts, medians, list rows and the opened view, and compare them with
 * what the brute-force helpers derive from that vector. A test that saves a further reading must
 * add it to its own list of values too, or the two sides drift apart. The last test looks at
 * SQLite's query plans instead of results.
 */
#include "spots/SpotJournal.h"
#include "spots/SpotQueries.h"

#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;
using ::testing::HasSubstr;
using ::testing::Not;

// Straightforward answers, computed from every reading in memory.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); }

// Works on a copy, so sorting leaves the caller's order alone. The list must not be empty, as n /
// 2 - 1 would wrap round for zero. For {5, 1} the middle two are 1 and 5, giving 3.
double bruteMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Takes readings from the second given by from up to, but not including, to. The map keeps its
// keys sorted, so buckets come out oldest first, and a day or week without readings gets no
// bucket.
std::vector<ChartBucket> bruteChart(const std::vector<NewReading>& readings, ChartPeriod period, int offset,
                                    std::int64_t from, std::int64_t to) {
    // Local days since 1970; weeks start on Monday, and 1970-01-01 was a Thursday.
    std::map<std::int64_t, std::vector<double>> groups;
    for (const auto& r : readings) {
        if (r.takenAt < from || r.takenAt >= to) {
            continue;
        }
        // Adding the offset turns UTC seconds into local ones before the division. Rounding down
        // instead of towards zero matters before 1970: local second -1 belongs to day -1, not to
        // day 0.
        const std::int64_t day = floorDiv(r.takenAt + offset, 86400);
        // Day 0 was a Thursday, so its week began on day -3, and adding 3 puts that Monday at the
        // start of week 0. Day 4, the next Monday, gives (4 + 3) / 7 = 1.
        groups[period == ChartPeriod::Day ? day : floorDiv(day + 3, 7)].push_back(r.lux);
    }
    std::vector<ChartBucket> buckets;
    for (const auto& [key, values] : groups) {
        ChartBucket b;
        // Undoes both shifts: week 1 starts on local day 1 * 7 - 3 = 4, and taking off the offset
        // turns that local midnight into UTC.
        b.start = period == ChartPeriod::Day ? key * 86400 - offset : (key * 7 - 3) * 86400 - offset;
        b.count = static_cast<std::int64_t>(values.size());
        b.minLux = *std::min_element(values.begin(), values.end());
        b.maxLux = *std::max_element(values.begin(), values.end());
        double sum = 0;
        for (const double v : values) {
            sum += v;
        }
        b.meanLux = sum / static_cast<double>(values.size());
        buckets.push_back(b);
    }
    return buckets;
}

// A size mismatch ends this helper before the loop could index past the shorter list, but it does
// not end the calling test. Minimum and maximum are picked values, not computed ones, so they must
// match exactly.
void expectSameBuckets(const std::vector<ChartBucket>& actual, const std::vector<ChartBucket>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("bucket " + std::to_string(i));
        EXPECT_EQ(actual[i].start, expected[i].start);
        EXPECT_EQ(actual[i].count, expected[i].count);
        EXPECT_EQ(actual[i].minLux, expected[i].minLux);
        EXPECT_EQ(actual[i].maxLux, expected[i].maxLux);
        // Sums in another order differ in the last bits only.
        EXPECT_NEAR(actual[i].meanLux, expected[i].meanLux, 1e-9 * expected[i].meanLux);
    }
}

// A spot with a few hundred readings over seven weeks, saved out of time
// order, with repeated lux values; and a neighbour whose readings must never
// leak into its numbers.
class SpotStatisticsTest : public ::testing::Test {
protected:
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    SpotId spot = take(journal.createSpot("Fixture", kNow)).id;
    SpotId neighbour = take(journal.createSpot("Neighbour", kNow)).id;
    std::vector<NewReading> saved;

    void SetUp() override {
        // The fixed seed gives the same readings on each run with the same standard library. The
        // count of 301 is odd, which the median test needs for its first check, and the list test
        // expects the same number.
        std::mt19937 random(20261218);
        std::uniform_int_distribution<std::int64_t> when(kNow - 49 * 86400, kNow);
        std::uniform_int_distribution<int> level(0, 400);
        for (int i = 0; i < 301; ++i) {
            // Multiples of 12.5 repeat often and sum exactly.
            saved.push_back(reading(when(random), 12.5 * level(random)));
        }
        take(journal.saveReadings(spot, saved));
        std::vector<NewReading> other;
        for (int i = 0; i < 50; ++i) {
            // Far above the spot's highest possible level, 12.5 * 400 = 5000, so a single leaked
            // reading would stand out in a maximum.
            other.push_back(reading(when(random), 99999));
        }
        take(journal.saveReadings(neighbour, other));
    }

    // The reading taken last (of those taken in one second, the last saved).
    const NewReading& takenLast() const {
        const NewReading* last = &saved.front();
        for (const auto& r : saved) {
            if (r.takenAt >= last->takenAt) last = &r;
        }
        return *last;
    }
};

TEST_F(SpotStatisticsTest, ChartBucketsMatchABruteForceCount) {
    const int offsets[] = {0, 19800, -28800, 50400, -43200, 64800};
    for (const int offset : offsets) {
        for (const ChartPeriod period : {ChartPeriod::Day, ChartPeriod::Week}) {
            SCOPED_TRACE("offset " + std::to_string(offset) + (period == ChartPeriod::Day ? ", days" : ", weeks"));
            const auto all = take(journal.chart(spot, ChartQuery{period, offset, std::nullopt, std::nullopt}));
            expectSameBuckets(all, bruteChart(saved, period, offset, INT64_MIN, INT64_MAX));
            // The two bounds lie 17 days less 1234 seconds apart, so at least one of them cuts
            // through a local day, whatever the offset.
            const std::int64_t from = kNow - 20 * 86400 + 1234;
            const std::int64_t to = kNow - 3 * 86400;
            const auto some = take(journal.chart(spot, ChartQuery{period, offset, from, to}));
            expectSameBuckets(some, bruteChart(saved, period, offset, from, to));
        }
    }
    const auto refused = journal.chart(spot, ChartQuery{ChartPeriod::Day, 18 * 3600 + 1, std::nullopt, std::nullopt});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::InvalidArgument);
}

TEST_F(SpotStatisticsTest, WeeksStartOnLocalMondays) {
    // 2026-12-14 is a Monday. In UTC+10 its local midnight is 14:00 UTC on the 13th.
    const std::int64_t mondayUtc = 1797206400;
    const auto weeks = take(journal.chart(spot, ChartQuery{ChartPeriod::Week, 36000, std::nullopt, std::nullopt}));
    ASSERT_FALSE(weeks.empty());
    for (const auto& week : weeks) {
        // Measures against a calendar date instead of bruteChart's own arithmetic. A start on the
        // 13th at 14:00 UTC plus 36000 is exactly mondayUtc; earlier weeks give negative multiples
        // of seven days, whose remainder is 0 as well.
        EXPECT_EQ((week.start + 36000 - mondayUtc) % (7 * 86400), 0) << week.start;
    }
}

TEST_F(SpotStatisticsTest, TheMedianIsTheMiddleValueOrTheMeanOfTheMiddleTwo) {
    std::vector<double> values;
    for (const auto& r : saved) {
        values.push_back(r.lux);
    }
    EXPECT_EQ(take(journal.overview(spot)).medianLux, bruteMedian(values)) << "odd count";
    // An even count: the mean of the middle two, with a value off the fixture's grid.
    take(journal.saveReading(spot, reading(kNow, 1234.3)));
    values.push_back(1234.3);
    const SpotOverview even = take(journal.overview(spot));
    EXPECT_EQ(even.readingCount, 302);
    EXPECT_EQ(even.medianLux, bruteMedian(values));

    // Small counts, where off-by-one mistakes show.
    const std::vector<double> small = {5, 1, 4, 1, 3};
    const SpotId fresh = take(journal.createSpot("Fresh", kNow)).id;
    // Without readings the answer is absent rather than 0, because 0 lux is a value a reading may
    // have.
    EXPECT_EQ(take(journal.overview(fresh)).medianLux, std::nullopt);
    EXPECT_EQ(take(journal.overview(fresh)).dailyLightIntegral, std::nullopt);
    std::vector<double> sofar;
    for (const double v : small) {
        take(journal.saveReading(fresh, reading(kNow, v)));
        sofar.push_back(v);
        EXPECT_EQ(take(journal.overview(fresh)).medianLux, bruteMedian(sofar)) << sofar.size() << " readings";
    }
}

TEST_F(SpotStatisticsTest, ListRowsCarryTheLastFourteenDailyMedians) {
    for (const int offset : {0, 19800, -28800}) {
        SCOPED_TRACE(offset);
        const auto rows = take(journal.listSpots(kNow, offset));
        ASSERT_EQ(rows.size(), 2u);
        const SpotRow& row = rows[0];
        EXPECT_EQ(row.readingCount, 301);
        EXPECT_EQ(row.latest->lux, takenLast().lux);
        ASSERT_EQ(row.history.size(), 14u);
        const std::int64_t today = floorDiv(kNow + offset, 86400);
        for (std::size_t i = 0; i < 14; ++i) {
            // Slot 0 is the local day 13 days before today and slot 13 is today itself. A day
            // without readings keeps its slot and has no median.
            const std::int64_t day = today - 13 + static_cast<std::int64_t>(i);
            EXPECT_EQ(row.history[i].dayStart, day * 86400 - offset);
            std::vector<double> values;
            for (const auto& r : saved) {
                if (floorDiv(r.takenAt + offset, 86400) == day) {
                    values.push_back(r.lux);
                }
            }
            if (values.empty()) {
                EXPECT_EQ(row.history[i].medianLux, std::nullopt) << "day " << i;
            } else {
                EXPECT_EQ(row.history[i].medianLux, bruteMedian(values)) << "day " << i;
            }
        }
        EXPECT_EQ(rows[1].readingCount, 50);
    }
    EXPECT_EQ(journal.listSpots(kNow, 0, 0).error().code, ErrorCode::InvalidArgument);
}

TEST_F(SpotStatisticsTest, OpeningASpotGathersTheSameAnswers) {
    const OpenedSpot opened = take(journal.openSpot(spot, 3600, 20));
    const SpotOverview overview = take(journal.overview(spot));
    EXPECT_EQ(opened.overview.readingCount, overview.readingCount);
    EXPECT_EQ(opened.overview.medianLux, overview.medianLux);
    // Compared exactly, means included, while expectSameBuckets lets the last bits differ; both
    // calls therefore have to add up the values in the same way.
    EXPECT_EQ(opened.days, take(journal.chart(spot, ChartQuery{ChartPeriod::Day, 3600, {}, {}})));
    EXPECT_EQ(opened.weeks, take(journal.chart(spot, ChartQuery{ChartPeriod::Week, 3600, {}, {}})));
    ASSERT_EQ(opened.firstPage.readings.size(), 20u);
    EXPECT_EQ(opened.firstPage.readings.front().lux, takenLast().lux);
    EXPECT_EQ(opened.firstPage.readings.front().takenAt, takenLast().takenAt) << "newest taken first";
    // The light integral starts from the measured median, not the shown one. This spot has no
    // light hours set, so 12 are used: a measured median of 1000 lux would give 1000 * 0.0185 * 12
    // * 0.0036 = 0.7992.
    EXPECT_DOUBLE_EQ(*overview.dailyLightIntegral, *overview.medianMeasuredLux * 0.0185 * 12 * 0.0036);
}

// The speed of a spot with many readings rests on these plans: each query
// reads its index alone and never scans the table.
TEST_F(SpotStatisticsTest, EveryPerSpotQueryReadsItsIndex) {
    struct Case {
        std::string_view sql;
        const char* index;
        bool sortsNothing = true;  // its order comes from the index
    };
    // Entries that say COVERING INDEX must take all their columns from the index. The others may
    // go on to fetch rows from the table, and kCountReadings may use whichever of the readings
    // indexes SQLite picks.
    const Case cases[] = {
        {sql::kCountReadings, "readings_by_"},
        {sql::kLatestReadings, "readings_by_time"},
        {sql::kReadingsPage, "readings_by_time"},
        {sql::kReadingOfPhoto, "COVERING INDEX readings_by_photo"},
        {sql::kReadingsInOrder, "readings_by_spot"},
        {sql::kMedianLux, "COVERING INDEX readings_by_lux"},
        {sql::kMedianShownLux, "COVERING INDEX readings_by_shown_lux"},
        {sql::kMedianClass, "COVERING INDEX readings_by_class"},
        {sql::kBucket, "COVERING INDEX readings_by_time"},
        {sql::kNextReadingTime, "COVERING INDEX readings_by_time"},
        // Ranks one day's readings by lux: a handful, sorted per day.
        {sql::kDayMedians, "COVERING INDEX readings_by_time", false},
    };
    RawDatabase raw(folder.journalPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto plan = raw.column("EXPLAIN QUERY PLAN " + std::string(c.sql), 3);
        std::string joined;
        for (const auto& step : plan) {
            joined += step + "\n";
        }
        EXPECT_THAT(joined, HasSubstr(c.index));
        // The line end matters: a step that walks an index reads "SCAN readings USING ..." and is
        // let through, while a bare table scan ends right after the table name.
        EXPECT_THAT(joined, Not(HasSubstr("SCAN readings\n")));
        if (c.sortsNothing) {
            EXPECT_THAT(joined, Not(HasSubstr("TEMP B-TREE")));
        }
    }
}

}  // namespace
}  // namespace quillow::spots
