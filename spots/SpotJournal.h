#pragma once

#include "platform/foundation/Log.h"
#include "spots/PhotoBatch.h"
#include "spots/Result.h"
#include "spots/SpotRecords.h"
#include "spots/SpotsDatabase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::spots {

// The spots journal: the places in the home the user measures ("spots") and
// the readings taken at each over time.
//
// Every operation returns a Result: the value, or an Error whose message a
// screen can show as it is. Nothing throws for bad input, a locked file or a
// full disk. A save that returns successfully is on disk (see SpotsDatabase);
// a failed one changed nothing. Clock time never comes from here: callers
// pass UTC seconds, so tests run on virtual time.
//
// Names: checked by checkSpotName (trimmed, 1 to 80 code points, a visible
// character, no control characters, line separators or direction overrides)
// and unique without regard to case or Unicode composition:
// "Kitchen" and "KITCHEN " are the same spot.
//
// Rows holding values this version does not know (a light source a later
// version added, say) are left out of lists, named in the result's
// `problems`, and the rest is read.
//
// Order: a spot's readings list, its latest reading and its charts go by
// the time each reading was taken, so photos taken last week and saved
// today sit with last week's readings; readings of one second go in the
// order saved. Exports keep the order saved (their ids).
//
// Not thread-safe: one journal per thread (the app uses it on the main
// thread). Several processes may share the file; each waits its turn for
// writes up to the busy timeout, then reports ErrorCode::Busy.
//
//   auto journal = SpotJournal::open(defaultSpotsPath(), log);
//   if (!journal) return show(journal.error().message);
//   auto sill = journal->createSpot(typedName, now);
//   if (!sill) return show(sill.error().message);   // e.g. NameTaken
//   journal->saveReading(sill->id, reading);
//   auto page = journal->openSpot(sill->id, utcOffsetSeconds);
class SpotJournal {
public:
    static Result<SpotJournal> open(std::filesystem::path file, platform::Log& log, SpotsDatabaseOptions options = {});
    explicit SpotJournal(SpotsDatabase database);

    SpotJournal(SpotJournal&&) noexcept;
    SpotJournal& operator=(SpotJournal&&) noexcept;
    ~SpotJournal();

    const std::filesystem::path& path() const { return database_.path(); }
    // Where opening kept an unusable file it set aside; empty otherwise.
    const std::filesystem::path& setAsideAs() const { return database_.setAsideAs(); }

    // Spots ------------------------------------------------------------------

    // A new spot. InvalidName or NameTaken for a name that will not do.
    Result<Spot> createSpot(std::string_view name, std::int64_t now);
    Result<Spot> spot(SpotId id);
    // The spot with this name by the journal's rule (case and composition do
    // not count), if any; nothing as well for a name that will not do.
    Result<std::optional<Spot>> spotNamed(std::string_view name);
    // The spot with this name, made when new: looked up and made in one
    // transaction, so copies saving to one new name at once share one spot.
    Result<Spot> spotNamedOrCreated(std::string_view name, std::int64_t now);
    // Every spot, oldest first (screens sort them as their language sorts).
    Result<std::vector<Spot>> spots();
    Result<Spot> renameSpot(SpotId id, std::string_view name);
    // The spot's own light source and hours (0 < hours <= 24); nothing
    // returns either to "as measured" and "the source's usual hours".
    Result<Spot> setSpotLight(SpotId id, std::optional<LightSourceKind> light, std::optional<double> hours);

    // Deletes the spot and its readings at `now`: marks them, one row
    // whatever the spot holds (nothing here reads or counts its readings),
    // and hands back what restoreSpot needs.
    Result<DeletedSpot> deleteSpot(SpotId id, std::int64_t now);
    // Undo: the spot and every reading return with their ids. Under
    // `newName` when given (for when the name was taken meanwhile: the
    // result is then NameTaken and `deleted` can be restored again).
    // NotFound once the deletion was purged.
    Result<Spot> restoreSpot(const DeletedSpot& deleted, std::optional<std::string_view> newName = std::nullopt);
    // Removes for good the spots deleted before `deletedBefore`, with their
    // readings; the count of spots removed.
    Result<std::int64_t> purgeDeletedSpots(std::int64_t deletedBefore);

    // The spots list: each spot with its count, its last reading and the
    // median lux of each of the last `days` local days up to the one `now`
    // falls on (`utcOffsetSeconds` east of UTC).
    Result<std::vector<SpotRow>> listSpots(std::int64_t now, int utcOffsetSeconds, int days = 14);

    // Readings ---------------------------------------------------------------

    // How many readings the spot holds (through its index: grows with them).
    Result<std::int64_t> readingCount(SpotId spot);

    // InvalidReading for a value out of range, NotFound for an unknown spot.
    Result<Reading> saveReading(SpotId spot, const NewReading& reading);
    // All of them or none, in one transaction (imports).
    Result<std::vector<ReadingId>> saveReadings(SpotId spot, std::span<const NewReading> readings);
    // Readings from photos, each with its file name and content hash, into
    // the spot `spot` or the spot named `spotName` (found by the name rule,
    // made when new, refused as createSpot refuses a name): all that are
    // saved go in one transaction, so a crash or a failure saves none. A
    // photo the spot holds already, one repeated in the batch and one whose
    // time the journal cannot keep are skipped, each with its reason; the
    // result lists what was saved and what was skipped. InvalidReading names
    // the first photo with a value out of range (see PhotoBatch.h).
    Result<PhotoBatchSaved> savePhotoReadings(SpotId spot, std::span<const NewReading> photos);
    Result<PhotoBatchSaved> savePhotoReadings(std::string_view spotName, std::int64_t now,
                                              std::span<const NewReading> photos);
    // Deletes one reading and returns it, for an undo through restoreReading.
    Result<Reading> deleteReading(ReadingId id);
    // Puts a deleted reading back with its id (its spot must exist).
    Result<Reading> restoreReading(const Reading& reading);

    // Newest taken first, `limit` (1..1000) at a time, starting after
    // `before` (a page's nextBefore) when given.
    Result<ReadingPage> readings(SpotId spot, std::optional<ReadingCursor> before, int limit);
    // Every reading of a spot in the order saved, one at a time (exports),
    // all from one snapshot. `visit` must not call the journal. Rows holding
    // values this version does not know are left out, each named in
    // `problems` when given.
    Result<void> forEachReading(SpotId spot, const std::function<void(const Reading&)>& visit,
                                std::vector<std::string>* problems = nullptr);

    // A spot's page --------------------------------------------------------

    // Count, latest, median lux and what they mean for plants. The median is
    // found through the lux index, without loading the readings.
    Result<SpotOverview> overview(SpotId spot);
    // Min, mean and max lux per local day or week (from Monday). SQLite
    // aggregates each day that has readings over the time index, skipping
    // empty stretches with one seek; a week adds up its days' counts, sums,
    // minima and maxima, which is exact.
    Result<std::vector<ChartBucket>> chart(SpotId spot, const ChartQuery& query);
    // Everything a spot's page opens with: the overview, the day and week
    // charts over all readings, and the first page of `pageSize` readings.
    Result<OpenedSpot> openSpot(SpotId spot, int utcOffsetSeconds, int pageSize = 50);

private:
    SpotsDatabase database_;
};

}  // namespace quillow::spots
