#pragma once

#include "core/DetectionMode.h"
#include "core/IntensityClass.h"
#include "spots/LightSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::spots {

// The values the journal takes and gives. Times are UTC seconds since 1970;
// ids grow with every insert and are never reused, so they give the order
// readings were saved in, whatever the clock said.

using SpotId = std::int64_t;
using ReadingId = std::int64_t;

// The unit the reading was shown in. The journal always stores lux.
enum class DisplayUnit { Lux, FootCandles };

// A reading to save.
struct NewReading {
    std::int64_t takenAt = 0;  // UTC seconds, 0 (1970) to the end of year 9999
    // As measured (capped, after the colour correction and the calibration):
    // what PPFD and the daily light are estimated from. Finite, not negative.
    double lux = 0;
    // The figure the result showed, in lux (see shownLuxFor): what the
    // journal lists, charts and exports. Finite, not negative.
    double shownLux = 0;
    DisplayUnit unit = DisplayUnit::Lux;
    // The class the result showed.
    core::IntensityClass intensityClass = core::IntensityClass::VeryLow;
    core::DetectionMode mode = core::DetectionMode::Leaf;
    LightSourceKind light = LightSourceKind::Daylight;  // the colour analysis's finding
    // The photo's file name for a reading taken from a photo; nothing for
    // the camera. Its bytes as the file system gave them, UTF-8 or not:
    // shown through photoNameText and visiblePhotoName (PhotoName.h).
    std::optional<std::string> photoName;
    // The photo's content, SHA-256 in hexadecimal (stored in lowercase):
    // a spot keeps one photo once. Nothing for the camera, and for a photo
    // opened on the measurement screen.
    std::optional<std::string> photoHash;

    bool operator==(const NewReading&) const = default;
};

// A saved reading.
struct Reading : NewReading {
    ReadingId id = 0;
    SpotId spot = 0;

    bool operator==(const Reading&) const = default;
};

struct Spot {
    SpotId id = 0;
    std::string name;
    std::int64_t createdAt = 0;
    // The user's own setting for the spot, overriding what readings found;
    // nothing means "as measured".
    std::optional<LightSourceKind> lightSource;
    // Hours of light a day; nothing means the light source's usual hours.
    std::optional<double> lightHours;

    bool operator==(const Spot&) const = default;
};

// One local day of a list row's little history.
struct DayMedian {
    std::int64_t dayStart = 0;        // UTC seconds of the local midnight
    std::optional<double> medianLux;  // nothing on a day without readings
};

// One row of the spots list.
struct SpotRow {
    Spot spot;
    std::int64_t readingCount = 0;
    std::optional<Reading> latest;  // the one taken last
    // The last days up to today, oldest first, one entry per day.
    std::vector<DayMedian> history;
    // Rows holding values this version does not know, each named in a
    // sentence; they were left out.
    std::vector<std::string> problems;
};

// What a spot's page heads with.
struct SpotOverview {
    Spot spot;
    std::int64_t readingCount = 0;
    std::optional<Reading> latest;
    // Of every reading's shown figure: the middle one, or the mean of the
    // middle two.
    std::optional<double> medianLux;
    // The same of the measured lux: what PPFD and daily light come from.
    std::optional<double> medianMeasuredLux;
    // The spot's own setting, else the latest reading's, else daylight.
    LightSourceKind light = LightSourceKind::Daylight;
    // The spot's own setting, else the light source's usual hours.
    double hours = 0;
    // An estimate from the median measured lux over `hours` of `light`;
    // nothing without readings.
    std::optional<double> dailyLightIntegral;
    // The verdict, on the measurement screen's scale: the middle class of
    // the readings as they were shown (the lower of the middle two).
    std::optional<core::IntensityClass> lightNeed;
    // Rows holding values this version does not know (see SpotRow).
    std::vector<std::string> problems;
};

enum class ChartPeriod { Day, Week };

// Readings of one local day, or one local week from Monday, aggregated over
// their shown figures.
struct ChartBucket {
    std::int64_t start = 0;  // UTC seconds of the local midnight it starts at
    std::int64_t count = 0;
    double minLux = 0;
    double meanLux = 0;
    double maxLux = 0;

    bool operator==(const ChartBucket&) const = default;
};

struct ChartQuery {
    ChartPeriod period = ChartPeriod::Day;
    // The local time's offset from UTC, seconds east (+3600 for UTC+1), at
    // most 18 hours either way. One offset for the whole chart: readings
    // within an hour of a daylight-saving change may fall a day off.
    int utcOffsetSeconds = 0;
    // Only readings taken in [from, to), when given (UTC seconds).
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
};

// Where a page of readings ended: its last reading's time and id.
struct ReadingCursor {
    std::int64_t takenAt = 0;
    ReadingId id = 0;

    bool operator==(const ReadingCursor&) const = default;
};

// A page of a spot's readings, newest taken first.
struct ReadingPage {
    std::vector<Reading> readings;
    // Pass as `before` for the next page; nothing after the last.
    std::optional<ReadingCursor> nextBefore;
    // Rows left out for holding values this version does not know.
    std::vector<std::string> problems;
};

// What a spot's page shows when it opens.
struct OpenedSpot {
    SpotOverview overview;
    std::vector<ChartBucket> days;
    std::vector<ChartBucket> weeks;
    ReadingPage firstPage;
};

// A deleted spot: its row and readings stay in the journal, marked, so
// restoreSpot brings it back whole whatever its size, until the mark is
// purged (purgeDeletedSpots).
struct DeletedSpot {
    Spot spot;
    std::int64_t deletedAt = 0;
};

// The stored forms. Never renamed: they are in every user's file.
std::string_view unitKey(DisplayUnit unit);  // "lux", "fc"
std::optional<DisplayUnit> unitFromKey(std::string_view key);
std::string_view detectionModeKey(core::DetectionMode mode);  // "leaf", "window", "paper"
std::optional<core::DetectionMode> detectionModeFromKey(std::string_view key);

}  // namespace quillow::spots
