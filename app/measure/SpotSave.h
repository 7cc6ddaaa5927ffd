#pragma once

// quillow-measure --save-to: the photos that gave a reading saved to a spot of
// the journal in one batch, and what was saved and skipped, in words.

#include "photos/PhotoRow.h"
#include "platform/foundation/Localization.h"
#include "spots/PhotoBatch.h"
#include "spots/SpotRecords.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::measure_tool {

// A row with a reading as the journal keeps it: its time taken, mode and
// reading, the file's name (its bytes as the file system gave them) and its
// content hash. A photo without any time taken gets one the journal cannot
// keep, so it is skipped with that reason rather than filed under 1970.
spots::NewReading journalReadingOf(const photos::PhotoRow& row);

// The exit status when photos gave readings but the journal could not take
// them (it cannot be opened, is busy, or the disk is full).
inline constexpr int kJournalFailedStatus = 3;

struct SpotSaveOutcome {
    bool saved = false;              // false: the journal was not changed
    std::vector<std::string> lines;  // for standard error, in order
};

// Saves the rows that have a reading to the spot named `spotName` (found by
// the name rule, made at `now` when new) in the journal at `journalFile`. A
// damaged journal is set aside and a new one started, with the notice the
// app gives. When no row has a reading the journal is not opened.
SpotSaveOutcome saveToSpot(std::string_view spotName, const std::filesystem::path& journalFile,
                           const std::vector<const photos::PhotoRow*>& rows, std::int64_t now,
                           const platform::Localization& l10n);

// The lines that tell what a batch did: the count saved to which spot, then
// the count skipped for each reason.
std::vector<std::string> savedSummary(const spots::PhotoBatchSaved& batch, const platform::Localization& l10n);

}  // namespace quillow::measure_tool
