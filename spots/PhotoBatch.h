#pragma once

#include "spots/SpotRecords.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quillow::spots {

// Why a photo of a batch was not saved (SpotJournal::savePhotoReadings).
enum class PhotoSkipReason {
    // The spot holds a reading of a photo with the same content already
    // (under this name or another).
    AlreadyInSpot,
    // An earlier photo of the same batch with the same content was saved by
    // this batch (a copy of a photo the spot held before is AlreadyInSpot).
    RepeatedInBatch,
    // Taken, by its own account, before 1970 or after 9999: a time no
    // reading can carry.
    TimeOutOfRange,
};

struct SavedPhoto {
    std::size_t index = 0;  // its place in the batch
    ReadingId reading = 0;

    bool operator==(const SavedPhoto&) const = default;
};

struct SkippedPhoto {
    std::size_t index = 0;  // its place in the batch
    PhotoSkipReason reason = PhotoSkipReason::AlreadyInSpot;
    // AlreadyInSpot: the reading that holds the photo.
    std::optional<ReadingId> heldBy;
    // RepeatedInBatch: the place of the first photo with this content.
    std::optional<std::size_t> sameAs;

    bool operator==(const SkippedPhoto&) const = default;
};

// What a batch of photo readings did: every photo of the batch is in
// exactly one of `saved` and `skipped`, each in batch order.
struct PhotoBatchSaved {
    Spot spot;                 // where the readings went
    bool spotCreated = false;  // the spot was made by this batch
    std::vector<SavedPhoto> saved;
    std::vector<SkippedPhoto> skipped;

    std::size_t skippedFor(PhotoSkipReason reason) const;
};

// The stored and printed form: "already_in_spot", "repeated_in_batch",
// "time_out_of_range".
std::string_view photoSkipReasonKey(PhotoSkipReason reason);

}  // namespace quillow::spots
