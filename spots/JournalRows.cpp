/*
 * Turns the journal's rows into Spot and Reading values and back, and checks values before they
 * are written. On the way in, insertReading() runs checkReading(), binds the columns and
 * translates SQLite's constraint failures into errors a user can read. On the way out, spotFrom()
 * and readingFrom() read columns by number, so each query passed to them must select its columns
 * in the order they expect. A refusal leaves as an exception, so code after a check can rely on
 * it.
 */
#include "spots/JournalRows.h"

#include "spots/LightSource.h"
#include "spots/PhotoName.h"
#include "spots/SpotQueries.h"

#include <sqlite3.h>

#include <cmath>

namespace quillow::spots::detail {

namespace {

// Far beyond any file system's limit on a name.
constexpr std::size_t kMaxPhotoNameBytes = 4096;
// 256 bits at 4 bits a digit.
constexpr std::size_t kSha256HexDigits = 64;

// Fills parameters 1 to 11, which the insert for a new reading and the one for a restored reading
// share; insertReading() adds 12, the id. The numbers decide the column, not the order of the
// calls. Expects a reading that checkReading() has passed.
void bindReading(SqliteStatement& statement, SpotId spot, const NewReading& reading) {
    statement.bindInteger(1, spot)
        .bindInteger(2, reading.takenAt)
        .bindReal(3, reading.lux)
        .bindText(4, unitKey(reading.unit))
        .bindInteger(5, static_cast<int>(reading.intensityClass))
        .bindText(6, detectionModeKey(reading.mode))
        .bindText(7, lightSourceKey(reading.light))
        .bindReal(9, reading.shownLux);
    // The name as text, and its exact bytes beside it when the text differs.
    std::optional<std::string> nameText;
    std::optional<std::string> nameBytes;
    if (reading.photoName) {
        nameText = photoNameText(*reading.photoName);
        // The bytes are stored only when turning the name into text changed it; readingFrom()
        // prefers them and so gives back the exact name.
        if (*nameText != *reading.photoName) nameBytes = reading.photoName;
    }
    statement.bindOptionalText(8, nameText).bindOptionalBlob(10, nameBytes);
    std::optional<std::string> hash;
    // Stored in one letter case, so the same hash typed in capitals compares equal.
    if (reading.photoHash) hash = normalizedPhotoHash(*reading.photoHash);
    statement.bindOptionalText(11, hash);
}

}  // namespace

// Both ends are allowed: 0 is the first second of 1970.
bool isReadingTime(std::int64_t takenAt) { return takenAt >= 0 && takenAt <= kLatestTime; }

std::optional<std::string> normalizedPhotoHash(std::string_view hash) {
    if (hash.size() != kSha256HexDigits) return std::nullopt;
    std::string stored(hash);
    for (char& c : stored) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        // Runs after the letter was made lowercase, so "C" has become "c" by now and capitals need
        // no range of their own.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return stored;
}

// The hash is bound as given, so callers pass it through normalizedPhotoHash() first.
std::optional<ReadingId> readingOfPhoto(SqliteConnection& connection, SpotId spot, const std::string& hash) {
    auto query = connection.prepare(sql::kReadingOfPhoto);
    query.bindInteger(1, spot).bindText(2, hash);
    if (!query.step("look for the photo in the spot")) {
        return std::nullopt;
    }
    return query.integer(0);
}

// An exact comparison with one extended code: the general SQLITE_CONSTRAINT matches none of the
// specific kinds.
bool isConstraint(const Failure& failure, int extendedCode) { return failure.sqliteCode == extendedCode; }

std::string inQuotes(std::string_view name) { return "\u201c" + std::string(name) + "\u201d"; }

[[noreturn]] void noSpot(SpotId id) {
    refuse(ErrorCode::NotFound, "There is no spot " + std::to_string(id) + "; it may have been deleted.");
}

SpotNameCheck checkedName(std::string_view typed) {
    SpotNameCheck check = checkSpotName(typed);
    if (!check.ok()) {
        refuse(check.tooLong ? ErrorCode::NameTooLong : ErrorCode::InvalidName, check.problem);
    }
    return check;
}

// Stops at the first bad value, since refusing throws. The enum fields are checked as well,
// because a cast can put any number in them.
void checkReading(const NewReading& reading) {
    const auto bad = [](std::string message) { refuse(ErrorCode::InvalidReading, std::move(message)); };
    if (!isReadingTime(reading.takenAt)) {
        bad("A reading's time must lie between 1970 and the end of 9999; got " + std::to_string(reading.takenAt) +
            " seconds.");
    }
    // NaN needs isfinite(): "NaN < 0" is false, so the comparison alone would let it through.
    if (!std::isfinite(reading.lux) || reading.lux < 0) {
        bad("A reading's lux must be a number of 0 or more; got " + std::to_string(reading.lux) + ".");
    }
    if (!std::isfinite(reading.shownLux) || reading.shownLux < 0) {
        bad("A reading's shown lux must be a number of 0 or more; got " + std::to_string(reading.shownLux) + ".");
    }
    if (reading.unit != DisplayUnit::Lux && reading.unit != DisplayUnit::FootCandles) {
        bad("A reading's unit must be lux or foot-candles.");
    }
    const int cls = static_cast<int>(reading.intensityClass);
    if (cls < 1 || cls > 4) {
        bad("A reading's intensity class must be 1 to 4; got " + std::to_string(cls) + ".");
    }
    const int mode = static_cast<int>(reading.mode);
    if (mode < 0 || mode > 2) {
        bad("A reading's detection mode must be leaf, window or paper; got " + std::to_string(mode) + ".");
    }
    // lightSourceInfo() answers an unknown kind with the daylight entry, so a kind that differs
    // from its own entry is not in the list.
    if (lightSourceInfo(reading.light).kind != reading.light) {
        bad("A reading's light source is not one Quillow knows.");
    }
    if (reading.photoName) {
        if (reading.photoName->empty()) {
            bad("A reading from a photo needs the photo's file name.");
        }
        // Any bytes: a file name need not be UTF-8, and is kept as it is.
        if (reading.photoName->size() > kMaxPhotoNameBytes) {
            bad("A photo's file name may have at most 4096 bytes; this one has " +
                std::to_string(reading.photoName->size()) + ".");
        }
    }
    if (reading.photoHash) {
        if (!reading.photoName) {
            bad("A reading with a photo's content hash needs the photo's file name.");
        }
        if (!normalizedPhotoHash(*reading.photoHash)) {
            // Cut to 80 bytes to keep the message short, and made into text because the input may
            // hold any bytes.
            bad("A photo's content hash must be a SHA-256 in 64 hexadecimal digits; got " +
                inQuotes(photoNameText(reading.photoHash->substr(0, 80))) + ".");
        }
    }
}

using Problems = std::vector<std::string>;

// A spot's own light source this version does not know counts as none (as
// measured), named in `problems` when given.
Spot spotFrom(const SqliteStatement& row, Problems* problems) {
    // Columns: id, name, creation time, light source key, hours of light. The last two may be null
    // and then stay empty.
    Spot spot;
    spot.id = row.integer(0);
    spot.name = row.text(1);
    spot.createdAt = row.integer(2);
    if (!row.isNull(3)) {
        const std::string key = row.text(3);
        spot.lightSource = lightSourceFromKey(key);
        // Unlike a reading with an unknown value, the spot is still returned.
        if (!spot.lightSource && problems) {
            problems->push_back("The spot " + inQuotes(spot.name) + " has a light source " + inQuotes(key) +
                                " this version does not know; its light is taken as measured.");
        }
    }
    if (!row.isNull(4)) {
        spot.lightHours = row.real(4);
    }
    return spot;
}

// The reading in `row`, or nothing when it holds a value this version does
// not know; `problem` then names the row and the value.
std::optional<Reading> readingFrom(const SqliteStatement& row, std::string& problem) {
    Reading reading;
    reading.id = row.integer(0);
    reading.spot = row.integer(1);
    reading.takenAt = row.integer(2);
    reading.lux = row.real(3);
    reading.shownLux = row.real(9);
    const std::string unit = row.text(4);
    const auto parsedUnit = unitFromKey(unit);
    const std::string mode = row.text(6);
    const auto parsedMode = detectionModeFromKey(mode);
    const std::string light = row.text(7);
    const auto parsedLight = lightSourceFromKey(light);
    // Kept at 64 bits until its range is checked: 4294967298 cut to 32 bits would be 2 and pass as
    // a valid class.
    const std::int64_t cls = row.integer(5);
    // Names the first unknown value only, even when the row has several.
    std::string unknown;
    if (!parsedUnit) unknown = "a unit " + inQuotes(unit);
    else if (!parsedMode) unknown = "a detection mode " + inQuotes(mode);
    else if (!parsedLight) unknown = "a light source " + inQuotes(light);
    else if (cls < 1 || cls > 4) unknown = "an intensity class " + std::to_string(cls);
    if (!unknown.empty()) {
        problem = "Reading " + std::to_string(reading.id) + " has " + unknown +
                  " this version does not know; it was left out.";
        return std::nullopt;
    }
    reading.unit = *parsedUnit;
    reading.intensityClass = static_cast<core::IntensityClass>(cls);
    reading.mode = *parsedMode;
    reading.light = *parsedLight;
    // Column 10 has the exact bytes of a name whose text in column 8 differs from them; otherwise
    // the text is the name.
    if (!row.isNull(10)) {
        reading.photoName = row.blob(10);
    } else if (!row.isNull(8)) {
        reading.photoName = row.text(8);
    }
    if (!row.isNull(11)) {
        reading.photoHash = row.text(11);
    }
    return reading;
}

// Collects the reason in a list for callers that read many rows; with a null list the row is left
// out silently.
std::optional<Reading> readingFrom(const SqliteStatement& row, Problems* problems) {
    std::string problem;
    auto reading = readingFrom(row, problem);
    if (!reading && problems) {
        problems->push_back(std::move(problem));
    }
    return reading;
}

// Passes no problem list, so an unknown light source becomes none without a message.
std::optional<Spot> findSpot(SqliteConnection& connection, SpotId id) {
    auto query = connection.prepare(sql::kSpotById);
    query.bindInteger(1, id);
    if (!query.step("read a spot")) {
        return std::nullopt;
    }
    return spotFrom(query);
}

// noSpot() does not return, so the spot is there when it is dereferenced.
Spot requireSpot(SqliteConnection& connection, SpotId id) {
    auto spot = findSpot(connection, id);
    if (!spot) {
        noSpot(id);
    }
    return std::move(*spot);
}

// NameTaken unless no spot but `self` has the name's key.
void ensureNameFree(SqliteConnection& connection, const SpotNameCheck& name, std::optional<SpotId> self) {
    auto query = connection.prepare(sql::kSpotByKey);
    query.bindText(1, name.key);
    // A spot may keep its own name: when spot 7 is renamed and the row found is 7, nothing is
    // refused. Without `self` the comparison is with 0, which no id handed out by SQLite equals,
    // as those start at 1.
    if (query.step("look up a spot's name") && query.integer(0) != self.value_or(0)) {
        refuse(ErrorCode::NameTaken, "There is already a spot called " + inQuotes(query.text(1)) + ".");
    }
}

std::optional<Spot> liveSpotByKey(SqliteConnection& connection, const std::string& key) {
    auto query = connection.prepare(sql::kFullSpotByKey);
    query.bindText(1, key);
    if (!query.step("look up a spot's name")) {
        return std::nullopt;
    }
    return spotFrom(query);
}

// Does not look whether the name is taken; ensureNameFree() does that. The returned spot is built
// from the values just bound, not read back, and has no light source or hours of its own.
Spot insertSpot(SqliteConnection& connection, const SpotNameCheck& name, std::int64_t now) {
    auto insert = connection.prepare(sql::kInsertSpot);
    insert.bindText(1, name.name).bindText(2, name.key).bindInteger(3, now);
    insert.run("create the spot");
    return Spot{connection.lastInsertId(), name.name, now, std::nullopt, std::nullopt};
}

ReadingId insertReading(SqliteConnection& connection, SpotId spot, const NewReading& reading,
                        std::optional<ReadingId> id) {
    checkReading(reading);
    // With an id the reading goes back under its old number; without one SQLite picks the number.
    auto insert = connection.prepare(id ? sql::kRestoreReading : sql::kInsertReading);
    bindReading(insert, spot, reading);
    if (id) {
        insert.bindInteger(12, *id);
    }
    // A missing spot shows in two ways, as a foreign key failure or as an insert that adds no row;
    // both give this message.
    const auto noSuchSpot = [&] {
        refuse(ErrorCode::NotFound,
               "There is no spot " + std::to_string(spot) + " (it may have been deleted); the reading was not saved.");
    };
    try {
        insert.run("save the reading");
    } catch (const Failure& failure) {
        if (isConstraint(failure, SQLITE_CONSTRAINT_FOREIGNKEY)) {
            noSuchSpot();
        }
        // Needs an id to name in the message, so it applies to a restore only.
        if (id && isConstraint(failure, SQLITE_CONSTRAINT_PRIMARYKEY)) {
            refuse(ErrorCode::InvalidArgument, "Reading " + std::to_string(*id) + " is in the journal already.");
        }
        if (isConstraint(failure, SQLITE_CONSTRAINT_UNIQUE)) {
            refuse(id ? ErrorCode::InvalidArgument : ErrorCode::InvalidReading,
                   "The photo " + inQuotes(photoNameText(reading.photoName.value_or(""))) +
                       " is in this spot already; a photo is kept once per spot.");
        }
        // Other failures, such as a full disk, go on to the caller unchanged.
        throw;
    }
    // The insert selects nothing for a spot that is gone or marked deleted.
    if (connection.changes() == 0) {
        noSuchSpot();
    }
    // Read only after the check above: when no row was added, SQLite would still give the id of an
    // earlier insert.
    return connection.lastInsertId();
}

}  // namespace quillow::spots::detail
