/*
 * Creates the journal's tables and brings older files to the current format, one step per version,
 * with the reached version kept in SQLite's user_version. The opening code reads that number,
 * refuses one outside the known range and checks tables and columns before it calls migrate, which
 * repeats the version and foreign-table checks inside each step's transaction. The steps describe
 * formats already on users' disks, so a new format is appended as a new step, together with its
 * columns and a higher kSchemaVersion.
 */
#include "spots/SpotsSchema.h"

#include "spots/ShownLux.h"

#include <sqlite3.h>

#include <string>

namespace quillow::spots {

namespace {

// STRICT tables: a lux value is always a REAL and a time always an INTEGER,
// whatever a future bug binds.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE spots (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL
) STRICT;
CREATE TABLE readings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spot_id INTEGER NOT NULL REFERENCES spots(id) ON DELETE CASCADE,
    taken_at INTEGER NOT NULL,
    lux REAL NOT NULL CHECK (lux >= 0),
    unit TEXT NOT NULL CHECK (unit IN ('lux', 'fc')),
    intensity_class INTEGER NOT NULL CHECK (intensity_class BETWEEN 1 AND 4),
    detection_mode TEXT NOT NULL CHECK (detection_mode IN ('leaf', 'window', 'paper')),
    light_source TEXT NOT NULL,
    photo_name TEXT
) STRICT;
CREATE INDEX readings_by_spot ON readings(spot_id, id);
CREATE INDEX readings_by_lux ON readings(spot_id, lux);
CREATE INDEX readings_by_time ON readings(spot_id, taken_at, lux);
)sql";

// Both columns may be NULL, so existing spots start without a setting of their own. The check
// accepts 24 hours but rejects 0 and 24.5.
constexpr std::string_view kVersion2 = R"sql(
ALTER TABLE spots ADD COLUMN light_source TEXT;
ALTER TABLE spots ADD COLUMN light_hours REAL CHECK (light_hours IS NULL OR (light_hours > 0 AND light_hours <= 24));
)sql";

// quillow_shown_lux() is the display rule itself (shownLuxFor), registered on
// the connection for this step only.
constexpr std::string_view kVersion3 = R"sql(
ALTER TABLE readings ADD COLUMN shown_lux REAL NOT NULL DEFAULT 0 CHECK (shown_lux >= 0);
UPDATE readings SET shown_lux = quillow_shown_lux(lux, unit, detection_mode);
DROP INDEX readings_by_time;
CREATE INDEX readings_by_time ON readings(spot_id, taken_at, shown_lux);
CREATE INDEX readings_by_shown_lux ON readings(spot_id, shown_lux);
CREATE INDEX readings_by_class ON readings(spot_id, intensity_class);
ALTER TABLE spots ADD COLUMN deleted_at INTEGER;
)sql";

// The hash is checked here too: two spellings of one hash would let one
// photo into a spot twice.
constexpr std::string_view kVersion4 = R"sql(
ALTER TABLE readings ADD COLUMN photo_name_bytes BLOB;
ALTER TABLE readings ADD COLUMN photo_hash TEXT
    CHECK (photo_hash IS NULL OR (length(photo_hash) = 64 AND photo_hash NOT GLOB '*[^0-9a-f]*'));
CREATE UNIQUE INDEX readings_by_photo ON readings(spot_id, photo_hash) WHERE photo_hash IS NOT NULL;
DROP INDEX readings_by_time;
CREATE INDEX readings_by_time ON readings(spot_id, taken_at, id, shown_lux);
)sql";

// Index n: the step from version n to n + 1.
constexpr std::string_view kSteps[] = {kVersion1, kVersion2, kVersion3, kVersion4};
// migrate uses the file's version as an index into kSteps, so a missing step would read past the
// array. This stops the build instead.
static_assert(std::size(kSteps) == kSchemaVersion, "one step per version");

// The columns each version's tables have, for telling a journal from another
// program's file that happens to carry the same user_version.
struct Columns {
    // The first version whose tables have the column. Older files are not asked for it.
    int since;
    std::string_view table;
    std::string_view column;
};
// An entry holds for its version and all later ones, which works because the steps add columns and
// drop only indexes.
constexpr Columns kColumns[] = {
    {1, "spots", "id"},
    {1, "spots", "name"},
    {1, "spots", "name_key"},
    {1, "spots", "created_at"},
    {1, "readings", "id"},
    {1, "readings", "spot_id"},
    {1, "readings", "taken_at"},
    {1, "readings", "lux"},
    {1, "readings", "unit"},
    {1, "readings", "intensity_class"},
    {1, "readings", "detection_mode"},
    {1, "readings", "light_source"},
    {1, "readings", "photo_name"},
    {2, "spots", "light_source"},
    {2, "spots", "light_hours"},
    {3, "readings", "shown_lux"},
    {3, "spots", "deleted_at"},
    {4, "readings", "photo_name_bytes"},
    {4, "readings", "photo_hash"},
};

constexpr std::string_view kMigrating = "update the spots journal to this version's format";

// SQLite calls this for each row of the version 3 update, with lux, unit and detection mode in
// that order. An unknown key becomes an SQL error, so the UPDATE fails rather than storing a
// guessed figure.
void shownLuxFunction(sqlite3_context* context, int, sqlite3_value** values) {
    const auto text = [&](int i) {
        // SQLite returns a null pointer for an SQL NULL, and a string_view must not be built from
        // one.
        const auto* bytes = reinterpret_cast<const char*>(::sqlite3_value_text(values[i]));
        return std::string_view(bytes != nullptr ? bytes : "");
    };
    const auto unit = unitFromKey(text(1));
    const auto mode = detectionModeFromKey(text(2));
    // The CHECKs of version 1 allow just the known keys, so this matters if the table's words and
    // the key functions ever drift apart.
    if (!unit || !mode) {
        ::sqlite3_result_error(context, "a reading with an unknown unit or mode", -1);
        return;
    }
    ::sqlite3_result_double(context, shownLuxFor(::sqlite3_value_double(values[0]), *unit, *mode));
}

// Must run before the version 3 step, whose UPDATE calls the function. Running it again is
// harmless, as SQLite replaces a function of the same name, argument count and encoding.
// SQLITE_DIRECTONLY keeps views and triggers in the file from calling it.
void registerFunctions(SqliteConnection& connection) {
    const int code = ::sqlite3_create_function_v2(connection.handle(), "quillow_shown_lux", 3,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                                  shownLuxFunction, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        connection.fail(code, kMigrating);
    }
}

}  // namespace

// Counts every schema entry, indexes and views included. A file at version 0 with a count above 0
// was filled by something other than these steps.
bool hasTables(SqliteConnection& connection) {
    auto query = connection.prepare("SELECT count(*) FROM sqlite_schema");
    query.step("read the spots journal's tables");
    return query.integer(0) > 0;
}

// Returns quietly for 0 up to kSchemaVersion and otherwise throws through detail::refuse. It has
// to come before the version is used as an index, since a negative number would turn into a huge
// one.
void refuseUnknownVersion(const SqliteConnection& connection, std::int64_t version) {
    if (version > kSchemaVersion) {
        detail::refuse(ErrorCode::TooNew, "The spots journal " + connection.path().string() +
                                              " was written by a newer version of Quillow (format " +
                                              std::to_string(version) + "; this version reads up to format " +
                                              std::to_string(kSchemaVersion) +
                                              "). It was left as it is; update Quillow to open it.");
    }
    if (version < 0) {
        detail::refuse(ErrorCode::UnknownFormat, "The spots journal " + connection.path().string() +
                                                     " is of a format Quillow does not know (" +
                                                     std::to_string(version) + "). It was left as it is.");
    }
}

// Returns the absent columns as a list such as "readings.photo_name_bytes, readings.photo_hash",
// or empty text when the tables fit. A version 2 file is not asked for readings.shown_lux, because
// 3 is above 2.
std::string missingJournalColumns(SqliteConnection& connection, std::int64_t version) {
    std::string missing;
    for (const Columns& each : kColumns) {
        if (each.since > version) {
            continue;
        }
        auto query = connection.prepare("SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
        query.bindText(1, each.table).bindText(2, each.column);
        query.step("read the spots journal's tables");
        if (query.integer(0) == 0) {
            missing += (missing.empty() ? "" : ", ") + std::string(each.table) + "." + std::string(each.column);
        }
    }
    return missing;
}

std::string_view schemaVersion1Sql() { return kVersion1; }

// SQLite starts a new database at 0, so 0 means that no step has run yet.
std::int64_t schemaVersionOf(SqliteConnection& connection) {
    auto query = connection.prepare("PRAGMA user_version");
    query.step("read the spots journal's format");
    return query.integer(0);
}

// Each step commits its table changes and the new number together, so an interrupted update leaves
// the file at a whole version and the next opening goes on from there. A version 2 file runs
// kSteps[2] and becomes 3, then runs kSteps[3] and becomes 4, which ends the loop.
SchemaState migrate(SqliteConnection& connection) {
    std::int64_t version = schemaVersionOf(connection);
    refuseUnknownVersion(connection, version);
    while (version < kSchemaVersion) {
        SqliteTransaction transaction(connection, kMigrating);
        // Another copy may have moved on while we waited for the lock.
        version = schemaVersionOf(connection);
        refuseUnknownVersion(connection, version);
        // Returns without a commit and before any step has run, so the other program's tables are
        // not mixed with the journal's.
        if (version == 0 && hasTables(connection)) {
            return SchemaState::Foreign;
        }
        // Another copy finished the update in the meantime, so there is no step left to run or
        // commit.
        if (version >= kSchemaVersion) {
            break;
        }
        registerFunctions(connection);
        // The checks above leave a version from 0 to kSchemaVersion - 1, so the index is in range.
        connection.execute(kSteps[static_cast<std::size_t>(version)], kMigrating);
        // Our own integer: PRAGMA takes no bound parameters.
        connection.execute("PRAGMA user_version = " + std::to_string(version + 1), kMigrating);
        transaction.commit();
        ++version;
    }
    return SchemaState::Ready;
}

}  // namespace quillow::spots
