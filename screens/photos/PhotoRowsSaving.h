#pragma once

#include "photos/PhotoRow.h"
#include "spots/PhotoBatch.h"
#include "spots/Result.h"
#include "spots/SpotJournal.h"
#include "spots/SpotRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillow::photos {

// A photo's row as the journal keeps it: the reading it shows, at the time
// the photo was taken (`now` when no time can be told), with its file name
// and content hash. The row must hold a reading.
spots::NewReading spotReadingOfRow(const PhotoRow& row, std::int64_t now);

// What saving a set of rows did: the journal's answer, and how many of the
// rows asked for had no reading and were left out.
struct RowsSaved {
    spots::PhotoBatchSaved batch;
    std::size_t withoutReading = 0;
};

// Saves the rows (positions into `rows`) that hold a reading to the spot
// named `spotName` (made when new) in one batch.
spots::Result<RowsSaved> saveRows(spots::SpotJournal& journal, std::string_view spotName, std::int64_t now,
                                  const std::vector<PhotoRow>& rows, std::span<const std::size_t> chosen);

}  // namespace quillow::photos
