#pragma once

#include "spots/SqliteConnection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillow::spots {

// The journal's tables, versioned by `PRAGMA user_version`. Version 0 is an
// empty file. Each step from version n to n + 1 runs in one transaction with
// its version bump, so a kill halfway leaves version n, and the next start
// runs the step again. Steps are never edited once shipped: a change is a new
// step.
//
//   1  spots (name, case-folded name key, creation time) and readings (time,
//      lux, unit, class, mode, light source, photo), indexed per spot by
//      insertion order, by lux (median) and by time (charts).
//   2  spots.light_source and spots.light_hours: the user's own light source
//      and hours of light for a spot, null meaning "as measured" and "the
//      source's usual hours".
//   3  readings.shown_lux: the figure the result showed, in lux (the measured
//      `lux` stays for PPFD and daily light), filled in for older readings
//      from their measured lux, unit and mode; the time index covers it for
//      the charts, with indexes for its median and the median class.
//      spots.deleted_at: a deleted spot stays, marked, until it is purged,
//      so that deleting and undoing cost the same for any spot.
//   4  where a reading from a photo came from: readings.photo_hash (the
//      photo's content, SHA-256 in lowercase hex; one photo at most once per
//      spot, by a unique index) and readings.photo_name_bytes (the file
//      name's exact bytes when they are not UTF-8; photo_name then holds its
//      text form). The time index orders by time and then id, so a spot's
//      readings list in the order they were taken.
inline constexpr int kSchemaVersion = 4;

// The SQL that creates version 1 from an empty file: kept here, as shipped,
// so that tests can write a version-1 file the way the first release did.
std::string_view schemaVersion1Sql();

// What migrate() found.
enum class SchemaState {
    Ready,    // at kSchemaVersion now
    Foreign,  // version 0 with tables of someone else's: not a journal
};

// Brings the file to kSchemaVersion. Throws detail::Failure: TooNew for a
// version above ours and UnknownFormat for one below 0 (the file is left as
// it is), Busy when another copy holds the write lock past the busy timeout.
SchemaState migrate(SqliteConnection& connection);

// The file's user_version, whatever it holds (a flipped bit makes any number).
std::int64_t schemaVersionOf(SqliteConnection& connection);
// Throws TooNew or UnknownFormat for a version outside 0..kSchemaVersion.
void refuseUnknownVersion(const SqliteConnection& connection, std::int64_t version);
// Whether the tables of a file at `version` (1..kSchemaVersion) have the
// journal's columns: empty when they do, else what is missing. A file of
// another program can carry any user_version.
std::string missingJournalColumns(SqliteConnection& connection, std::int64_t version);
// Whether the file holds any table or index at all.
bool hasTables(SqliteConnection& connection);

}  // namespace quillow::spots
