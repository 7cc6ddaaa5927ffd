/*
 * Carries out the journal's operations on spots and readings over one SQLite database. Each public
 * method runs its work inside guarded, which yields the Result. Writes of several steps hold one
 * transaction from the first look-up to the commit, and views made of several queries use one read
 * transaction, so that their counts, medians and pages agree. The helpers above the class methods
 * expect the caller to have opened that transaction. Charts are summed by local day first, and
 * weeks are folded from those days.
 */
#include "spots/SpotJournal.h"

#include "spots/JournalRows.h"
#include "spots/SpotName.h"
#include "spots/SpotQueries.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace quillow::spots {

namespace {

using namespace detail;
using Kind = SqliteTransaction::Kind;

constexpr std::int64_t kSecondsPerDay = 86400;
// 18 * 3600 = 64800 seconds, allowed on either side of UTC.
constexpr int kMaxUtcOffset = 18 * 3600;
constexpr int kMaxPageSize = 1000;
constexpr int kMaxHistoryDays = 366;
// The two extremes stand for "no bound" in charts and for "from the newest" in paging.
constexpr std::int64_t kEverySecondFrom = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kEverySecondTo = std::numeric_limits<std::int64_t>::max();

std::int64_t floorDivide(std::int64_t value, std::int64_t size) {
    const std::int64_t quotient = value / size;
    // C++ division rounds toward zero, which would put the last second of 1969 into day 0. Here -1
    // / 86400 gives 0 with a remainder, so the result is -1. The size must be positive.
    return (value % size != 0 && value < 0) ? quotient - 1 : quotient;
}

void checkUtcOffset(int utcOffsetSeconds) {
    if (utcOffsetSeconds < -kMaxUtcOffset || utcOffsetSeconds > kMaxUtcOffset) {
        refuse(ErrorCode::InvalidArgument,
               "A UTC offset must lie within 18 hours of UTC; got " + std::to_string(utcOffsetSeconds) + " seconds.");
    }
}

void checkHours(std::optional<double> hours) {
    // Phrased as "not inside the range" so that NaN, which fails both comparisons, is refused too.
    // 24 passes and 0 does not.
    if (hours && !(*hours > 0 && *hours <= 24)) {
        refuse(ErrorCode::InvalidArgument,
               "Hours of light must be more than 0 and at most 24; got " + std::to_string(*hours) + ".");
    }
}

std::int64_t countReadings(SqliteConnection& connection, SpotId spot) {
    auto query = connection.prepare(sql::kCountReadings);
    query.bindInteger(1, spot);
    query.step("count a spot's readings");
    return query.integer(0);
}

// The newest reading that can be read; the newer ones that cannot are named.
std::optional<Reading> latestReading(SqliteConnection& connection, SpotId spot, Problems& problems) {
    auto query = connection.prepare(sql::kLatestReadings);
    query.bindInteger(1, spot);
    // Steps past unreadable rows until one converts, so a single odd row does not hide the older
    // readings. If none converts, the spot has no latest reading, though its count may be above
    // zero.
    while (query.step("read a spot's latest reading")) {
        if (auto reading = readingFrom(query, &problems)) {
            return reading;
        }
    }
    return std::nullopt;
}

std::optional<double> medianOf(SqliteConnection& connection, std::string_view sql, SpotId spot, std::int64_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    auto query = connection.prepare(sql);
    // Asks for the middle row, or the middle two when the count is even, and for the rows to pass
    // over first. A count of 5 takes 1 row after 2; a count of 4 takes 2 rows after 1, the second
    // and third. The count must come from the same snapshot, or the middle is misplaced.
    query.bindInteger(1, spot).bindInteger(2, count % 2 == 1 ? 1 : 2).bindInteger(3, (count - 1) / 2);
    double sum = 0;
    int values = 0;
    while (query.step("find a spot's median")) {
        sum += query.real(0);
        ++values;
    }
    if (values == 0) {
        return std::nullopt;
    }
    // Divides by the rows that came back, so one value stands as it is and two are averaged.
    return sum / values;
}

std::optional<core::IntensityClass> medianClass(SqliteConnection& connection, SpotId spot, std::int64_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    auto query = connection.prepare(sql::kMedianClass);
    // Classes are not averaged: an even count takes the lower of the two middle places. With 4
    // readings one row is passed over and the second is taken.
    query.bindInteger(1, spot).bindInteger(2, (count - 1) / 2);
    if (!query.step("find a spot's middle class")) {
        return std::nullopt;
    }
    const std::int64_t cls = query.integer(0);
    // A stored class outside 1 to 4 gives no verdict, which keeps the cast below within the enum's
    // known values.
    if (cls < 1 || cls > 4) {
        return std::nullopt;
    }
    return static_cast<core::IntensityClass>(cls);
}

// A bucket while it is being filled: sums, not means, so that days add up
// to weeks exactly.
struct Accumulated {
    std::int64_t start = 0;
    std::int64_t count = 0;
    double minLux = 0;
    double sumLux = 0;
    double maxLux = 0;

    ChartBucket bucket() const {
        // Divides by the count, so an empty bucket must not get here; daysOf keeps empty days out,
        // and weeks are made from those days.
        return ChartBucket{start, count, minLux, sumLux / static_cast<double>(count), maxLux};
    }
};

std::optional<std::int64_t> nextReadingTime(SqliteConnection& connection, SpotId spot, std::int64_t from) {
    auto query = connection.prepare(sql::kNextReadingTime);
    query.bindInteger(1, spot).bindInteger(2, from);
    if (!query.step("read a spot's chart")) {
        return std::nullopt;
    }
    return query.integer(0);
}

// Every local day in [from, to) with readings, oldest first: one aggregate
// per day with readings and one seek to the next reading.
std::vector<Accumulated> daysOf(SqliteConnection& connection, SpotId spot, int offset, std::int64_t from,
                                std::int64_t to) {
    std::vector<Accumulated> days;
    std::optional<std::int64_t> next = nextReadingTime(connection, spot, from);
    while (next && *next < to) {
        Accumulated day;
        // Shifts to local time, rounds down to midnight and shifts back to UTC. With an offset of
        // 3600, a reading at 84000 gives 87600, which is day 1, so the day starts at 86400 - 3600
        // = 82800.
        day.start = floorDivide(*next + offset, kSecondsPerDay) * kSecondsPerDay - offset;
        const std::int64_t end = day.start + kSecondsPerDay;
        auto query = connection.prepare(sql::kBucket);
        // The first and last day are clipped to the requested range, but keep their full day's
        // start. With offset 0 and from at 90000, the bucket still starts at 86400 while its sums
        // begin at 90000.
        query.bindInteger(1, spot).bindInteger(2, std::max(day.start, from)).bindInteger(3, std::min(end, to));
        query.step("read a spot's chart");
        day.count = query.integer(0);
        day.minLux = query.real(1);
        day.sumLux = query.real(2);
        day.maxLux = query.real(3);
        if (day.count > 0) {
            days.push_back(day);
        }
        // Seeking from the end of this day, not from the reading just found, moves the loop on by
        // at least a day and jumps over gaps.
        next = nextReadingTime(connection, spot, end);
    }
    return days;
}

// Weeks run from local Monday; 1970-01-01 was a Thursday.
std::vector<Accumulated> weeksOf(const std::vector<Accumulated>& days, int offset) {
    std::vector<Accumulated> weeks;
    for (const Accumulated& day : days) {
        const std::int64_t dayIndex = floorDivide(day.start + offset, kSecondsPerDay);
        // Day 0 is a Thursday, so its Monday is day -3; adding 3 before the division lines weeks
        // up with Mondays. Days 0 to 3 give week 0, which starts at day -3, and day 4 gives 7 / 7
        // = 1, which starts at day 4.
        const std::int64_t start = (floorDivide(dayIndex + 3, 7) * 7 - 3) * kSecondsPerDay - offset;
        // Compares with the last week alone, which is enough because the days arrive oldest first.
        // Unsorted days would split a week into several buckets.
        if (weeks.empty() || weeks.back().start != start) {
            // Count and sum start at zero because this day is added just below; the minimum and
            // maximum start from the day itself, as a zero minimum would never be replaced by a
            // brighter one.
            weeks.push_back(Accumulated{start, 0, day.minLux, 0, day.maxLux});
        }
        Accumulated& week = weeks.back();
        week.count += day.count;
        week.sumLux += day.sumLux;
        week.minLux = std::min(week.minLux, day.minLux);
        week.maxLux = std::max(week.maxLux, day.maxLux);
    }
    return weeks;
}

std::vector<ChartBucket> bucketsOf(const std::vector<Accumulated>& accumulated) {
    std::vector<ChartBucket> buckets;
    buckets.reserve(accumulated.size());
    for (const Accumulated& each : accumulated) {
        buckets.push_back(each.bucket());
    }
    return buckets;
}

std::vector<ChartBucket> chartOf(SqliteConnection& connection, SpotId spot, const ChartQuery& request) {
    // Checked before the offset enters the day arithmetic.
    checkUtcOffset(request.utcOffsetSeconds);
    const auto days = daysOf(connection, spot, request.utcOffsetSeconds, request.from.value_or(kEverySecondFrom),
                             request.to.value_or(kEverySecondTo));
    // Weeks are folded from days already clipped to the range, so a range that begins midweek
    // yields a first week whose start lies before it.
    return bucketsOf(request.period == ChartPeriod::Week ? weeksOf(days, request.utcOffsetSeconds) : days);
}

std::vector<DayMedian> dayMedians(SqliteConnection& connection, SpotId spot, std::int64_t now, int utcOffset,
                                  int days) {
    const std::int64_t today = floorDivide(now + utcOffset, kSecondsPerDay);
    // The span includes today: with today as day 100 and 7 days asked for, it runs from day 94 to
    // day 100.
    const std::int64_t firstDay = today - days + 1;
    std::vector<DayMedian> history(static_cast<std::size_t>(days));
    for (int i = 0; i < days; ++i) {
        // Every day gets its entry up front, so days without readings stay in the history, in
        // order, with the default median.
        history[static_cast<std::size_t>(i)].dayStart = (firstDay + i) * kSecondsPerDay - utcOffset;
    }
    auto query = connection.prepare(sql::kDayMedians);
    query.bindInteger(1, spot)
        .bindInteger(2, utcOffset)
        .bindInteger(3, firstDay * kSecondsPerDay - utcOffset)
        .bindInteger(4, (today + 1) * kSecondsPerDay - utcOffset);
    while (query.step("read a spot's daily medians")) {
        const std::int64_t index = query.integer(0) - firstDay;
        // The row's day number becomes an index into the vector, so a day outside the span must be
        // dropped before it is used.
        if (index >= 0 && index < days) {
            history[static_cast<std::size_t>(index)].medianLux = query.real(1);
        }
    }
    return history;
}

SpotOverview overviewOf(SqliteConnection& connection, SpotId id) {
    SpotOverview overview;
    // Comes first, so an unknown id is refused before any figures are gathered.
    overview.spot = requireSpot(connection, id);
    overview.readingCount = countReadings(connection, id);
    overview.latest = latestReading(connection, id, overview.problems);
    overview.medianLux = medianOf(connection, sql::kMedianShownLux, id, overview.readingCount);
    overview.medianMeasuredLux = medianOf(connection, sql::kMedianLux, id, overview.readingCount);
    overview.light =
        overview.spot.lightSource.value_or(overview.latest ? overview.latest->light : LightSourceKind::Daylight);
    overview.hours = overview.spot.lightHours.value_or(lightSourceInfo(overview.light).defaultHours);
    // The light integral comes from the measured median, not the shown one, and stays empty when
    // there are no readings.
    if (overview.medianMeasuredLux) {
        overview.dailyLightIntegral =
            dailyLightIntegralFromLux(*overview.medianMeasuredLux, overview.light, overview.hours);
    }
    // The readings' classes are the measurement screen's verdicts: the spot's
    // is theirs, not one from a second scale.
    overview.lightNeed = medianClass(connection, id, overview.readingCount);
    return overview;
}

ReadingPage pageOf(SqliteConnection& connection, SpotId spot, std::optional<ReadingCursor> before, int limit) {
    if (limit < 1 || limit > kMaxPageSize) {
        refuse(ErrorCode::InvalidArgument,
               "A page holds 1 to " + std::to_string(kMaxPageSize) + " readings; got " + std::to_string(limit) + ".");
    }
    auto query = connection.prepare(sql::kReadingsPage);
    // One more than asked tells whether another page follows.
    const ReadingCursor from = before.value_or(ReadingCursor{kEverySecondTo, kEverySecondTo});
    // Paging goes by time and id together, so readings taken in the same second keep a definite
    // order across pages.
    query.bindInteger(1, spot).bindInteger(2, from.takenAt).bindInteger(3, from.id).bindInteger(4, limit + 1);
    ReadingPage page;
    int rows = 0;
    ReadingCursor lastRow;
    while (query.step("read a spot's readings")) {
        // Reaching this row proves that more follow, but the cursor names the row before it. With
        // a limit of 2 and 3 rows, the third row is not returned and nextBefore points at the
        // second, so the next page begins with the third.
        if (rows == limit) {
            page.nextBefore = lastRow;
            break;
        }
        ++rows;
        // Noted before the row is converted: unreadable rows use up the limit and the cursor moves
        // past them. A page can therefore hold fewer readings than asked, or none, and still have
        // a next page.
        lastRow = ReadingCursor{query.integer(2), query.integer(0)};
        if (auto reading = readingFrom(query, &page.problems)) {
            page.readings.push_back(std::move(*reading));
        }
    }
    return page;
}

void visitReadings(SqliteConnection& connection, SpotId spot, const std::function<void(const Reading&)>& visit,
                   Problems* problems) {
    auto query = connection.prepare(sql::kReadingsInOrder);
    query.bindInteger(1, spot);
    while (query.step("read a spot's readings")) {
        if (auto reading = readingFrom(query, problems)) {
            // Called while the query is still open, one reading at a time, so a long history is
            // not gathered in memory.
            visit(*reading);
        }
    }
}

}  // namespace

Result<SpotJournal> SpotJournal::open(std::filesystem::path file, platform::Log& log, SpotsDatabaseOptions options) {
    auto database = SpotsDatabase::open(std::move(file), log, options);
    if (!database) {
        return database.error();
    }
    return SpotJournal(std::move(database).value());
}

SpotJournal::SpotJournal(SpotsDatabase database) : database_(std::move(database)) {}
SpotJournal::SpotJournal(SpotJournal&&) noexcept = default;
SpotJournal& SpotJournal::operator=(SpotJournal&&) noexcept = default;
SpotJournal::~SpotJournal() = default;

Result<Spot> SpotJournal::createSpot(std::string_view name, std::int64_t now) {
    return guarded([&] {
        // The name is checked before the transaction, so a bad one is refused without taking the
        // lock.
        const SpotNameCheck checked = checkedName(name);
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "create the spot");
        // Inside the transaction, so that the name is still free when the insert runs.
        ensureNameFree(connection, checked, std::nullopt);
        Spot spot = insertSpot(connection, checked, now);
        transaction.commit();
        return spot;
    });
}

Result<std::optional<Spot>> SpotJournal::spotNamed(std::string_view name) {
    return guarded([&]() -> std::optional<Spot> {
        const SpotNameCheck checked = checkSpotName(name);
        // No spot can bear a name that fails the check, so the answer is "none" rather than an
        // error.
        if (!checked.ok()) {
            return std::nullopt;
        }
        return liveSpotByKey(database_.connection(), checked.key);
    });
}

Result<Spot> SpotJournal::spotNamedOrCreated(std::string_view name, std::int64_t now) {
    return guarded([&] {
        const SpotNameCheck checked = checkedName(name);
        auto& connection = database_.connection();
        // The write lock from the start: no other copy can make the spot
        // between the look-up and the insert.
        SqliteTransaction transaction(connection, "save to the spot");
        if (auto found = liveSpotByKey(connection, checked.key)) {
            // Nothing was written on this path; the commit just ends the transaction.
            transaction.commit();
            return std::move(*found);
        }
        Spot spot = insertSpot(connection, checked, now);
        transaction.commit();
        return spot;
    });
}

Result<Spot> SpotJournal::spot(SpotId id) {
    return guarded([&] { return requireSpot(database_.connection(), id); });
}

Result<std::vector<Spot>> SpotJournal::spots() {
    return guarded([&] {
        auto query = database_.connection().prepare(sql::kAllSpots);
        std::vector<Spot> all;
        while (query.step("read the spots")) {
            // No problem list is passed, so a light source that is not known reads as unset
            // without a notice; listSpots reports it.
            all.push_back(spotFrom(query));
        }
        return all;
    });
}

Result<Spot> SpotJournal::renameSpot(SpotId id, std::string_view name) {
    return guarded([&] {
        const SpotNameCheck checked = checkedName(name);
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "rename the spot");
        Spot spot = requireSpot(connection, id);
        // The spot's own id is passed so that its present name does not count as taken. Names
        // compare without case, so "basil" can become "Basil".
        ensureNameFree(connection, checked, id);
        auto update = connection.prepare(sql::kRenameSpot);
        update.bindInteger(1, id).bindText(2, checked.name).bindText(3, checked.key);
        update.run("rename the spot");
        transaction.commit();
        // The record read earlier is brought up to date by hand, after the commit, instead of
        // being read again.
        spot.name = checked.name;
        return spot;
    });
}

Result<Spot> SpotJournal::setSpotLight(SpotId id, std::optional<LightSourceKind> light, std::optional<double> hours) {
    return guarded([&] {
        checkHours(hours);
        // An enum can hold a number outside its named values. The entry looked up must be for the
        // same kind, otherwise the value is refused before a key is stored for it.
        if (light && lightSourceInfo(*light).kind != *light) {
            refuse(ErrorCode::InvalidArgument, "That light source is not one Quillow knows.");
        }
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "set the spot's light");
        Spot spot = requireSpot(connection, id);
        auto update = connection.prepare(sql::kSetSpotLight);
        // Light and hours are set together: leaving either out clears it rather than keeping the
        // old value.
        update.bindInteger(1, id).bindOptionalReal(3, hours);
        if (light) {
            update.bindText(2, lightSourceKey(*light));
        } else {
            update.bindNull(2);
        }
        update.run("set the spot's light");
        transaction.commit();
        spot.lightSource = light;
        spot.lightHours = hours;
        return spot;
    });
}

Result<DeletedSpot> SpotJournal::deleteSpot(SpotId id, std::int64_t now) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "delete the spot");
        DeletedSpot deleted;
        deleted.spot = requireSpot(connection, id);
        deleted.deletedAt = now;
        // The spot is marked, not removed, which is what lets restoreSpot bring it back until
        // purgeDeletedSpots takes it away.
        auto mark = connection.prepare(sql::kMarkSpotDeleted);
        mark.bindInteger(1, id).bindInteger(2, now);
        mark.run("delete the spot");
        transaction.commit();
        return deleted;
    });
}

Result<Spot> SpotJournal::restoreSpot(const DeletedSpot& deleted, std::optional<std::string_view> newName) {
    return guarded([&] {
        // A new name helps when another spot has taken the old one since the deletion. The old
        // name goes through the same check.
        const SpotNameCheck checked = checkedName(newName.value_or(deleted.spot.name));
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "restore the spot");
        // A spot that can be found here is not marked as deleted, so there is nothing to restore.
        if (findSpot(connection, deleted.spot.id)) {
            refuse(ErrorCode::InvalidArgument, "The spot " + inQuotes(deleted.spot.name) + " is back already.");
        }
        ensureNameFree(connection, checked, std::nullopt);
        auto unmark = connection.prepare(sql::kUnmarkSpotDeleted);
        unmark.bindInteger(1, deleted.spot.id).bindText(2, checked.name).bindText(3, checked.key);
        unmark.run("restore the spot");
        // No row changed means that the marked spot is gone. The count belongs to the latest
        // write, so nothing else may be written between the update and this test.
        if (connection.changes() == 0) {
            refuse(ErrorCode::NotFound,
                   "The spot " + inQuotes(deleted.spot.name) + " was deleted for good and cannot be brought back.");
        }
        // Read back rather than copied from the caller's record, as the row holds the current
        // values and perhaps a new name.
        Spot spot = requireSpot(connection, deleted.spot.id);
        transaction.commit();
        return spot;
    });
}

Result<std::int64_t> SpotJournal::purgeDeletedSpots(std::int64_t deletedBefore) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "remove deleted spots");
        std::vector<SpotId> marked;
        auto query = connection.prepare(sql::kSpotsDeletedBefore);
        query.bindInteger(1, deletedBefore);
        while (query.step("find deleted spots")) {
            // The ids are gathered first, so that no spot is removed while the query is still
            // walking over them.
            marked.push_back(query.integer(0));
        }
        for (const SpotId id : marked) {
            auto purge = connection.prepare(sql::kPurgeSpot);
            purge.bindInteger(1, id);
            purge.run("remove a deleted spot");
        }
        transaction.commit();
        return static_cast<std::int64_t>(marked.size());
    });
}

Result<std::int64_t> SpotJournal::readingCount(SpotId spot) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "count a spot's readings", Kind::Read);
        // Tells an unknown spot, which is refused, from a spot with no readings, which counts 0.
        requireSpot(connection, spot);
        const std::int64_t count = countReadings(connection, spot);
        snapshot.commit();
        return count;
    });
}

Result<std::vector<SpotRow>> SpotJournal::listSpots(std::int64_t now, int utcOffsetSeconds, int days) {
    return guarded([&] {
        checkUtcOffset(utcOffsetSeconds);
        if (days < 1 || days > kMaxHistoryDays) {
            refuse(ErrorCode::InvalidArgument, "A history covers 1 to " + std::to_string(kMaxHistoryDays) +
                                                   " days; got " + std::to_string(days) + ".");
        }
        auto& connection = database_.connection();
        // One snapshot: a save by another copy meanwhile shows whole or not at all.
        SqliteTransaction snapshot(connection, "list the spots", Kind::Read);
        std::vector<SpotRow> rows;
        auto query = connection.prepare(sql::kAllSpots);
        while (query.step("read the spots")) {
            SpotRow row;
            // Problems are kept per row, so a notice stays with the spot it concerns.
            // latestReading adds to the same list.
            row.spot = spotFrom(query, &row.problems);
            row.readingCount = countReadings(connection, row.spot.id);
            row.latest = latestReading(connection, row.spot.id, row.problems);
            row.history = dayMedians(connection, row.spot.id, now, utcOffsetSeconds, days);
            rows.push_back(std::move(row));
        }
        snapshot.commit();
        return rows;
    });
}

Result<Reading> SpotJournal::saveReading(SpotId spot, const NewReading& reading) {
    return guarded([&] {
        // One statement, so one implicit transaction: no BEGIN/COMMIT round trips.
        const ReadingId id = insertReading(database_.connection(), spot, reading);
        // Put together from the input and the new id, without reading the row back.
        return Reading{reading, id, spot};
    });
}

Result<std::vector<ReadingId>> SpotJournal::saveReadings(SpotId spot, std::span<const NewReading> readings) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "save the readings");
        std::vector<ReadingId> ids;
        ids.reserve(readings.size());
        for (const NewReading& reading : readings) {
            // The ids keep the order of the input. If an insert is refused, the commit is not
            // reached, so the batch is saved whole or not at all.
            ids.push_back(insertReading(connection, spot, reading));
        }
        transaction.commit();
        return ids;
    });
}

Result<Reading> SpotJournal::deleteReading(ReadingId id) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "delete the reading");
        // Read before the delete, because the returned record is what restoreReading needs to undo
        // it.
        auto query = connection.prepare(sql::kReadingById);
        query.bindInteger(1, id);
        if (!query.step("read the reading")) {
            refuse(ErrorCode::NotFound, "There is no reading " + std::to_string(id) + "; it may have been deleted.");
        }
        std::string problem;
        auto read = readingFrom(query, problem);
        // A reading that cannot be converted could not be handed back for an undo, so it is
        // refused and stays in the journal.
        if (!read) {
            refuse(ErrorCode::Storage, problem);
        }
        Reading reading = std::move(*read);
        auto remove = connection.prepare(sql::kDeleteReading);
        remove.bindInteger(1, id);
        remove.run("delete the reading");
        transaction.commit();
        return reading;
    });
}

Result<Reading> SpotJournal::restoreReading(const Reading& reading) {
    return guarded([&] {
        // Passes the former id along, so the reading comes back under the id that callers may
        // still hold.
        insertReading(database_.connection(), reading.spot, reading, reading.id);
        return reading;
    });
}

Result<ReadingPage> SpotJournal::readings(SpotId spot, std::optional<ReadingCursor> before, int limit) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "read a spot's readings", Kind::Read);
        requireSpot(connection, spot);
        ReadingPage page = pageOf(connection, spot, before, limit);
        snapshot.commit();
        return page;
    });
}

Result<void> SpotJournal::forEachReading(SpotId spot, const std::function<void(const Reading&)>& visit,
                                         std::vector<std::string>* problems) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "read a spot's readings", Kind::Read);
        requireSpot(connection, spot);
        // The visitor runs inside the read transaction, so it sees one state of the journal
        // throughout, and the snapshot stays open for as long as its calls take.
        visitReadings(connection, spot, visit, problems);
        snapshot.commit();
    });
}

Result<SpotOverview> SpotJournal::overview(SpotId spot) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "read the spot", Kind::Read);
        SpotOverview overview = overviewOf(connection, spot);
        snapshot.commit();
        return overview;
    });
}

Result<std::vector<ChartBucket>> SpotJournal::chart(SpotId spot, const ChartQuery& query) {
    return guarded([&] {
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "read the spot's chart", Kind::Read);
        // Without this, an unknown id would look like a spot with an empty chart.
        requireSpot(connection, spot);
        std::vector<ChartBucket> buckets = chartOf(connection, spot, query);
        snapshot.commit();
        return buckets;
    });
}

Result<OpenedSpot> SpotJournal::openSpot(SpotId spot, int utcOffsetSeconds, int pageSize) {
    return guarded([&] {
        checkUtcOffset(utcOffsetSeconds);
        auto& connection = database_.connection();
        SqliteTransaction snapshot(connection, "open the spot", Kind::Read);
        OpenedSpot opened;
        opened.overview = overviewOf(connection, spot);
        // The whole history is read once by day, and both charts come from that list, so their
        // totals agree.
        const auto days = daysOf(connection, spot, utcOffsetSeconds, kEverySecondFrom, kEverySecondTo);
        opened.days = bucketsOf(days);
        opened.weeks = bucketsOf(weeksOf(days, utcOffsetSeconds));
        // No cursor means the newest page. A page size outside the limits refuses the whole call,
        // not just the page.
        opened.firstPage = pageOf(connection, spot, std::nullopt, pageSize);
        snapshot.commit();
        return opened;
    });
}

}  // namespace quillow::spots
