#pragma once

// The journal's rows as values, and the checks every write makes: shared by
// the journal's operations (SpotJournal.cpp) and its photo imports
// (PhotoBatch.cpp). Inside the library only; each helper throws
// detail::Failure, which the public entry points turn into a Result.

#include "spots/Result.h"
#include "spots/SpotName.h"
#include "spots/SpotRecords.h"
#include "spots/SqliteConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillow::spots::detail {

// 9999-12-31T23:59:59Z: the last second a reading may carry.
inline constexpr std::int64_t kLatestTime = 253402300799;

// Runs `work`, turning a Failure into the Result's error.
template <typename Work>
auto guarded(Work&& work) -> Result<std::invoke_result_t<Work>> {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            return {};
        } else {
            return work();
        }
    } catch (const Failure& failure) {
        return failure.error;
    }
}

using Problems = std::vector<std::string>;

bool isConstraint(const Failure& failure, int extendedCode);
std::string inQuotes(std::string_view name);
[[noreturn]] void noSpot(SpotId id);

// The name as the journal keeps it; InvalidName or NameTooLong otherwise.
SpotNameCheck checkedName(std::string_view typed);
// InvalidReading for a value out of range.
void checkReading(const NewReading& reading);
// Whether a time lies in the range a reading may carry.
bool isReadingTime(std::int64_t takenAt);
// The hash as stored (lowercase), or nothing when it is not 64 hex digits.
std::optional<std::string> normalizedPhotoHash(std::string_view hash);

// A spot's own light source this version does not know counts as none (as
// measured), named in `problems` when given.
Spot spotFrom(const SqliteStatement& row, Problems* problems = nullptr);
// The reading in `row` (QUILLOW_READING_COLUMNS), or nothing when it holds a
// value this version does not know; `problem` then names the row and value.
std::optional<Reading> readingFrom(const SqliteStatement& row, std::string& problem);
std::optional<Reading> readingFrom(const SqliteStatement& row, Problems* problems);

std::optional<Spot> findSpot(SqliteConnection& connection, SpotId id);
Spot requireSpot(SqliteConnection& connection, SpotId id);
// NameTaken unless no spot but `self` has the name's key.
void ensureNameFree(SqliteConnection& connection, const SpotNameCheck& name, std::optional<SpotId> self);
std::optional<Spot> liveSpotByKey(SqliteConnection& connection, const std::string& key);
Spot insertSpot(SqliteConnection& connection, const SpotNameCheck& name, std::int64_t now);

// Checks and inserts a reading (with its own id when restoring one).
ReadingId insertReading(SqliteConnection& connection, SpotId spot, const NewReading& reading,
                        std::optional<ReadingId> id = std::nullopt);
// The reading of `spot` that holds the photo with this (stored) hash.
std::optional<ReadingId> readingOfPhoto(SqliteConnection& connection, SpotId spot, const std::string& hash);

}  // namespace quillow::spots::detail
