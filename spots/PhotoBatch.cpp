/*
 * Saves the readings of a batch of photos to one spot, found by id or by name, and reports for
 * each photo whether it was saved or why it was skipped. Both savePhotoReadings overloads check
 * the whole batch before a transaction starts, settle the spot inside it, hand the photos to
 * saveInto and then commit. A photo with a missing or bad value refuses the batch, while an odd
 * time or repeated content skips that photo alone.
 */
#include "spots/PhotoBatch.h"

#include "spots/JournalRows.h"
#include "spots/SpotJournal.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace quillow::spots {

namespace {

using namespace detail;

void checkPhoto(const NewReading& photo, std::size_t index) {
    const auto bad = [&](const std::string& what) {
        refuse(ErrorCode::InvalidReading,
               "Photo " + std::to_string(index + 1) + " of the batch " + what + "; nothing was saved.");
    };
    if (!photo.photoName) bad("has no file name");
    if (!photo.photoHash) bad("has no content hash");
    // Its time is looked at per photo: a camera's odd clock skips one photo,
    // not the batch. Every other value must be one a reading may hold.
    NewReading checked = photo;
    // Zero stands in for the real time in this copy, so checkReading judges the other values;
    // saveInto looks at the real one.
    checked.takenAt = 0;
    try {
        checkReading(checked);
    } catch (const Failure& failure) {
        bad("cannot be saved: " + failure.error.message);
    }
}

PhotoBatchSaved saveInto(SqliteConnection& connection, Spot spot, bool created, std::span<const NewReading> photos) {
    PhotoBatchSaved result;
    result.spot = std::move(spot);
    result.spotCreated = created;
    // Hash to the place of its first photo in this batch.
    std::unordered_map<std::string, std::size_t> firstOfContent;
    firstOfContent.reserve(photos.size());
    for (std::size_t i = 0; i < photos.size(); ++i) {
        const NewReading& photo = photos[i];
        // Relies on checkPhotos having run, which both callers do before the transaction: the hash
        // is dereferenced here without a test.
        std::string hash = *normalizedPhotoHash(*photo.photoHash);
        // Comes before the hash is remembered, so a copy with a usable time can still be saved.
        // With the same content at places 0 (bad time) and 1 (good time), 0 is skipped and 1 is
        // saved.
        if (!isReadingTime(photo.takenAt)) {
            result.skipped.push_back({i, PhotoSkipReason::TimeOutOfRange, std::nullopt, std::nullopt});
            continue;
        }
        // Must precede the look-up in the spot, which would also find the reading this batch has
        // just inserted. For contents A, B, A, place 2 is reported as a repeat of place 0.
        if (const auto first = firstOfContent.find(hash); first != firstOfContent.end()) {
            result.skipped.push_back({i, PhotoSkipReason::RepeatedInBatch, std::nullopt, first->second});
            continue;
        }
        if (const auto held = readingOfPhoto(connection, result.spot.id, hash)) {
            result.skipped.push_back({i, PhotoSkipReason::AlreadyInSpot, held, std::nullopt});
            continue;
        }
        NewReading stored = photo;
        // The normalized form is what readingOfPhoto is asked for, so it is also the form to
        // store.
        stored.photoHash = hash;
        result.saved.push_back({i, insertReading(connection, result.spot.id, stored)});
        // Last, because the hash is moved away here and because a remembered place must be that of
        // a saved photo.
        firstOfContent.emplace(std::move(hash), i);
    }
    return result;
}

void checkPhotos(std::span<const NewReading> photos) {
    for (std::size_t i = 0; i < photos.size(); ++i) {
        checkPhoto(photos[i], i);
    }
}

}  // namespace

std::size_t PhotoBatchSaved::skippedFor(PhotoSkipReason reason) const {
    return static_cast<std::size_t>(
        std::count_if(skipped.begin(), skipped.end(), [&](const SkippedPhoto& each) { return each.reason == reason; }));
}

std::string_view photoSkipReasonKey(PhotoSkipReason reason) {
    switch (reason) {
        case PhotoSkipReason::RepeatedInBatch: return "repeated_in_batch";
        case PhotoSkipReason::TimeOutOfRange: return "time_out_of_range";
        // Leaves the switch so that the final return also answers for a value outside the enum.
        case PhotoSkipReason::AlreadyInSpot: break;
    }
    return "already_in_spot";
}

Result<PhotoBatchSaved> SpotJournal::savePhotoReadings(SpotId spot, std::span<const NewReading> photos) {
    return guarded([&] {
        checkPhotos(photos);
        auto& connection = database_.connection();
        // The write lock from the start: no other copy saves the same photo
        // between the look-up and the insert.
        SqliteTransaction transaction(connection, "save the photos' readings");
        PhotoBatchSaved result = saveInto(connection, requireSpot(connection, spot), false, photos);
        transaction.commit();
        return result;
    });
}

Result<PhotoBatchSaved> SpotJournal::savePhotoReadings(std::string_view spotName, std::int64_t now,
                                                       std::span<const NewReading> photos) {
    return guarded([&] {
        const SpotNameCheck name = checkedName(spotName);
        checkPhotos(photos);
        auto& connection = database_.connection();
        SqliteTransaction transaction(connection, "save the photos' readings");
        std::optional<Spot> found = liveSpotByKey(connection, name.key);
        const bool created = !found;
        // A new spot shares the transaction with its readings. It is committed even if the batch
        // is empty or each photo is skipped.
        Spot spot = found ? std::move(*found) : insertSpot(connection, name, now);
        PhotoBatchSaved result = saveInto(connection, std::move(spot), created, photos);
        transaction.commit();
        return result;
    });
}

}  // namespace quillow::spots
