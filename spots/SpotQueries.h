#pragma once

#include <string_view>

// The SQL the journal runs, every value a bound parameter. Kept together so
// that tests can check each query's plan uses its index.
namespace quillow::spots::sql {

#define QUILLOW_SPOT_COLUMNS "id, name, created_at, light_source, light_hours"
#define QUILLOW_READING_COLUMNS                                                                                        \
    "id, spot_id, taken_at, lux, unit, intensity_class, detection_mode, light_source, photo_name, shown_lux, "         \
    "photo_name_bytes, photo_hash"
// A deleted spot keeps its row, marked, until it is purged; its name key is
// replaced by one no name can fold to (names hold no control characters), so
// the name is free for a new spot meanwhile.
#define QUILLOW_LIVE "deleted_at IS NULL"

inline constexpr std::string_view kInsertSpot = "INSERT INTO spots (name, name_key, created_at) VALUES (?1, ?2, ?3)";
inline constexpr std::string_view kSpotById =
    "SELECT " QUILLOW_SPOT_COLUMNS " FROM spots WHERE id = ?1 AND " QUILLOW_LIVE;
inline constexpr std::string_view kAllSpots =
    "SELECT " QUILLOW_SPOT_COLUMNS " FROM spots WHERE " QUILLOW_LIVE " ORDER BY id";
inline constexpr std::string_view kSpotByKey = "SELECT id, name FROM spots WHERE name_key = ?1";
inline constexpr std::string_view kFullSpotByKey =
    "SELECT " QUILLOW_SPOT_COLUMNS " FROM spots WHERE name_key = ?1 AND " QUILLOW_LIVE;
inline constexpr std::string_view kRenameSpot = "UPDATE spots SET name = ?2, name_key = ?3 WHERE id = ?1";
inline constexpr std::string_view kSetSpotLight = "UPDATE spots SET light_source = ?2, light_hours = ?3 WHERE id = ?1";
// One row changes, whatever the spot holds: its readings stay until purged.
inline constexpr std::string_view kMarkSpotDeleted =
    "UPDATE spots SET deleted_at = ?2, name_key = char(1) || id WHERE id = ?1 AND " QUILLOW_LIVE;
inline constexpr std::string_view kUnmarkSpotDeleted =
    "UPDATE spots SET deleted_at = NULL, name = ?2, name_key = ?3 WHERE id = ?1 AND deleted_at IS NOT NULL";
inline constexpr std::string_view kSpotsDeletedBefore =
    "SELECT id FROM spots WHERE deleted_at IS NOT NULL AND deleted_at < ?1";
// Its readings go with it (ON DELETE CASCADE).
inline constexpr std::string_view kPurgeSpot = "DELETE FROM spots WHERE id = ?1 AND deleted_at IS NOT NULL";

// Only into a spot that is not deleted: no row is inserted otherwise.
inline constexpr std::string_view kInsertReading =
    "INSERT INTO readings (spot_id, taken_at, lux, unit, intensity_class, detection_mode, light_source, photo_name, "
    "shown_lux, photo_name_bytes, photo_hash) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11 WHERE EXISTS "
    "(SELECT 1 FROM spots WHERE id = ?1 AND " QUILLOW_LIVE ")";
inline constexpr std::string_view kRestoreReading =
    "INSERT INTO readings (spot_id, taken_at, lux, unit, intensity_class, detection_mode, light_source, photo_name, "
    "shown_lux, photo_name_bytes, photo_hash, id) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12 WHERE "
    "EXISTS (SELECT 1 FROM spots WHERE id = ?1 AND " QUILLOW_LIVE ")";
// The reading of a spot that holds this photo, through readings_by_photo.
inline constexpr std::string_view kReadingOfPhoto = "SELECT id FROM readings WHERE spot_id = ?1 AND photo_hash = ?2";
inline constexpr std::string_view kReadingById = "SELECT " QUILLOW_READING_COLUMNS " FROM readings WHERE id = ?1"
                                                 " AND spot_id IN (SELECT id FROM spots WHERE " QUILLOW_LIVE ")";
inline constexpr std::string_view kDeleteReading = "DELETE FROM readings WHERE id = ?1";

// Per spot, through readings_by_spot (spot_id, id): insertion order.
inline constexpr std::string_view kCountReadings = "SELECT count(*) FROM readings WHERE spot_id = ?1";
// By the time taken, newest first, through readings_by_time (spot_id,
// taken_at, id): a photo taken last week and saved today lists with last
// week's readings. Readings of one second go newest saved first. The latest
// is the first row that can be read.
inline constexpr std::string_view kLatestReadings =
    "SELECT " QUILLOW_READING_COLUMNS " FROM readings WHERE spot_id = ?1 ORDER BY taken_at DESC, id DESC";
// The page after the reading (?2 its time, ?3 its id).
inline constexpr std::string_view kReadingsPage =
    "SELECT " QUILLOW_READING_COLUMNS " FROM readings WHERE spot_id = ?1 AND (taken_at, id) < (?2, ?3)"
    " ORDER BY taken_at DESC, id DESC LIMIT ?4";
// Exports keep the order the readings were saved in.
inline constexpr std::string_view kReadingsInOrder =
    "SELECT " QUILLOW_READING_COLUMNS " FROM readings WHERE spot_id = ?1 ORDER BY id";

// The middle one or two values, stepping through readings_by_shown_lux
// (spot_id, shown_lux) or readings_by_lux (spot_id, lux) alone: LIMIT 1 or 2
// OFFSET (count - 1) / 2.
inline constexpr std::string_view kMedianShownLux =
    "SELECT shown_lux FROM readings WHERE spot_id = ?1 ORDER BY shown_lux LIMIT ?2 OFFSET ?3";
inline constexpr std::string_view kMedianLux =
    "SELECT lux FROM readings WHERE spot_id = ?1 ORDER BY lux LIMIT ?2 OFFSET ?3";
// The lower middle class, through readings_by_class (spot_id, intensity_class).
inline constexpr std::string_view kMedianClass =
    "SELECT intensity_class FROM readings WHERE spot_id = ?1 ORDER BY intensity_class LIMIT 1 OFFSET ?2";

// One chart bucket: the readings taken in [?2, ?3), through readings_by_time
// (spot_id, taken_at, id, shown_lux) alone. A GROUP BY over a bucket number computed
// from the time would sort every reading first; asking bucket by bucket
// reads each index entry once, in order, and sorts nothing.
inline constexpr std::string_view kBucket =
    "SELECT count(*), min(shown_lux), sum(shown_lux), max(shown_lux) FROM readings"
    " WHERE spot_id = ?1 AND taken_at >= ?2 AND taken_at < ?3";
// The first reading time from ?2 on: where the next bucket with readings
// starts, so empty stretches cost one seek.
inline constexpr std::string_view kNextReadingTime =
    "SELECT taken_at FROM readings WHERE spot_id = ?1 AND taken_at >= ?2 ORDER BY taken_at LIMIT 1";

// Local days: the floor of (taken_at + offset) / 86400, written so that it
// also floors below zero.
#define QUILLOW_BUCKET(shift, size)                                                                                    \
    "((taken_at + " shift ") - (((taken_at + " shift ") % " size ") + " size ") % " size ") / " size

// The median shown lux of each local day in [?3, ?4), local time being UTC + ?2.
// Ranks each day's readings by lux and averages the middle one or two.
inline constexpr std::string_view kDayMedians =
    "WITH days AS ("
    " SELECT " QUILLOW_BUCKET(
        "?2", "86400") " AS day, shown_lux AS lux FROM readings"
                       " WHERE spot_id = ?1 AND taken_at >= ?3 AND taken_at < ?4),"
                       " ranked AS ("
                       " SELECT day, lux, row_number() OVER (PARTITION BY day ORDER BY lux) AS position,"
                       " count(*) OVER (PARTITION BY day) AS size FROM days)"
                       " SELECT day, avg(lux) FROM ranked WHERE position IN ((size + 1) / 2, (size + 2) / 2)"
                       " GROUP BY day ORDER BY day";

#undef QUILLOW_BUCKET
#undef QUILLOW_LIVE
#undef QUILLOW_READING_COLUMNS
#undef QUILLOW_SPOT_COLUMNS

}  // namespace quillow::spots::sql
