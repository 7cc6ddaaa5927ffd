#pragma once

#include "spots/SpotRecords.h"
#include "spots/SqliteConnection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::spots::detail {

// The journal's rows turned into records. A row holds the columns the
// queries select (QUILLOW_SPOT_COLUMNS, QUILLOW_READING_COLUMNS), in that
// order; a value this version does not know is named in a sentence.

using Problems = std::vector<std::string>;

// A name as the journal's sentences quote it.
std::string inQuotes(std::string_view name);

// A spot's own light source this version does not know counts as none (as
// measured), named in `problems` when given.
Spot spotFrom(const SqliteStatement& row, Problems* problems = nullptr);

// The reading in `row`, or nothing when it holds a value this version does
// not know; `problem` then names the row and the value.
std::optional<Reading> readingFrom(const SqliteStatement& row, std::string& problem);
// The same, the problem added to `problems` when given.
std::optional<Reading> readingFrom(const SqliteStatement& row, Problems* problems);

}  // namespace quillow::spots::detail
