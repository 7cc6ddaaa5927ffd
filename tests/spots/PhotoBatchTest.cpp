/*
 * Checks that a journal saves a batch of photo readings whole or not at all, while single photos
 * that repeat or carry an impossible time are skipped with a reason. Photos are told apart by
 * content hash, not by file name, so the helpers build readings from a name and a content number.
 * The fixture's tests use one process and a journal in a folder of their own. The tests across
 * processes start a child that writes to the journal until it is killed or runs out of room, then
 * open the same journal in the parent and count what was kept.
 */
#include "spots/PhotoBatch.h"
#include "spots/PhotoName.h"
#include "spots/SpotJournal.h"
#include "spots/SpotName.h"

#include "ChildProcess.h"
#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>

#include <sys/resource.h>

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Times here are whole seconds, so kNow - 3 * kDay is the same time of day three days earlier.
constexpr std::int64_t kDay = 86400;

// A hash whose content is told by `n`: 64 hex digits.
std::string hashOf(int n) {
    // Room for 64 digits and the closing null that snprintf writes.
    char text[65] = {};
    // Zeros pad the number on the left, so hashOf(1) is 63 zeros and a 1. Different numbers of 0
    // or more give different hashes, and the digits are lower case.
    std::snprintf(text, sizeof text, "%064x", n);
    return text;
}

// Starts from a plain valid reading and adds the two photo fields. Two calls with the same
// `content` make the same photo for the journal, whatever name, time or lux they carry.
NewReading photo(std::string name, int content, std::int64_t takenAt, double lux = 500) {
    NewReading r = reading(takenAt, lux);
    r.photoName = std::move(name);
    r.photoHash = hashOf(content);
    return r;
}

// Gives each test a new folder and an open journal. The order of the fields matters: the journal
// is opened from the folder's path and the log, so both must be built before it, and they outlive
// it when the fixture is torn down.
class PhotoBatchTest : public ::testing::Test {
protected:
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);

    // Collects the spot's readings in the order they were saved, which is not the order the photos
    // were taken in. Tests rely on this to find a batch's readings after the ones saved earlier.
    std::vector<Reading> inOrder(SpotId spot) {
        std::vector<Reading> all;
        take(journal.forEachReading(spot, [&](const Reading& r) { all.push_back(r); }));
        return all;
    }
    std::int64_t count(SpotId spot) { return take(journal.readingCount(spot)); }
};

TEST_F(PhotoBatchTest, APhotoRepeatedInTheBatchOrAlreadyInTheSpotIsSkippedWithItsReason) {
    const Spot sill = take(journal.createSpot("Sill", kNow));
    // The id is kept because a later skip has to name this very reading as the one that already
    // holds content 1.
    const ReadingId earlier =
        take(journal.savePhotoReadings(sill.id, std::vector{photo("IMG_1.jpg", 1, kNow)})).saved.front().reading;

    const std::vector<NewReading> batch = {
        photo("IMG_2.jpg", 2, kNow - 3 * kDay),
        photo("IMG_1 copy.jpg", 1, kNow - 2 * kDay),  // the same photo as one the spot holds
        photo("IMG_3.jpg", 3, kNow - kDay),
        photo("IMG_2 (1).jpg", 2, kNow - 3 * kDay),  // a copy of the batch's first
        photo("IMG_4.jpg", 4, kNow - 4 * kDay),
    };
    const PhotoBatchSaved result = take(journal.savePhotoReadings(sill.id, batch));
    EXPECT_EQ(result.spot, sill);
    EXPECT_FALSE(result.spotCreated);
    ASSERT_EQ(result.saved.size(), 3u);
    // An index is the photo's place in the batch as it was given, not its place among the saved
    // ones. Photos 1 and 3 are skipped, so the three saved are 0, 2 and 4.
    EXPECT_EQ(result.saved[0].index, 0u);
    EXPECT_EQ(result.saved[1].index, 2u);
    EXPECT_EQ(result.saved[2].index, 4u);
    // Each reason points to a different thing: AlreadyInSpot carries the id of the reading that
    // holds the photo, RepeatedInBatch the index of the first copy in the batch. The other field
    // stays empty.
    EXPECT_THAT(result.skipped, ElementsAre(SkippedPhoto{1, PhotoSkipReason::AlreadyInSpot, earlier, std::nullopt},
                                            SkippedPhoto{3, PhotoSkipReason::RepeatedInBatch, std::nullopt, 0u}));
    EXPECT_EQ(result.skippedFor(PhotoSkipReason::AlreadyInSpot), 1u);
    EXPECT_EQ(result.skippedFor(PhotoSkipReason::RepeatedInBatch), 1u);

    // Each kept with its time taken, name and content.
    const auto kept = inOrder(sill.id);
    // One reading from before and three from the batch. The earlier one was saved first and sits
    // at 0 although its photo is the newest, so the batch begins at 1.
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[1].id, result.saved[0].reading);
    EXPECT_EQ(kept[1].photoName, "IMG_2.jpg");
    EXPECT_EQ(kept[1].photoHash, hashOf(2));
    EXPECT_EQ(kept[1].takenAt, kNow - 3 * kDay);

    // The same folder imported again saves nothing; another spot takes them.
    const PhotoBatchSaved again = take(journal.savePhotoReadings(sill.id, batch));
    EXPECT_TRUE(again.saved.empty());
    EXPECT_EQ(again.skippedFor(PhotoSkipReason::AlreadyInSpot), 5u) << "the copy too: the spot holds it";
    EXPECT_EQ(count(sill.id), 4);
    const PhotoBatchSaved desk = take(journal.savePhotoReadings("Desk", kNow, batch));
    EXPECT_TRUE(desk.spotCreated);
    // Five photos less the one copy. Content 1 is saved here although Sill holds it, because a
    // photo has to be unique within its spot only.
    EXPECT_EQ(desk.saved.size(), 4u);

    // The spot's rule holds for a single save too, and for an undo.
    const auto single = journal.saveReading(sill.id, photo("IMG_3 again.jpg", 3, kNow));
    ASSERT_FALSE(single);
    EXPECT_EQ(single.error().code, ErrorCode::InvalidReading);
    EXPECT_THAT(single.error().message, HasSubstr("is in this spot already"));
    // kept[2] is IMG_3, content 3. Deleting it frees that content for the next save, and the undo
    // is then refused because it would put the same photo in the spot twice.
    const Reading removed = take(journal.deleteReading(kept[2].id));
    take(journal.savePhotoReadings(sill.id, std::vector{photo("IMG_3 again.jpg", 3, kNow)}));
    EXPECT_EQ(journal.restoreReading(removed).error().code, ErrorCode::InvalidArgument);
}

TEST_F(PhotoBatchTest, AHashIsOneContentWhateverItsCase) {
    const Spot sill = take(journal.createSpot("Sill", kNow));
    // The content number does not matter here, since both hashes are replaced by ones that differ
    // in case only.
    NewReading upper = photo("A.jpg", 0, kNow);
    upper.photoHash = std::string(64, 'A');
    NewReading lower = photo("B.jpg", 0, kNow);
    lower.photoHash = std::string(64, 'a');
    const PhotoBatchSaved result = take(journal.savePhotoReadings(sill.id, std::vector{upper, lower}));
    ASSERT_EQ(result.saved.size(), 1u);
    EXPECT_THAT(result.skipped, ElementsAre(SkippedPhoto{1, PhotoSkipReason::RepeatedInBatch, std::nullopt, 0u}));
    // The upper-case photo came first and was the one saved, yet its hash comes back in lower
    // case. Comparing hashes depends on this one form.
    EXPECT_EQ(inOrder(sill.id).front().photoHash, std::string(64, 'a'));
}

TEST_F(PhotoBatchTest, ANewSpotNameGoesByTheNameRules) {
    const Spot kitchen = take(journal.createSpot("Kitchen", kNow));
    const std::vector<NewReading> batch = {photo("IMG_1.jpg", 1, kNow)};

    // One row is a name as a user might type it and the error it must give; `name` only labels the
    // row in a failure.
    struct Refused {
        const char* name;
        std::string typed;
        ErrorCode code;
    };
    // The literal with \xfc is split in two because a hex escape takes in every hex digit after
    // it, and the "c" of "che" is one.
    const Refused refused[] = {
        {"empty", "", ErrorCode::InvalidName},
        {"only spaces", "   ", ErrorCode::InvalidName},
        {"a line break", "Sill\nleft", ErrorCode::InvalidName},
        {"not UTF-8",
         "K\xfc"
         "che",
         ErrorCode::InvalidName},
        {"a direction override", "Sill \u202e", ErrorCode::InvalidName},
        {"81 characters", std::string(81, 'x'), ErrorCode::NameTooLong},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto saved = journal.savePhotoReadings(c.typed, kNow, batch);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().code, c.code);
    }
    // Kitchen is the one spot. A refused name must leave nothing behind, so neither a spot nor a
    // reading may come from the six tries above.
    EXPECT_EQ(take(journal.spots()).size(), 1u) << "no spot was made";

    // An existing spot by the journal's rule: case and spaces do not count.
    const PhotoBatchSaved found = take(journal.savePhotoReadings("  KITCHEN ", kNow, batch));
    EXPECT_FALSE(found.spotCreated);
    EXPECT_EQ(found.spot.id, kitchen.id);
    // The time differs from Kitchen's by 5 seconds to show that a new spot takes its creation time
    // from this argument. The spaces around the name are dropped before it is stored.
    const PhotoBatchSaved made = take(journal.savePhotoReadings(" Hall ", kNow + 5, batch));
    EXPECT_TRUE(made.spotCreated);
    EXPECT_EQ(made.spot.name, "Hall");
    EXPECT_EQ(made.spot.createdAt, kNow + 5);
    // Saving by id never makes a spot: an id that no spot has is an error, whereas an unknown name
    // creates one.
    EXPECT_EQ(journal.savePhotoReadings(made.spot.id + 100, batch).error().code, ErrorCode::NotFound);
}

TEST_F(PhotoBatchTest, ABadValueRefusesTheWholeBatchAndAnOddClockSkipsOnePhoto) {
    const Spot sill = take(journal.createSpot("Sill", kNow));
    // `spoil` breaks one field of a valid photo, and `said` is a part of the message that must
    // come back. The row thus checks that the refusal is for this field and not for another.
    struct Case {
        const char* name;
        std::function<void(NewReading&)> spoil;
        const char* said;
    };
    // Messages count photos from 1, so the spoiled photo at index 1 is called photo 2.
    const Case cases[] = {
        {"no content hash", [](NewReading& r) { r.photoHash.reset(); }, "Photo 2 of the batch has no content hash"},
        {"no file name", [](NewReading& r) { r.photoName.reset(); }, "Photo 2 of the batch has no file name"},
        {"an empty file name", [](NewReading& r) { r.photoName = ""; }, "needs the photo's file name"},
        {"a short hash", [](NewReading& r) { r.photoHash = "abc"; }, "64 hexadecimal digits"},
        {"a hash that is not hex", [](NewReading& r) { r.photoHash = std::string(63, '0') + "g"; }, "64 hexadecimal"},
        {"lux not a number", [](NewReading& r) { r.lux = std::nan(""); }, "lux must be a number"},
        {"shown lux negative", [](NewReading& r) { r.shownLux = -1; }, "shown lux must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewReading bad = photo("IMG_2.jpg", 2, kNow);
        c.spoil(bad);
        // The good photo stands before the bad one on purpose. A save that wrote photos as it went
        // and stopped at the bad one would leave a reading behind, and the count of 0 below would
        // fail.
        const auto saved = journal.savePhotoReadings(sill.id, std::vector{photo("IMG_1.jpg", 1, kNow), bad});
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().code, ErrorCode::InvalidReading);
        EXPECT_THAT(saved.error().message, HasSubstr(c.said));
        EXPECT_THAT(saved.error().message, HasSubstr("nothing was saved"));
        // The same refusal by name must not leave an empty "New spot" either, which the count of
        // spots after the loop shows.
        const auto named = journal.savePhotoReadings("New spot", kNow, std::vector{bad});
        ASSERT_FALSE(named);
    }
    EXPECT_EQ(count(sill.id), 0);
    EXPECT_EQ(take(journal.spots()).size(), 1u);

    // A day before 1970 and the first second of the year 10000 lie just outside the times a
    // reading may have. In a batch such a photo is skipped and the others are saved, unlike the
    // wrong values above, which refuse everything.
    const PhotoBatchSaved odd = take(
        journal.savePhotoReadings(sill.id, std::vector{photo("reset clock.jpg", 1, -86400), photo("IMG_2.jpg", 2, kNow),
                                                       photo("year 10000.jpg", 3, 253402300800)}));
    EXPECT_EQ(odd.saved.size(), 1u);
    EXPECT_THAT(odd.skipped, ElementsAre(SkippedPhoto{0, PhotoSkipReason::TimeOutOfRange, std::nullopt, std::nullopt},
                                         SkippedPhoto{2, PhotoSkipReason::TimeOutOfRange, std::nullopt, std::nullopt}));
    // An empty batch is no error: it succeeds and saves nothing.
    EXPECT_EQ(take(journal.savePhotoReadings(sill.id, std::vector<NewReading>{})).saved.size(), 0u);
}

// A file name is what the file system gave: its bytes come back exactly,
// and the screens and exports get UTF-8 that shows them.
TEST_F(PhotoBatchTest, FileNamesOfAnyBytesComeBackExactly) {
    const Spot sill = take(journal.createSpot("Sill", kNow));
    // The last name gives its length, 12, because a string built from the bare literal would end
    // at the null byte.
    const std::string names[] = {
        "K\xfc"
        "che.jpg",  // Latin-1
        "IMG\xff\xfe.jpg",
        "two\nlines \"quoted\".jpg",
        "\xe2\x82.jpg",  // a cut-off sequence
        "K\u00fcche \U0001F33F.jpg",
        std::string("nul\0byte.jpg", 12),
    };
    std::vector<NewReading> batch;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The index serves as content too, so no photo counts as a copy of another and all six are
        // saved.
        batch.push_back(photo(names[i], static_cast<int>(i), kNow + static_cast<std::int64_t>(i)));
    }
    take(journal.savePhotoReadings(sill.id, batch));
    {
        platform::Log again;
        // A second journal on the same file has to read the names from disk, so nothing the first
        // one may hold in memory can hide a loss.
        SpotJournal reopened = openJournal(folder.journalPath(), again);
        std::vector<std::string> back;
        take(reopened.forEachReading(sill.id, [&](const Reading& r) { back.push_back(*r.photoName); }));
        EXPECT_THAT(back, ElementsAre(names[0], names[1], names[2], names[3], names[4], names[5]));
    }
    // What other programs reading the file see: text, never stray bytes.
    RawDatabase raw(folder.journalPath());
    // Bytes that are not valid UTF-8, and the null byte, are stored as \x and two hex digits. Line
    // breaks and quotes are valid text and stay as they are.
    const auto stored = raw.column("SELECT photo_name FROM readings ORDER BY id");
    EXPECT_THAT(stored, ElementsAre("K\\xfcche.jpg", "IMG\\xff\\xfe.jpg", "two\nlines \"quoted\".jpg", "\\xe2\\x82.jpg",
                                    "K\u00fcche \U0001F33F.jpg", "nul\\x00byte.jpg"));
    // The four are the names with \xfc, with \xff\xfe, with the cut-off sequence and with the null
    // byte. The other two equal their stored text and need no second copy.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM readings WHERE photo_name_bytes IS NOT NULL"), "4")
        << "the exact bytes are kept only where the text differs";
}

// Compares the two forms of a name. The text form escapes only what cannot stand in UTF-8 text,
// and the null byte; the visible form also escapes controls, line separators and direction marks,
// which a screen would act on instead of showing.
TEST(PhotoName, TextAndVisibleFormsAreUtf8AndShowEveryByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        std::string visible;
    };
    // The overlong slash and the surrogate have the shape of UTF-8 sequences but are not allowed
    // in it, so each of their bytes is escaped on its own. Quotes are left alone in both forms.
    const Case cases[] = {
        {"plain", "IMG_0001.HEIC", "IMG_0001.HEIC", "IMG_0001.HEIC"},
        {"UTF-8", "K\u00fcche \U0001F33F.jpg", "K\u00fcche \U0001F33F.jpg", "K\u00fcche \U0001F33F.jpg"},
        {"Latin-1",
         "K\xfc"
         "che.jpg",
         "K\\xfcche.jpg", "K\\xfcche.jpg"},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         "a\\xc0\\xafb", "a\\xc0\\xafb"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        {"cut off at the end", "photo\xe2\x82", "photo\\xe2\\x82", "photo\\xe2\\x82"},
        {"line break and tab", "a\nb\tc\rd", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"other controls", std::string("a\x01\x7f", 3) + "\u0085", std::string("a\x01\x7f", 3) + "\u0085",
         "a\\x01\\x7f\\u0085"},
        {"NUL", std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
        {"separators and overrides", "a\u2028b\u202ec\u2066", "a\u2028b\u202ec\u2066", "a\\u2028b\\u202ec\\u2066"},
        {"quotes", "\"sunny\" 'sill'.jpg", "\"sunny\" 'sill'.jpg", "\"sunny\" 'sill'.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(photoNameText(c.bytes), c.text);
        EXPECT_EQ(visiblePhotoName(c.bytes), c.visible);
        // Holds for every row, also where the bytes given are not UTF-8 at all.
        EXPECT_TRUE(isWellFormedUtf8(visiblePhotoName(c.bytes)));
    }
}

// Photos taken last week and saved today sit with last week's readings: in
// the readings list, as the latest, in the charts and the medians.
TEST_F(PhotoBatchTest, PhotosTakenEarlierListAndChartAtTheirOwnTime) {
    const Spot sill = take(journal.createSpot("Sill", kNow));
    const ReadingId today = take(journal.saveReading(sill.id, reading(kNow, 900))).id;
    // Saved in another order than taken.
    std::vector<NewReading> lastWeek;
    // Each day's lux is 100 times its number, so 500, 700 and 600 are saved in that order and a
    // value tells which day it came from.
    for (const int day : {5, 7, 6}) {
        lastWeek.push_back(photo("IMG_" + std::to_string(day) + ".jpg", day, kNow - day * kDay, 100.0 * day));
    }
    take(journal.savePhotoReadings(sill.id, lastWeek));
    // Saved after all the others but taken before today's, so a "latest" that went by id would
    // pick this one.
    const ReadingId yesterday = take(journal.saveReading(sill.id, reading(kNow - kDay, 50))).id;

    const OpenedSpot opened = take(journal.openSpot(sill.id, 0));
    std::vector<std::int64_t> listed;
    for (const Reading& r : opened.firstPage.readings) listed.push_back((kNow - r.takenAt) / kDay);
    EXPECT_THAT(listed, ElementsAre(0, 1, 5, 6, 7)) << "newest taken first";
    ASSERT_TRUE(opened.overview.latest);
    EXPECT_EQ(opened.overview.latest->id, today) << "the reading taken last, not the one saved last";
    // The five values in order are 50, 500, 600, 700 and 900, and the middle one is 600.
    EXPECT_EQ(opened.overview.medianLux, 600);
    ASSERT_EQ(opened.days.size(), 5u);
    std::vector<std::int64_t> charted;
    // A bucket may start earlier in its day than the reading was taken; the whole-number division
    // drops that part and leaves the number of days.
    for (const ChartBucket& b : opened.days) charted.push_back((kNow - b.start) / kDay);
    EXPECT_THAT(charted, ElementsAre(7, 6, 5, 1, 0)) << "oldest first, each on its own day";
    EXPECT_EQ(opened.days.front().meanLux, 700);
    // Seven days of history, oldest first, end with today at index 6. Index 0 is therefore six
    // days ago, and the photo taken seven days ago falls outside.
    const auto rows = take(journal.listSpots(kNow, 0, 7));
    EXPECT_EQ(rows.front().latest->id, today);
    EXPECT_EQ(rows.front().history[0].medianLux, 600) << "six days ago";
    EXPECT_EQ(rows.front().history[1].medianLux, 500) << "five days ago";
    EXPECT_EQ(rows.front().history[5].medianLux, 50) << "yesterday";

    // Pages walk the same order, a reading deleted between pages or not.
    std::vector<ReadingId> paged;
    ReadingPage page = take(journal.readings(sill.id, std::nullopt, 2));
    for (const Reading& r : page.readings) paged.push_back(r.id);
    // The first page of two ended with this reading. The cursor is a place in the order and not a
    // row that must still exist, so the walk goes on with the remaining three.
    take(journal.deleteReading(yesterday));
    while (page.nextBefore) {
        page = take(journal.readings(sill.id, page.nextBefore, 2));
        for (const Reading& r : page.readings) paged.push_back(r.id);
    }
    ASSERT_EQ(paged.size(), 5u);
    EXPECT_EQ(paged[0], today);
    EXPECT_EQ(paged[1], yesterday);
}

// In a forked child: saves batches of photo readings, each of `size` new
// photos, writing each batch's number down `output` once it is saved.
[[noreturn]] void saveBatchesUntilKilled(const std::filesystem::path& file, SpotId spot, int size, int firstContent,
                                         int output) {
    platform::Log log;
    auto journal = SpotJournal::open(file, log);
    // _exit ends the child at once, without running the exit handlers it shares with the test
    // program. Codes 2, 3 and 4 tell which step failed and cannot be mistaken for a kill.
    if (!journal) ::_exit(2);
    for (int batch = 0;; ++batch) {
        std::vector<NewReading> photos;
        for (int i = 0; i < size; ++i) {
            // Content numbers never repeat within a round: with firstContent 2,000,000, batch 3
            // and photo 5 give 2,000,905. File names do repeat in each batch, which does not
            // matter to the journal.
            photos.push_back(photo("IMG_" + std::to_string(i) + ".jpg", firstContent + batch * size + i, kNow - i));
        }
        const auto saved = journal->savePhotoReadings(spot, photos);
        if (!saved || saved->saved.size() != static_cast<std::size_t>(size)) ::_exit(3);
        // The number is written only after the save has returned, so whatever the parent reads
        // stands for a batch that must survive the kill.
        if (::write(output, &batch, sizeof batch) != static_cast<ssize_t>(sizeof batch)) ::_exit(4);
    }
}

TEST(PhotoBatchAcrossProcesses, AKillAtAnyInstantLeavesWholeBatchesOrNone) {
    SpotsFolder folder;
    const auto file = folder.journalPath();
    SpotId spot = 0;
    {
        platform::Log log;
        // The journal is closed again before any child is started, because an SQLite connection
        // must not be carried across a fork.
        spot = take(openJournal(file, log).createSpot("Window sill", kNow)).id;
    }
    constexpr int kSize = 300;
    // A fixed seed repeats the same numbers of batches in every run; the instant at which the kill
    // lands within a batch still varies.
    std::mt19937 random(0xba7c4);
    std::uniform_int_distribution<int> batchesBeforeKill(0, 6);
    int acknowledged = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every round's photos are new ones.
        const Child child = startChild(
            [&](int output) -> int { saveBatchesUntilKilled(file, spot, kSize, round * 1'000'000, output); });
        const int killAfter = batchesBeforeKill(random);
        int batch = 0;
        // Waits for the chosen number of batches, possibly none. Numbers that were written before
        // the kill took effect are read afterwards and count as acknowledged too.
        for (int seen = 0; seen < killAfter && readExactly(child.output, &batch, sizeof batch); ++seen) ++acknowledged;
        ::kill(child.pid, SIGKILL);
        while (readExactly(child.output, &batch, sizeof batch)) ++acknowledged;
        ::close(child.output);
        // A child ended by a signal is reported as 128 plus the signal's number. One of the
        // writer's own exit codes here would mean that a save failed before the kill.
        ASSERT_EQ(waitFor(child), 128 + SIGKILL) << "the writer stopped by itself";

        platform::Log log;
        SpotJournal journal = openJournal(file, log);
        const std::int64_t present = take(journal.readingCount(spot));
        EXPECT_EQ(present % kSize, 0) << present << " readings: half a batch was kept";
        // More may be present than acknowledged, since the kill can land after a batch is saved
        // and before its number is written.
        EXPECT_GE(present, static_cast<std::int64_t>(acknowledged) * kSize) << "an acknowledged batch is lost";
        // The next round starts from what was really found. With 1,200 readings present and 3
        // batches acknowledged, it goes on from 4.
        acknowledged = static_cast<int>(present / kSize);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(RawDatabase(file).scalar("PRAGMA integrity_check"), "ok");
    }
}

// The disk fills halfway through a batch: the journal says so and keeps
// none of it, and takes the batch whole once there is room.
TEST(PhotoBatchAcrossProcesses, AFullDiskMidBatchSavesNoneOfIt) {
    SpotsFolder folder;
    const auto file = folder.journalPath();
    SpotId spot = 0;
    {
        platform::Log log;
        SpotJournal journal = openJournal(file, log);
        spot = take(journal.createSpot("Shelf", kNow)).id;
        // This one reading has to outlive the failed batch, which is why the count further down is
        // 1 and not 0.
        take(journal.savePhotoReadings(spot, std::vector{photo("first.jpg", 1, kNow)}));
    }
    std::vector<NewReading> batch;
    for (int i = 0; i < 3000; ++i) {
        // Contents start at 1000 to stay clear of the first photo's content 1, so none of the 3000
        // is skipped.
        batch.push_back(photo("IMG_" + std::to_string(i) + ".jpg", 1000 + i, kNow - i));
    }
    // The child's exit code is 0 when the save was refused, as the test wants, and 1 when it went
    // through. Codes 2 and 98 mean that the test could not be set up.
    const Child child = startChild([&](int output) {
        platform::Log log;
        auto journal = SpotJournal::open(file, log, kQuickOptions);
        if (!journal) return 2;
        // Files may not grow past 256 KiB from here: writes fail as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Going past the limit raises SIGXFSZ, which would end the process; with the signal
        // ignored, the write fails with an error instead. The limit belongs to the child alone, so
        // the parent can write the whole batch later.
        const rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
        const auto saved = journal->savePhotoReadings(spot, batch);
        writeAll(output, saved ? std::string("saved") : saved.error().message);
        return saved ? 1 : 0;
    });
    // Reads to the end before waiting, so that the child cannot be stuck writing while the parent
    // waits for it.
    const std::string message = readAll(child.output);
    ASSERT_EQ(waitFor(child), 0) << message;
    EXPECT_THAT(message, HasSubstr("Could not save the photos' readings"));

    platform::Log log;
    SpotJournal journal = openJournal(file, log);
    EXPECT_EQ(take(journal.readingCount(spot)), 1);
    EXPECT_EQ(RawDatabase(file).scalar("PRAGMA integrity_check"), "ok");
    // All 3000 are saved and none is skipped as already there, which also shows that the failed
    // try left no photo behind.
    EXPECT_EQ(take(journal.savePhotoReadings(spot, batch)).saved.size(), batch.size());
}

}  // namespace
}  // namespace quillow::spots
