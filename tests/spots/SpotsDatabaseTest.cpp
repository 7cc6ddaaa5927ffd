/*
 * Checks what opening a journal does with whatever it finds at the path. The tests lay down a
 * file, such as an older release's tables, another program's database or garbage, open it through
 * SpotJournal, and look at the outcome through the journal, a separate raw connection and the
 * folder's file names. Old formats are migrated with their readings; unknown formats and locked
 * files are refused and left alone; unusable files are renamed aside with one log line. Inner
 * scopes close one connection before the next step needs the file settled. The last two tests
 * cover folders and the default path.
 */
#include "spots/SpotsDatabase.h"
#include "spots/SpotsSchema.h"

#include "SpotsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include <sys/stat.h>

namespace quillow::spots {
namespace {

namespace fs = std::filesystem;
using namespace quillow::spots::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The first release's tables, written out by hand as that release created
// them: the migration must take such a file as it is.
constexpr std::string_view kHandWrittenVersion1 = R"sql(
CREATE TABLE spots (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL
) STRICT;
CREATE TABLE readings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spot_id INTEGER NOT NULL REFERENCES spots(id) ON DELETE CASCADE,
    taken_at INTEGER NOT NULL,
    lux REAL NOT NULL CHECK (lux >= 0),
    unit TEXT NOT NULL CHECK (unit IN ('lux', 'fc')),
    intensity_class INTEGER NOT NULL CHECK (intensity_class BETWEEN 1 AND 4),
    detection_mode TEXT NOT NULL CHECK (detection_mode IN ('leaf', 'window', 'paper')),
    light_source TEXT NOT NULL,
    photo_name TEXT
) STRICT;
CREATE INDEX readings_by_spot ON readings(spot_id, id);
CREATE INDEX readings_by_lux ON readings(spot_id, lux);
CREATE INDEX readings_by_time ON readings(spot_id, taken_at, lux);
INSERT INTO spots VALUES (1, 'Kitchen sill', 'kitchen sill', 1700000000);
INSERT INTO spots VALUES (2, 'Bob''s "desk"; 🌿', 'bob''s "desk"; 🌿', 1700000100);
INSERT INTO readings VALUES (1, 1, 1700000500, 2500.5, 'lux', 3, 'window', 'daylight', NULL);
INSERT INTO readings VALUES (2, 2, 1700000600, 140, 'fc', 2, 'leaf', 'led_warm', NULL);
INSERT INTO readings VALUES (3, 1, 1700000400, 12000, 'lux', 4, 'paper', 'grow_purple', 'IMG_0001.HEIC');
PRAGMA user_version = 1;
)sql";

// Returns the names in declared order, which cid gives, so the callers also pin down where new
// columns were added. The table name is pasted between quotes into the SQL and must be a plain
// name; the callers pass literals.
std::vector<std::string> columnsOf(RawDatabase& raw, std::string_view table) {
    return raw.column("SELECT name FROM pragma_table_info('" + std::string(table) + "') ORDER BY cid");
}

// Finds the files that were renamed out of the way, companions such as -wal included. An empty
// result is how the tests show that nothing was moved.
std::vector<std::string> asideNames(const SpotsFolder& folder) {
    std::vector<std::string> found;
    for (const auto& name : folder.names()) {
        if (name.find(".broken-") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

TEST(SpotsDatabase, AVersion1FileIsBroughtToTheCurrentFormatWithItsReadings) {
    SpotsFolder folder;
    {
        RawDatabase v1(folder.journalPath());
        v1.exec(kHandWrittenVersion1);
    }
    EXPECT_EQ(schemaVersion1Sql().substr(0, 60), kHandWrittenVersion1.substr(0, 60))
        << "the shipped first step must not change";

    platform::Log log;
    {
        SpotJournal journal = openJournal(folder.journalPath(), log);
        const auto spots = take(journal.spots());
        ASSERT_EQ(spots.size(), 2u);
        EXPECT_EQ(spots[0].name, "Kitchen sill");
        EXPECT_EQ(spots[1].name, "Bob's \"desk\"; 🌿");
        EXPECT_EQ(spots[0].lightSource, std::nullopt) << "a new column starts empty";
        EXPECT_EQ(spots[0].lightHours, std::nullopt);

        // Saved order, not time order: reading 3 was taken earlier but saved later.
        std::vector<Reading> kitchen;
        ASSERT_TRUE(journal.forEachReading(1, [&](const Reading& r) { kitchen.push_back(r); }));
        ASSERT_EQ(kitchen.size(), 2u);
        EXPECT_EQ(kitchen[0].lux, 2500.5);
        EXPECT_EQ(kitchen[0].shownLux, 3000) << "1.2 × 2500.5, rounded as the result showed it";
        EXPECT_EQ(kitchen[1].shownLux, 14500);
        EXPECT_EQ(kitchen[0].mode, core::DetectionMode::Window);
        EXPECT_EQ(kitchen[1].photoName, "IMG_0001.HEIC");
        EXPECT_EQ(kitchen[1].light, LightSourceKind::GrowPurple);

        // The new columns work, and without them the overview falls back.
        const auto before = take(journal.overview(1));
        EXPECT_EQ(before.light, LightSourceKind::Daylight) << "the light of the reading taken last";
        EXPECT_EQ(before.hours, 12);
        take(journal.setSpotLight(1, LightSourceKind::GrowPurple, 10.5));
        const auto after = take(journal.overview(1));
        EXPECT_EQ(after.light, LightSourceKind::GrowPurple);
        EXPECT_EQ(after.hours, 10.5);

        // Ids go on after the file's own.
        EXPECT_EQ(take(journal.saveReading(2, reading(1700001000, 50))).id, 4);
        EXPECT_EQ(take(journal.createSpot("Hall", 1700001000)).id, 3);
    }
    // A new connection sees what really reached the file: the format number and the WAL mode are
    // both kept in its header.
    RawDatabase raw(folder.journalPath());
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), std::to_string(kSchemaVersion));
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
    EXPECT_THAT(columnsOf(raw, "spots"),
                ElementsAre("id", "name", "name_key", "created_at", "light_source", "light_hours", "deleted_at"));
    EXPECT_THAT(columnsOf(raw, "readings"),
                ElementsAre("id", "spot_id", "taken_at", "lux", "unit", "intensity_class", "detection_mode",
                            "light_source", "photo_name", "shown_lux", "photo_name_bytes", "photo_hash"));
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(asideNames(folder).empty());
}

// The second release's file: readings kept with their measured lux only.
// Paper mode, 918 lux measured: the result showed "Low · 2,250 Lux" (or
// "85 to 205 Fc"); 1,200 lux showed "Medium · 3,000 Lux".
TEST(SpotsDatabase, AVersion2FileGetsEachReadingAsTheResultShowedIt) {
    SpotsFolder folder;
    {
        RawDatabase v2(folder.journalPath());
        // Version 2 is laid down as the version 1 tables plus two columns on spots. The inserts
        // give their values by position, so the two new ones come last, where ALTER TABLE appends
        // them.
        v2.exec(std::string(schemaVersion1Sql()) + R"sql(
ALTER TABLE spots ADD COLUMN light_source TEXT;
ALTER TABLE spots ADD COLUMN light_hours REAL CHECK (light_hours IS NULL OR (light_hours > 0 AND light_hours <= 24));
INSERT INTO spots VALUES (1, 'Desk', 'desk', 1700000000, NULL, NULL);
INSERT INTO spots VALUES (2, 'Sill', 'sill', 1700000000, NULL, NULL);
INSERT INTO readings VALUES (1, 1, 1700000500, 918, 'lux', 2, 'paper', 'daylight', NULL);
INSERT INTO readings VALUES (2, 1, 1700000600, 918, 'fc', 2, 'paper', 'daylight', NULL);
INSERT INTO readings VALUES (3, 2, 1700000700, 1200, 'lux', 3, 'paper', 'daylight', NULL);
INSERT INTO readings VALUES (4, 2, 1700000800, 1200, 'lux', 3, 'paper', 'daylight', NULL);
PRAGMA user_version = 2;
)sql");
    }
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    std::vector<Reading> desk;
    take(journal.forEachReading(1, [&](const Reading& r) { desk.push_back(r); }));
    ASSERT_EQ(desk.size(), 2u);
    // Both desk readings measured 918 lux and differ only in the unit they were shown in. The
    // migration has to work out the figure for that unit: 2250 for lux, but about 204.7
    // foot-candles, or 2203 lux, for the second.
    EXPECT_EQ(desk[0].shownLux, 2250);
    EXPECT_EQ(desk[0].lux, 918) << "the measured value stays beside it";
    EXPECT_NEAR(desk[1].shownLux / 10.7639, 204.7, 0.05) << "the upper figure of the foot-candle range";
    EXPECT_EQ(desk[0].intensityClass, core::IntensityClass::Low);

    const SpotOverview sill = take(journal.overview(2));
    // The median follows the shown figures, while the measured ones keep a median of their own.
    // The light integral checked below comes from the measured 1200, not from 3000.
    EXPECT_EQ(sill.medianLux, 3000);
    EXPECT_EQ(sill.medianMeasuredLux, 1200);
    EXPECT_EQ(sill.lightNeed, core::IntensityClass::Medium) << "every reading said Medium";
    EXPECT_DOUBLE_EQ(*sill.dailyLightIntegral, dailyLightIntegralFromLux(1200, LightSourceKind::Daylight));
    EXPECT_EQ(take(journal.chart(2, ChartQuery{})).front().maxLux, 3000);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(RawDatabase(folder.journalPath()).scalar("PRAGMA user_version"), std::to_string(kSchemaVersion));
}

// The third release's file, as it wrote it: shown figures kept, a deleted
// spot waiting for its undo, a reading from a photo by name only, and two
// readings saved in another order than taken.
std::string handWrittenVersion3() {
    // Starts from the version 1 text and adds the later changes. The deleted spot's name_key is
    // char(1) followed by its id instead of its name. That leaves "old hall" free under the UNIQUE
    // rule, and no typed name can match such a key, since control characters are refused in names.
    return std::string(schemaVersion1Sql()) + R"sql(
ALTER TABLE spots ADD COLUMN light_source TEXT;
ALTER TABLE spots ADD COLUMN light_hours REAL CHECK (light_hours IS NULL OR (light_hours > 0 AND light_hours <= 24));
ALTER TABLE readings ADD COLUMN shown_lux REAL NOT NULL DEFAULT 0 CHECK (shown_lux >= 0);
DROP INDEX readings_by_time;
CREATE INDEX readings_by_time ON readings(spot_id, taken_at, shown_lux);
CREATE INDEX readings_by_shown_lux ON readings(spot_id, shown_lux);
CREATE INDEX readings_by_class ON readings(spot_id, intensity_class);
ALTER TABLE spots ADD COLUMN deleted_at INTEGER;
INSERT INTO spots VALUES (1, 'Desk', 'desk', 1700000000, 'led_warm', 6.5, NULL);
INSERT INTO spots VALUES (2, 'Old hall', char(1) || '2', 1700000000, NULL, NULL, 1700050000);
INSERT INTO readings VALUES (1, 1, 1700000900, 918, 'lux', 2, 'paper', 'daylight', NULL, 2250);
INSERT INTO readings VALUES (2, 1, 1700000100, 1200, 'fc', 3, 'leaf', 'led_warm', 'IMG_0007.HEIC', 3003.1);
INSERT INTO readings VALUES (3, 2, 1700000200, 40, 'lux', 1, 'leaf', 'daylight', NULL, 50);
PRAGMA user_version = 3;
)sql";
}

TEST(SpotsDatabase, AVersion3FileKeepsEveryReadingAndTakesPhotoReadings) {
    SpotsFolder folder;
    RawDatabase(folder.journalPath()).exec(handWrittenVersion3());
    platform::Log log;
    {
        SpotJournal journal = openJournal(folder.journalPath(), log);
        const Spot desk = take(journal.spot(1));
        EXPECT_EQ(desk.lightSource, LightSourceKind::WarmLed);
        EXPECT_EQ(desk.lightHours, 6.5);
        std::vector<Reading> kept;
        take(journal.forEachReading(1, [&](const Reading& r) { kept.push_back(r); }));
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].shownLux, 2250);
        EXPECT_EQ(kept[1].unit, DisplayUnit::FootCandles);
        EXPECT_EQ(kept[1].photoName, "IMG_0007.HEIC");
        EXPECT_EQ(kept[1].photoHash, std::nullopt) << "no hash was kept before";

        // Listed by their time now, and the deleted spot still comes back.
        const OpenedSpot opened = take(journal.openSpot(1, 0));
        ASSERT_EQ(opened.firstPage.readings.size(), 2u);
        EXPECT_EQ(opened.firstPage.readings[0].id, 1);
        EXPECT_EQ(opened.overview.latest->id, 1);
        // The deletion time passed in is the same 1700050000 as the file's deleted_at. The spot's
        // one reading stayed in the table while the spot was deleted, so it counts again right
        // after the restore.
        EXPECT_EQ(take(journal.restoreSpot(DeletedSpot{Spot{2, "Old hall", 1700000000, {}, {}}, 1700050000})).name,
                  "Old hall");
        EXPECT_EQ(take(journal.readingCount(2)), 1);

        // Reading 2 already has this photo name, but no hash. If the name alone made a duplicate,
        // both copies would be skipped; instead the first is saved, and the second is skipped as a
        // repeat within the same batch.
        NewReading fromPhoto = reading(1690000000, 700);
        fromPhoto.photoName = "IMG_0007.HEIC";
        fromPhoto.photoHash = std::string(64, 'c');
        const PhotoBatchSaved saved = take(journal.savePhotoReadings(1, std::vector{fromPhoto, fromPhoto}));
        EXPECT_EQ(saved.saved.size(), 1u);
        EXPECT_EQ(saved.skipped.size(), 1u);
        EXPECT_EQ(saved.saved.front().reading, 4) << "ids go on after the file's own";
    }
    RawDatabase raw(folder.journalPath());
    // Spelled out as 4, where other tests use kSchemaVersion, so a newer format makes this line
    // fail until it is updated.
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "4");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'readings_by_photo'"), "1");
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(asideNames(folder).empty());
}

TEST(SpotsDatabase, EveryStartingPointEndsInTheCurrentFormat) {
    struct Start {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // SQLite takes a file of zero bytes as an empty database, so it is filled in like a missing
    // one and not moved aside. In the last entry the journal is a temporary that closes at once,
    // so the loop below reopens a file that is already in the current format.
    const Start starts[] = {
        {"no file", [](const fs::path&) {}},
        {"an empty file", [](const fs::path& file) { writeBytes(file, ""); }},
        {"a version-1 file", [](const fs::path& file) { RawDatabase(file).exec(kHandWrittenVersion1); }},
        {"a version-3 file", [](const fs::path& file) { RawDatabase(file).exec(handWrittenVersion3()); }},
        {"a current file",
         [](const fs::path& file) {
             platform::Log log;
             openJournal(file, log);
         }},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        SpotsFolder folder;
        start.make(folder.journalPath());
        platform::Log log;
        {
            // Opening alone would not prove much: saving a spot and a reading shows that the
            // tables can be written, whichever path made them.
            SpotJournal journal = openJournal(folder.journalPath(), log);
            const Spot made = take(journal.createSpot("New spot", kNow));
            EXPECT_EQ(take(journal.saveReading(made.id, reading(kNow, 100))).spot, made.id);
        }
        RawDatabase raw(folder.journalPath());
        EXPECT_EQ(raw.scalar("PRAGMA user_version"), std::to_string(kSchemaVersion));
        EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(asideNames(folder).empty());
    }
}

// A flipped bit in the header makes any number: none is used as a version.
TEST(SpotsDatabase, AFormatNumberOutsideTheKnownOnesIsReportedAndTheFileLeftAsItIs) {
    struct Case {
        const char* version;
        ErrorCode code;
        const char* said;
    };
    // Numbers above the newest known format count as too new, negative ones as unknown. The values
    // 2147483647 and -2147483648 are the ends of the signed 32-bit field in which SQLite keeps
    // user_version.
    const Case cases[] = {
        {"99", ErrorCode::TooNew, "newer version of Quillow (format 99"},
        {"2147483647", ErrorCode::TooNew, "(format 2147483647"},
        {"-1", ErrorCode::UnknownFormat, "a format Quillow does not know (-1)"},
        {"-5", ErrorCode::UnknownFormat, "(-5)"},
        {"-2147483648", ErrorCode::UnknownFormat, "(-2147483648)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SpotsFolder folder;
        {
            RawDatabase file(folder.journalPath());
            file.exec(std::string(kHandWrittenVersion1) + "PRAGMA user_version = " + c.version + ";");
        }
        const std::string bytes = readBytes(folder.journalPath());
        platform::Log log;
        const auto opened = SpotJournal::open(folder.journalPath(), log, kQuickOptions);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().code, c.code);
        EXPECT_THAT(opened.error().message, HasSubstr(c.said));
        EXPECT_THAT(opened.error().message, HasSubstr(folder.journalPath().string()));
        EXPECT_THAT(opened.error().message, HasSubstr("left as it is"));
        // Even a switch to WAL mode would change bytes in the header, so the format has to be
        // judged before anything is set up. EXPECT_TRUE keeps a failure from printing the whole
        // file.
        EXPECT_TRUE(readBytes(folder.journalPath()) == bytes) << "the file changed";
        EXPECT_TRUE(asideNames(folder).empty());
    }
}

// Writes a real journal with enough readings for several pages, then
// overwrites one page in the middle of the file.
void writeDamagedJournal(const fs::path& file) {
    {
        platform::Log log;
        SpotJournal journal = openJournal(file, log);
        const Spot spot = take(journal.createSpot("Shelf", kNow));
        std::vector<NewReading> many;
        for (int i = 0; i < 3000; ++i) {
            many.push_back(reading(kNow + i, (i * 7919) % 5000));
        }
        take(journal.saveReadings(spot.id, many));
    }
    std::string bytes = readBytes(file);
    const std::size_t page = 4096;
    ASSERT_GT(bytes.size(), 8 * page) << "closing the last connection folds the log into the file";
    // Overwrites bytes 16384 to 20479, the fifth page at SQLite's default page size of 4096. The
    // header in the first page stays intact, so the damage shows only when the contents are read.
    // The size check above keeps these writes inside the string.
    for (std::size_t i = 4 * page; i < 5 * page; ++i) {
        bytes[i] = static_cast<char>(0x5a);
    }
    writeBytes(file, bytes);
}

TEST(SpotsDatabase, AnUnusableFileIsMovedAsideOnceWithItsCompanionsAndTheJournalStartsEmpty) {
    // The C++ standard fixes this generator's output for a given seed, so the noise is the same on
    // every platform. The cases capture it by reference, so it must outlive them.
    std::mt19937 random(0x5eed);
    std::string noise(8192, '\0');
    for (auto& byte : noise) {
        byte = static_cast<char>(random() & 0xff);
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool withLog;  // A -wal file beside it.
    };
    // The rows run from bytes that are no database to sound databases holding other tables.
    // SQLite's signature is 16 bytes with its closing NUL, hence the explicit length. The last two
    // carry a format number Quillow knows, so the tables themselves have to be looked at; the
    // final one even has the right table names, with other columns.
    const Case cases[] = {
        {"a text file", [](const fs::path& f) { writeBytes(f, "these are my plant notes, not a database\n"); }, false},
        {"random bytes", [&](const fs::path& f) { writeBytes(f, noise); }, true},
        {"a database header over garbage",
         [&](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + noise); }, false},
        {"a damaged page", [](const fs::path& f) { writeDamagedJournal(f); }, false},
        {"another program's database",
         [](const fs::path& f) {
             RawDatabase(f).exec("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x');");
         },
         false},
        // Its own format number happens to be one of ours.
        {"another program's database at version 1",
         [](const fs::path& f) {
             RawDatabase(f).exec(
                 "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x'); PRAGMA user_version = 1;");
         },
         false},
        {"another program's spots table at version 2",
         [](const fs::path& f) {
             RawDatabase(f).exec(
                 "CREATE TABLE spots (id INTEGER PRIMARY KEY, x REAL); CREATE TABLE readings (id INTEGER);"
                 " PRAGMA user_version = 2;");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpotsFolder folder;
        const fs::path file = folder.journalPath();
        c.make(file);
        if (c.withLog) {
            writeBytes(file.string() + "-wal", "an old log");
        }
        const std::string original = readBytes(file);

        platform::Log log;
        {
            SpotJournal journal = openJournal(file, log);
            // One damaged page is enough to send the whole file aside: the "Shelf" spot written by
            // writeDamagedJournal is not carried over.
            EXPECT_TRUE(take(journal.spots()).empty());
            take(journal.createSpot("Fresh start", kNow));
        }
        // The file, and beside it under the same new name whatever SQLite
        // keeps with it (-wal, -shm), so the set still opens together.
        const auto aside = asideNames(folder);
        ASSERT_FALSE(aside.empty());
        // The first name has to be the file itself and not a companion; otherwise the loop below
        // fails, since it builds the allowed names from this one.
        const std::string kept = aside.front();
        EXPECT_TRUE(readBytes(folder / kept) == original) << "the user's file is kept as it was";
        for (const auto& name : aside) {
            EXPECT_TRUE(name == kept || name == kept + "-wal" || name == kept + "-shm") << name;
        }
        // The old log has to move along with its file. Left behind, it would lie beside a new
        // journal it does not belong to.
        if (c.withLog) {
            EXPECT_EQ(readBytes(folder / (kept + "-wal")), "an old log");
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines().front(), HasSubstr(file.string() + " is not a usable journal"));
        EXPECT_THAT(log.lines().front(), HasSubstr("kept as " + (folder / kept).string()));

        // The next start finds a good file: no second report, no second copy.
        platform::Log again;
        // The first journal is closed by now, and the one spot found is its "Fresh start", which
        // shows that the replacement was kept at the original path.
        SpotJournal journal = openJournal(file, again);
        EXPECT_EQ(take(journal.spots()).size(), 1u);
        EXPECT_TRUE(again.lines().empty());
        EXPECT_EQ(asideNames(folder), aside);
    }
}

TEST(SpotsDatabase, ALockHeldByAnotherCopyIsReportedAfterTheBusyTimeoutAndChangesNothing) {
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    const Spot desk = take(journal.createSpot("Desk", kNow));
    const ReadingId kept = take(journal.saveReading(desk.id, reading(kNow, 300))).id;

    RawDatabase other(folder.journalPath());
    // BEGIN IMMEDIATE takes the write lock at once, and the open transaction holds it until the
    // ROLLBACK below. WAL mode allows one writer at a time, so the attempts that follow all meet
    // this lock.
    other.exec("BEGIN IMMEDIATE; INSERT INTO spots (name, name_key, created_at) VALUES ('Other', 'other', 1);");

    struct Write {
        const char* name;
        std::function<Error()> attempt;
    };
    const NewReading one = reading(kNow + 60, 320);
    const Write writes[] = {
        {"save a reading", [&] { return journal.saveReading(desk.id, one).error(); }},
        {"save readings",
         [&] {
             return journal.saveReadings(desk.id, std::vector<NewReading>{one, one}).error();
         }},
        {"create a spot", [&] { return journal.createSpot("Hall", kNow).error(); }},
        {"rename a spot", [&] { return journal.renameSpot(desk.id, "Study").error(); }},
        {"delete a spot", [&] { return journal.deleteSpot(desk.id, kNow).error(); }},
        {"delete a reading", [&] { return journal.deleteReading(kept).error(); }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        const Error error = write.attempt();
        EXPECT_EQ(error.code, ErrorCode::Busy);
        EXPECT_THAT(error.message, HasSubstr("in use by another copy of Quillow"));
        EXPECT_THAT(error.message, HasSubstr("more than 50 ms"));
        EXPECT_THAT(error.message, HasSubstr("Nothing was changed"));
    }
    // Readers never wait for a writer.
    EXPECT_EQ(take(journal.overview(desk.id)).readingCount, 1);

    other.exec("ROLLBACK");
    // The same journal writes again without being reopened, so a refused attempt must not leave it
    // stuck in a transaction. The count below is 2 and not more, so the earlier saves were not
    // carried out late.
    take(journal.saveReading(desk.id, one));
    EXPECT_EQ(take(journal.overview(desk.id)).readingCount, 2);
    EXPECT_EQ(take(journal.spot(desk.id)).name, "Desk");
    EXPECT_EQ(other.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(log.lines().empty());
}

TEST(SpotsDatabase, OpeningAFileLockedMidMigrationReportsBusyAndMigratesLater) {
    SpotsFolder folder;
    RawDatabase other(folder.journalPath());
    other.exec(kHandWrittenVersion1);
    // The version 1 tables are complete and committed at this point. What the lock stops is the
    // migration, which has to write to the file.
    other.exec("BEGIN IMMEDIATE; INSERT INTO spots VALUES (9, 'Porch', 'porch', 1);");

    platform::Log log;
    const auto locked = SpotJournal::open(folder.journalPath(), log, kQuickOptions);
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error().code, ErrorCode::Busy);
    EXPECT_THAT(locked.error().message, HasSubstr("in use by another copy"));
    EXPECT_TRUE(asideNames(folder).empty()) << "a lock is no damage";

    other.exec("COMMIT");
    SpotJournal journal = openJournal(folder.journalPath(), log);
    // Two spots come from the version 1 file and the third is Porch, committed after the refused
    // opening. The retry therefore migrates the file as it stands now.
    EXPECT_EQ(take(journal.spots()).size(), 3u);
    EXPECT_EQ(other.scalar("PRAGMA user_version"), std::to_string(kSchemaVersion));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SpotsDatabase, OpeningMakesTheFoldersAndReportsOnesItCannotMake) {
    SpotsFolder folder;
    const fs::path nested = folder / "data" / "quillow" / "spots.sqlite3";
    platform::Log log;
    openJournal(nested, log);
    struct stat info {};
    ASSERT_EQ(::stat(nested.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    writeBytes(folder / "a file", "");
    // A regular file stands where a folder is needed, so making the folder fails whatever rights
    // the user running the test has.
    const auto blocked = SpotJournal::open(folder / "a file" / "spots.sqlite3", log, kQuickOptions);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().code, ErrorCode::Storage);
    EXPECT_THAT(blocked.error().message, HasSubstr("Could not make the folder for the spots journal"));

    const auto nowhere = SpotJournal::open(fs::path{}, log, kQuickOptions);
    ASSERT_FALSE(nowhere);
    EXPECT_THAT(nowhere.error().message, HasSubstr("no place to keep the spots journal"));
}

TEST(SpotsDatabase, DefaultPathFollowsTheDataDirectoryConvention) {
    // Each case sets both; the scope puts them back.
    const quillow::testing::ScopedEnvironment saved{{"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};

    struct Case {
        const char* data;  // Null: unset.
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; unset, empty and relative values fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/srv/data", "/srv/data/quillow/spots.sqlite3"},
        {nullptr, "/home/ann/.local/share/quillow/spots.sqlite3"},
        {"", "/home/ann/.local/share/quillow/spots.sqlite3"},
        {"relative/data", "/home/ann/.local/share/quillow/spots.sqlite3"},
    };
    ::setenv("HOME", "/home/ann", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data == nullptr ? "unset" : c.data);
        // Unset and empty are separate rows, so a null entry has to remove the variable; otherwise
        // the value from the row before would stay in force.
        if (c.data != nullptr) {
            ::setenv("XDG_DATA_HOME", c.data, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(defaultSpotsPath(), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace quillow::spots
