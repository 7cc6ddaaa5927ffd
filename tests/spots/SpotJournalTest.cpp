/*
 * Checks the journal's rules for spots and their readings: the two orders readings come back in,
 * paging, deletion with undo and purge, refusals, and the light figures worked out for a spot.
 * Readings go in through the journal and come back through its own calls; inOrder gives the order
 * saved and byPages the order taken, newest first. Where a test needs to see stored rows or change
 * them behind the journal's back, it opens the same file as a RawDatabase. The last test does so
 * to plant values the journal cannot read.
 */
#include "spots/SpotJournal.h"

#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;
using ::testing::HasSubstr;

// The journal is declared last because it is opened with the folder and the log, and it has to be
// closed before either of them goes.
class SpotJournalTest : public ::testing::Test {
protected:
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);

    // Returns the readings by id, the order they were saved in, whatever times they carry.
    std::vector<Reading> inOrder(SpotId spot) {
        std::vector<Reading> all;
        take(journal.forEachReading(spot, [&](const Reading& r) { all.push_back(r); }));
        return all;
    }
    // Joins all pages into one list, newest taken first. The first call has no cursor; each page
    // then hands over the place where the next one begins, and a page without one is the last.
    std::vector<Reading> byPages(SpotId spot, int size) {
        std::vector<Reading> all;
        std::optional<ReadingCursor> before;
        do {
            ReadingPage page = take(journal.readings(spot, before, size));
            // A page may be short, as the last one often is, but never longer than asked for.
            EXPECT_LE(page.readings.size(), static_cast<std::size_t>(size));
            all.insert(all.end(), page.readings.begin(), page.readings.end());
            before = page.nextBefore;
        } while (before);
        return all;
    }
};

// The list goes by the time each reading carries; a clock put back lists
// the readings it stamped earlier, and readings of one second keep the
// order they were saved in. Exports keep the order saved.
TEST_F(SpotJournalTest, AClockGoingBackwardsListsReadingsByTheirTime) {
    const Spot spot = take(journal.createSpot("Sill", kNow));
    // The clock jumps back twice, once to 1970; two readings share a second.
    const std::int64_t times[] = {kNow, kNow + 60, kNow - 86400, kNow - 86340, 0, 5, kNow};
    std::vector<ReadingId> saved;
    for (std::size_t i = 0; i < std::size(times); ++i) {
        // The lux differs for each reading, 100, 101 and so on, so that no two are alike even
        // where they share a second.
        saved.push_back(take(journal.saveReading(spot.id, reading(times[i], 100.0 + static_cast<double>(i)))).id);
    }

    const auto forward = inOrder(spot.id);
    ASSERT_EQ(forward.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(forward[i].id, saved[i]);
        EXPECT_EQ(forward[i].takenAt, times[i]);
    }
    // Places in `times`: kNow + 60 is at 1, and kNow is at both 6 and 0. Of those two the one
    // saved later comes first, since the list runs from newest to oldest. The two from 1970 end
    // the list, 5 seconds before 0.
    const std::size_t byTime[] = {1, 6, 0, 3, 2, 5, 4};  // newest taken first
    // Pages of four split the seven readings after place 3 of `times`, so the order has to hold
    // across a page's edge as well.
    const auto newestFirst = byPages(spot.id, 4);
    ASSERT_EQ(newestFirst.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(newestFirst[i].id, saved[byTime[i]]) << i;
    }
    EXPECT_EQ(take(journal.overview(spot.id)).latest->takenAt, kNow + 60) << "the latest time, not the last saved";
    const auto rows = take(journal.listSpots(kNow, 0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].latest->id, saved[1]);
}

TEST_F(SpotJournalTest, PagesWalkEveryReadingOnceAndOnlyTheirSpots) {
    const Spot a = take(journal.createSpot("A", kNow));
    const Spot b = take(journal.createSpot("B", kNow));
    for (int i = 0; i < 23; ++i) {
        // The two spots are filled in turn, so the ids of one spot have gaps. B's lux starts at
        // 1000, and any of its readings among A's pages would show at once.
        take(journal.saveReading(a.id, reading(kNow + i, i)));
        take(journal.saveReading(b.id, reading(kNow + i, 1000 + i)));
    }
    // Size 5 leaves a last page of 3, 23 fits exactly, 24 is one more than there is, and 1000 is
    // the largest size allowed, as 1001 is refused below.
    for (const int size : {1, 5, 23, 24, 1000}) {
        SCOPED_TRACE(size);
        const auto pages = byPages(a.id, size);
        ASSERT_EQ(pages.size(), 23u);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].spot, a.id);
            // The newest of the 23 has lux 22, and each step back in time is one less.
            EXPECT_EQ(pages[i].lux, 22.0 - static_cast<double>(i));
        }
    }
    for (const int size : {0, -1, 1001}) {
        const auto refused = journal.readings(a.id, std::nullopt, size);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code, ErrorCode::InvalidArgument);
    }
    EXPECT_TRUE(take(journal.readings(a.id, std::nullopt, 10)).nextBefore.has_value());
    // A page holds only what comes before its cursor. This one stands at A's earliest second with
    // the lowest id, so nothing is left.
    EXPECT_TRUE(take(journal.readings(a.id, ReadingCursor{kNow, 1}, 10)).readings.empty());
}

TEST_F(SpotJournalTest, ADeletedSpotComesBackWithEveryReadingAndItsIds) {
    const Spot kept = take(journal.createSpot("Kept", kNow));
    Spot gone = take(journal.createSpot("Bathroom", kNow + 1));
    // The spot gets a light and hours of its own so that the undo has more than a name to bring
    // back. The call returns the changed spot, which the later comparisons use.
    gone = take(journal.setSpotLight(gone.id, LightSourceKind::WarmLed, 6));
    for (int i = 0; i < 30; ++i) {
        // Times go down while ids go up, so the order saved and the order taken are opposite here.
        // Saving to Kept in between leaves gaps in the ids, and readings numbered anew on the way
        // back would be noticed.
        NewReading r = reading(kNow + 100 - i, 10.0 * i, LightSourceKind::WarmLed);
        r.photoName = i % 3 == 0 ? std::optional<std::string>("IMG_" + std::to_string(i) + ".jpg") : std::nullopt;
        take(journal.saveReading(gone.id, r));
        take(journal.saveReading(kept.id, reading(kNow, 1)));
    }
    const auto before = inOrder(gone.id);

    // The result is what the undo needs later: the spot as it was and the time it was deleted.
    const DeletedSpot deleted = take(journal.deleteSpot(gone.id, kNow));
    EXPECT_EQ(deleted.spot, gone);
    EXPECT_EQ(deleted.deletedAt, kNow);
    EXPECT_EQ(take(journal.spots()).size(), 1u);
    // Gone for every use, though its rows wait for the undo.
    EXPECT_EQ(journal.overview(gone.id).error().code, ErrorCode::NotFound);
    // A deleted spot takes no new readings, and its old ones cannot be deleted singly either; both
    // answers are the same as for an id that never existed.
    EXPECT_EQ(journal.saveReading(gone.id, reading(kNow, 1)).error().code, ErrorCode::NotFound);
    EXPECT_EQ(journal.deleteReading(before.front().id).error().code, ErrorCode::NotFound);
    EXPECT_FALSE(take(journal.spotNamed("bathroom")).has_value());
    // 30 readings of each spot: deleting a spot hides its rows and does not remove them.
    EXPECT_EQ(RawDatabase(folder.journalPath()).scalar("SELECT count(*) FROM readings"), "60");

    EXPECT_EQ(take(journal.restoreSpot(deleted)), gone);
    EXPECT_EQ(inOrder(gone.id), before);
    EXPECT_EQ(take(journal.spots()).size(), 2u);
    // The same undo cannot be used twice; the second call is refused and leaves the restored spot
    // alone.
    const auto twice = journal.restoreSpot(deleted);
    ASSERT_FALSE(twice);
    EXPECT_THAT(twice.error().message, HasSubstr("is back already"));

    // Ids are never handed out again, so new readings still come last.
    const ReadingId next = take(journal.saveReading(gone.id, reading(0, 5))).id;
    EXPECT_GT(next, before.back().id);
    EXPECT_EQ(inOrder(gone.id).back().id, next);
}

TEST_F(SpotJournalTest, RestoringUnderATakenNameAsksForAnother) {
    const Spot spot = take(journal.createSpot("Hall", kNow));
    take(journal.saveReading(spot.id, reading(kNow, 42)));
    const auto before = inOrder(spot.id);
    const DeletedSpot deleted = take(journal.deleteSpot(spot.id, kNow));
    // A deleted spot gives up its name, so a new one may take it. Case does not count, which is
    // why "HALL" stands in the way of "Hall".
    take(journal.createSpot("HALL", kNow));

    const auto clash = journal.restoreSpot(deleted);
    ASSERT_FALSE(clash);
    EXPECT_EQ(clash.error().code, ErrorCode::NameTaken);
    const auto badName = journal.restoreSpot(deleted, "");
    ASSERT_FALSE(badName);
    EXPECT_EQ(badName.error().code, ErrorCode::InvalidName);

    // The two refusals above left the deletion as it was, so the same DeletedSpot still works with
    // a free name. Id and readings come back unchanged; only the name is new.
    const Spot back = take(journal.restoreSpot(deleted, "Hall (old)"));
    EXPECT_EQ(back.id, spot.id);
    EXPECT_EQ(back.name, "Hall (old)");
    EXPECT_EQ(inOrder(spot.id), before);
}

TEST_F(SpotJournalTest, APurgedDeletionIsForGoodAndOnlyOlderOnesArePurged) {
    const Spot old = take(journal.createSpot("Old", kNow));
    const Spot recent = take(journal.createSpot("Recent", kNow));
    for (const Spot& spot : {old, recent}) take(journal.saveReading(spot.id, reading(kNow, 5)));
    // The deletion times are given by the caller and lie 100 seconds apart, so the limit of kNow -
    // 50 used below falls between them.
    const DeletedSpot oldDeleted = take(journal.deleteSpot(old.id, kNow - 100));
    const DeletedSpot recentDeleted = take(journal.deleteSpot(recent.id, kNow));

    // Returns how many spots were purged, not how many readings.
    EXPECT_EQ(take(journal.purgeDeletedSpots(kNow - 50)), 1);
    RawDatabase raw(folder.journalPath());
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM readings"), "1") << "the purged spot's readings went with it";
    // The DeletedSpot alone cannot bring a spot back: once the stored rows are purged, the undo
    // finds nothing.
    const auto gone = journal.restoreSpot(oldDeleted);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().code, ErrorCode::NotFound);
    EXPECT_EQ(take(journal.restoreSpot(recentDeleted)), recent);
    EXPECT_EQ(take(journal.overview(recent.id)).readingCount, 1);
}

TEST_F(SpotJournalTest, ADeletedReadingComesBackInItsPlace) {
    const Spot spot = take(journal.createSpot("Shelf", kNow));
    std::vector<ReadingId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(take(journal.saveReading(spot.id, reading(kNow + i, i))).id);
    }
    const auto before = inOrder(spot.id);
    // Deleting hands back the whole reading with its id. The id is what lets the undo put it back
    // between its neighbours instead of at the end.
    const Reading removed = take(journal.deleteReading(ids[2]));
    EXPECT_EQ(removed, before[2]);
    EXPECT_EQ(inOrder(spot.id).size(), 4u);
    EXPECT_EQ(journal.deleteReading(ids[2]).error().code, ErrorCode::NotFound);

    take(journal.restoreReading(removed));
    EXPECT_EQ(inOrder(spot.id), before);
    // Refused because the reading is there again; a second undo must not make a copy.
    EXPECT_EQ(journal.restoreReading(removed).error().code, ErrorCode::InvalidArgument);
}

TEST_F(SpotJournalTest, RefusedReadingsSaveNothing) {
    const Spot spot = take(journal.createSpot("Shelf", kNow));
    // Each row spoils one field of a valid reading and names a part of the message expected for
    // it.
    struct Case {
        const char* name;
        std::function<void(NewReading&)> spoil;
        const char* problem;
    };
    // The casts make enum values that no enumerator stands for. The limits are tried one step
    // outside: a second before 1970, the first second after 9999, and 4097 bytes where 4096 are
    // allowed.
    const Case cases[] = {
        {"lux not a number", [](NewReading& r) { r.lux = std::nan(""); }, "lux must be a number of 0 or more"},
        {"lux infinite", [](NewReading& r) { r.lux = std::numeric_limits<double>::infinity(); }, "lux must be"},
        {"lux negative", [](NewReading& r) { r.lux = -0.5; }, "lux must be"},
        {"class 0", [](NewReading& r) { r.intensityClass = static_cast<core::IntensityClass>(0); },
         "class must be 1 to 4"},
        {"class 5", [](NewReading& r) { r.intensityClass = static_cast<core::IntensityClass>(5); },
         "class must be 1 to 4"},
        {"mode 3", [](NewReading& r) { r.mode = static_cast<core::DetectionMode>(3); }, "leaf, window or paper"},
        {"unit 2", [](NewReading& r) { r.unit = static_cast<DisplayUnit>(2); }, "lux or foot-candles"},
        {"light 9", [](NewReading& r) { r.light = static_cast<LightSourceKind>(9); }, "light source"},
        {"before 1970", [](NewReading& r) { r.takenAt = -1; }, "between 1970 and the end of 9999"},
        {"after 9999", [](NewReading& r) { r.takenAt = 253402300800; }, "between 1970"},
        {"photo without a name", [](NewReading& r) { r.photoName = ""; }, "needs the photo's file name"},
        {"photo name too long", [](NewReading& r) { r.photoName = std::string(4097, 'x'); }, "at most 4096 bytes"},
        {"hash without a photo", [](NewReading& r) { r.photoHash = std::string(64, '0'); },
         "needs the photo's file name"},
        {"hash too short",
         [](NewReading& r) {
             // The name is needed here, since a hash without one is refused for the missing name,
             // as in the row before, and its length would never be the problem reported.
             r.photoName = "a.jpg";
             r.photoHash = "00";
         },
         "64 hexadecimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for every row, so that the damage of one row does not carry over to the next.
        NewReading bad = reading(kNow, 100);
        c.spoil(bad);
        const auto saved = journal.saveReading(spot.id, bad);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().code, ErrorCode::InvalidReading);
        EXPECT_THAT(saved.error().message, HasSubstr(c.problem));
        // In a batch, one bad reading keeps the good ones out too.
        const auto batch = journal.saveReadings(spot.id, std::vector<NewReading>{reading(kNow, 1), bad});
        ASSERT_FALSE(batch);
        EXPECT_EQ(batch.error().code, ErrorCode::InvalidReading);
    }
    // Counted once after all rows: neither the single saves nor the good reading in each batch may
    // have left anything.
    EXPECT_EQ(take(journal.overview(spot.id)).readingCount, 0);
    EXPECT_EQ(journal.saveReading(spot.id + 1, reading(kNow, 1)).error().code, ErrorCode::NotFound);
}

TEST_F(SpotJournalTest, UnknownIdsAreNotFound) {
    // An id that no spot or reading has in an empty journal. Its digits are looked for in every
    // message below.
    const SpotId missing = 77;
    // The calls return different types, so each is wrapped to give its error alone and all can be
    // run by one loop.
    const std::function<Error()> attempts[] = {
        [&] { return journal.spot(missing).error(); },
        [&] { return journal.renameSpot(missing, "X").error(); },
        [&] { return journal.setSpotLight(missing, std::nullopt, std::nullopt).error(); },
        [&] { return journal.deleteSpot(missing, kNow).error(); },
        [&] { return journal.readings(missing, std::nullopt, 10).error(); },
        [&] { return journal.forEachReading(missing, [](const Reading&) {}).error(); },
        [&] { return journal.overview(missing).error(); },
        [&] { return journal.chart(missing, ChartQuery{}).error(); },
        [&] { return journal.openSpot(missing, 0).error(); },
        [&] { return journal.deleteReading(missing).error(); },
        [&] { return journal.saveReading(missing, reading(kNow, 1)).error(); },
    };
    // The trace shows the place in the list, which tells the failing call.
    for (std::size_t i = 0; i < std::size(attempts); ++i) {
        SCOPED_TRACE(i);
        const Error error = attempts[i]();
        EXPECT_EQ(error.code, ErrorCode::NotFound);
        EXPECT_THAT(error.message, HasSubstr("77"));
    }
}

TEST_F(SpotJournalTest, ASpotsOwnLightAndHoursOverrideWhatReadingsFound) {
    const Spot spot = take(journal.createSpot("Shelf", kNow));
    // The median of the measured values is 2000. The shown values are 2400, 7200 and 4800, so
    // their median is 4800, and the two cannot be mixed up unnoticed.
    for (const double lux : {1000.0, 3000.0, 2000.0}) {
        NewReading r = reading(kNow, lux, LightSourceKind::Fluorescent);
        r.shownLux = 2.4 * lux;  // the daily light comes from the measured value all the same
        take(journal.saveReading(spot.id, r));
    }
    // The first two fields are what the user sets, with nullopt for "not set"; the other two are
    // what the overview must then use.
    struct Case {
        std::optional<LightSourceKind> light;
        std::optional<double> hours;
        LightSourceKind expectedLight;
        double expectedHours;
    };
    // Without a light of its own the spot takes the one its readings found. Without hours it takes
    // those that go with the light in use: 12 for Fluorescent, but 16 once GrowPurple is set.
    const Case cases[] = {
        {std::nullopt, std::nullopt, LightSourceKind::Fluorescent, 12},
        {LightSourceKind::GrowPurple, std::nullopt, LightSourceKind::GrowPurple, 16},
        {std::nullopt, 24.0, LightSourceKind::Fluorescent, 24},
        {LightSourceKind::Daylight, 0.5, LightSourceKind::Daylight, 0.5},
    };
    for (const auto& c : cases) {
        // Each call replaces both settings, and nullopt clears one. The third row thus goes back
        // to Fluorescent although the second had set GrowPurple.
        take(journal.setSpotLight(spot.id, c.light, c.hours));
        const SpotOverview overview = take(journal.overview(spot.id));
        EXPECT_EQ(overview.light, c.expectedLight);
        EXPECT_EQ(overview.hours, c.expectedHours);
        ASSERT_TRUE(overview.dailyLightIntegral);
        // Goes by the measured median, 2000, while the median the overview shows just below is the
        // 4800 of the shown values.
        EXPECT_DOUBLE_EQ(*overview.dailyLightIntegral,
                         dailyLightIntegralFromLux(2000, c.expectedLight, c.expectedHours));
        EXPECT_EQ(overview.medianLux, 4800);
        EXPECT_EQ(overview.lightNeed, core::IntensityClass::Medium) << "the readings' class, whatever the light";
    }
    // The hours must be above 0 and at most 24: 0.5 and 24 were accepted above, 0 and 24.5 are
    // not. NaN is refused as well.
    for (const double hours : {0.0, -1.0, 24.5, std::nan("")}) {
        const auto refused = journal.setSpotLight(spot.id, std::nullopt, hours);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code, ErrorCode::InvalidArgument);
    }
    // 0.5 is what the last row of the cases had set.
    EXPECT_EQ(take(journal.spot(spot.id)).lightHours, 0.5) << "refusals changed nothing";
}

}  // namespace
}  // namespace quillow::spots

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A later version may store a light source this one does not know: the rest
// is read, and the row is named.
TEST(SpotJournalUnknownValues, ARowThisVersionCannotReadIsNamedAndTheRestRead) {
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    const Spot sill = take(journal.createSpot("Sill", kNow));
    const Spot desk = take(journal.createSpot("Desk", kNow));
    const ReadingId good = take(journal.saveReading(sill.id, reading(kNow, 100))).id;
    // The row to be spoiled is the newest of its spot, so the latest reading has to be found by
    // passing over it.
    const ReadingId bad = take(journal.saveReading(sill.id, reading(kNow + 1, 200))).id;
    take(journal.saveReading(desk.id, reading(kNow, 300)));
    {
        // Writes to the rows directly, since the journal itself would refuse such values. The
        // inner block closes this second connection before the journal reads again.
        RawDatabase raw(folder.journalPath());
        raw.exec("UPDATE readings SET light_source = 'xenon' WHERE id = " + std::to_string(bad));
        raw.exec("UPDATE spots SET light_source = 'plasma' WHERE id = " + std::to_string(desk.id));
    }
    const std::string named = "Reading " + std::to_string(bad) + " has a light source \u201cxenon\u201d";

    const auto rows = take(journal.listSpots(kNow, 0));
    ASSERT_EQ(rows.size(), 2u);
    // The unreadable row still counts as a reading, though it cannot be shown as the latest.
    EXPECT_EQ(rows[0].readingCount, 2);
    ASSERT_TRUE(rows[0].latest);
    EXPECT_EQ(rows[0].latest->id, good) << "the newest reading that can be read";
    ASSERT_EQ(rows[0].problems.size(), 1u);
    EXPECT_THAT(rows[0].problems.front(), HasSubstr(named));
    ASSERT_EQ(rows[1].problems.size(), 1u);
    EXPECT_THAT(rows[1].problems.front(), HasSubstr("\u201cplasma\u201d"));
    // A spot whose stored light is unknown is treated as having none set. It stays in the list and
    // its problem is reported beside it.
    EXPECT_EQ(rows[1].spot.lightSource, std::nullopt) << "taken as measured";

    const OpenedSpot opened = take(journal.openSpot(sill.id, 0));
    // The page leaves the row out and lists a problem in its place, so the call as a whole still
    // succeeds.
    ASSERT_EQ(opened.firstPage.readings.size(), 1u);
    EXPECT_EQ(opened.firstPage.readings.front().id, good);
    ASSERT_EQ(opened.firstPage.problems.size(), 1u);
    // The median of 100 and 200: the unreadable row's lux is still used.
    EXPECT_EQ(opened.overview.medianLux, 150) << "statistics need no light source";

    std::vector<ReadingId> visited;
    std::vector<std::string> problems;
    // The bad row is not passed to the callback and does not make the call fail; its message goes
    // into the list given as the last argument.
    take(journal.forEachReading(
        sill.id, [&](const Reading& r) { visited.push_back(r.id); }, &problems));
    EXPECT_THAT(visited, ElementsAre(good));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems.front(), HasSubstr(named));
    EXPECT_EQ(take(journal.spots()).size(), 2u);
}

}  // namespace
}  // namespace quillow::spots
