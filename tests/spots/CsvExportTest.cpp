#include "spots/CsvWriter.h"
#include "spots/SpotName.h"
#include "spots/SpotsCsvExport.h"
#include "spots/UtcTime.h"

#include "ChildProcess.h"
#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace quillow::spots {
namespace {

namespace fs = std::filesystem;
using namespace quillow::spots::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kBom = "\xEF\xBB\xBF";

TEST(CsvWriter, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* name;
        std::string field;
        std::string written;
    };
    const Case cases[] = {
        {"plain", "Kitchen", "Kitchen"},
        {"empty", "", ""},
        {"a comma", "Desk, left", "\"Desk, left\""},
        {"a quote", "Bob's \"sunny\" sill", "\"Bob's \"\"sunny\"\" sill\""},
        {"only a quote", "\"", "\"\"\"\""},
        {"a line feed", "two\nlines", "\"two\nlines\""},
        {"a carriage return", "two\rlines", "\"two\rlines\""},
        {"CRLF", "two\r\nlines", "\"two\r\nlines\""},
        {"spaces at the ends", "  padded  ", "  padded  "},
        {"a semicolon", "a;b", "a;b"},
        {"emoji", "🌵 corner", "🌵 corner"},
        {"right to left", "\u05d7\u05dc\u05d5\u05df, \u05e6\u05e4\u05d5\u05df",
         "\"\u05d7\u05dc\u05d5\u05df, \u05e6\u05e4\u05d5\u05df\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string record;
        appendCsvField(record, c.field);
        EXPECT_EQ(record, c.written);
    }
    const std::string_view fields[] = {"a", "b,c", ""};
    EXPECT_EQ(csvRecord(fields), "a,\"b,c\",\r\n");
}

TEST(CsvWriter, TimesAreIso8601UtcAndLuxTheShortestExactDecimal) {
    struct TimeCase {
        std::int64_t seconds;
        const char* text;
    };
    const TimeCase times[] = {
        {0, "1970-01-01T00:00:00Z"},
        {kNow, "2026-12-18T09:30:00Z"},
        {951782400, "2000-02-29T00:00:00Z"},
        {951868799, "2000-02-29T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    for (const auto& t : times) {
        EXPECT_EQ(formatUtcTime(t.seconds), t.text) << t.seconds;
    }
    struct LuxCase {
        double lux;
        const char* text;
    };
    const LuxCase luxes[] = {{0, "0"}, {1234.5, "1234.5"}, {0.1, "0.1"}, {120000, "120000"}, {1e-7, "1e-07"}};
    for (const auto& l : luxes) {
        EXPECT_EQ(formatLux(l.lux), l.text);
    }
}

class CsvExportTest : public ::testing::Test {
protected:
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);

    fs::path exportFolder() {
        const fs::path out = folder / "exports";
        fs::create_directories(out);
        return out;
    }
};

TEST_F(CsvExportTest, ASpotOrEverySpotIsWrittenWhole) {
    const Spot sill = take(journal.createSpot("Bob's \"sunny\" sill, left", kNow));
    const Spot shelf = take(journal.createSpot("🌿 \u05de\u05d3\u05e3", kNow));
    NewReading first = reading(kNow, 1234.5);
    first.shownLux = 1480.5;  // shown apart from the measured value
    first.unit = DisplayUnit::FootCandles;
    first.mode = core::DetectionMode::Window;
    NewReading second = reading(kNow - 3600, 80, LightSourceKind::GrowPurple);
    second.intensityClass = core::IntensityClass::VeryLow;
    second.photoName = "IMG_0042, copy.HEIC";
    second.photoHash = std::string(64, 'B');  // kept in lowercase
    const ReadingId a = take(journal.saveReading(sill.id, first)).id;
    const ReadingId b = take(journal.saveReading(sill.id, second)).id;
    const ReadingId c = take(journal.saveReading(shelf.id, reading(0, 0.25))).id;

    const std::string header =
        "spot,reading,time_utc,lux,unit,intensity_class,detection_mode,light_source,source,photo,measured_lux,"
        "photo_sha256\r\n";
    const std::string sillRows = "\"Bob's \"\"sunny\"\" sill, left\"," + std::to_string(a) +
                                 ",2026-12-18T09:30:00Z,1480.5,fc,3,window,daylight,camera,,1234.5,\r\n"
                                 "\"Bob's \"\"sunny\"\" sill, left\"," +
                                 std::to_string(b) +
                                 ",2026-12-18T08:30:00Z,80,lux,1,leaf,grow_purple,photo,\"IMG_0042, copy.HEIC\",80," +
                                 std::string(64, 'b') + "\r\n";
    const std::string shelfRows = "🌿 \u05de\u05d3\u05e3," + std::to_string(c) +
                                  ",1970-01-01T00:00:00Z,0.25,lux,3,leaf,daylight,camera,,0.25,\r\n";

    const fs::path one = exportFolder() / "sill.csv";
    EXPECT_EQ(take(exportSpotCsv(journal, sill.id, one)), 2u);
    EXPECT_EQ(readBytes(one), kBom + header + sillRows);

    const fs::path all = exportFolder() / "all.csv";
    writeBytes(all, "an older export");
    EXPECT_EQ(take(exportAllSpotsCsv(journal, all, CsvOptions{false, {}})), 3u);
    EXPECT_EQ(readBytes(all), header + sillRows + shelfRows) << "replaced whole, without a byte order mark";

    EXPECT_THAT(SpotsFolder::names(exportFolder()), ElementsAre("all.csv", "sill.csv")) << "no temporary left";
    const auto missing = exportSpotCsv(journal, 999, exportFolder() / "none.csv");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::NotFound);
    EXPECT_FALSE(fs::exists(exportFolder() / "none.csv"));
}

// Tools read the first eleven columns by place: new ones only ever go after them.
TEST(CsvExportColumns, TheFirstColumnsStayWhereToolsFindThem) {
    const std::string_view first[] = {"spot",   "reading",         "time_utc",       "lux",
                                      "unit",   "intensity_class", "detection_mode", "light_source",
                                      "source", "photo",           "measured_lux"};
    ASSERT_GT(std::size(kCsvHeader), std::size(first));
    for (std::size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(kCsvHeader[i], first[i]) << i;
    }
    EXPECT_EQ(kCsvHeader[std::size(first)], "photo_sha256");
}

// A photo's file name goes out as UTF-8 text whatever its bytes, in one
// cell: a CSV file has one encoding.
TEST_F(CsvExportTest, PhotoFileNamesOfAnyBytesGoOutAsUtf8Text) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string cell;
    };
    const Case cases[] = {
        {"Latin-1 bytes",
         "K\xfc"
         "che.jpg",
         "K\\xfcche.jpg"},
        {"a line break", "two\nlines.jpg", "\"two\nlines.jpg\""},
        {"quotes", "\"sunny\" sill.jpg", "\"\"\"sunny\"\" sill.jpg\""},
        {"UTF-8", "K\u00fcche.jpg", "K\u00fcche.jpg"},
    };
    const Spot spot = take(journal.createSpot("Sill", kNow));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewReading r = reading(kNow, 100);
        r.photoName = c.bytes;
        take(journal.saveReading(spot.id, r));
    }
    const fs::path out = exportFolder() / "photos.csv";
    take(exportSpotCsv(journal, spot.id, out, CsvOptions{false, {}}));
    const std::string text = readBytes(out);
    EXPECT_TRUE(isWellFormedUtf8(text));
    for (const auto& c : cases) {
        EXPECT_THAT(text, HasSubstr(",photo," + c.cell + ",100,\r\n")) << c.name;
    }
}

// In a child process: a connection of its own (one is never shared across
// a fork), then the export.
Result<std::size_t> exportFromChild(const fs::path& journalFile, SpotId spot, const fs::path& target,
                                    const std::function<void()>& beforeExport) {
    platform::Log log;
    auto journal = SpotJournal::open(journalFile, log, kQuickOptions);
    if (!journal) {
        return journal.error();
    }
    beforeExport();
    return exportSpotCsv(*journal, spot, target);
}

// In a child process: drop root's right to write anywhere, so the folder's
// read-only mode applies to the test as it does to a user.
void becomeOrdinaryUser() {
    if (::geteuid() == 0) {
        const gid_t nogroup = 65534;
        (void)::setgroups(0, nullptr);
        if (::setgid(nogroup) != 0 || ::setuid(65534) != 0) {
            ::_exit(97);
        }
    }
}

TEST_F(CsvExportTest, AReadOnlyFolderIsReportedAndGetsNoFile) {
    const Spot spot = take(journal.createSpot("Sill", kNow));
    take(journal.saveReading(spot.id, reading(kNow, 500)));
    const fs::path readOnly = exportFolder();
    writeBytes(readOnly / "spots.csv", "an older export");
    ::chmod(readOnly.c_str(), 0555);

    const Child child = startChild([&](int output) {
        const auto exported =
            exportFromChild(folder.journalPath(), spot.id, readOnly / "spots.csv", becomeOrdinaryUser);
        writeAll(output, exported ? std::string("written") : exported.error().message);
        return exported ? 1 : 0;
    });
    const std::string message = readAll(child.output);
    EXPECT_EQ(waitFor(child), 0) << message;
    ::chmod(readOnly.c_str(), 0755);

    EXPECT_THAT(message, StartsWith("Could not export to " + (readOnly / "spots.csv").string()));
    EXPECT_THAT(message, HasSubstr("cannot be written (Permission denied)"));
    EXPECT_THAT(message, HasSubstr("No file was written."));
    EXPECT_THAT(SpotsFolder::names(readOnly), ElementsAre("spots.csv"));
    EXPECT_EQ(readBytes(readOnly / "spots.csv"), "an older export");
}

// A cell a spreadsheet would take for a formula (and run) is written as text.
TEST_F(CsvExportTest, NamesAndPhotoNamesNeverGoOutAsFormulas) {
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://example.com\",\"x\")", "\"'=HYPERLINK(\"\"http://example.com\"\",\"\"x\"\")\""},
        {"+SUM(1;2)", "'+SUM(1;2)"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"Kitchen - east =1", "Kitchen - east =1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Spot spot = take(journal.createSpot(c.name, kNow));
        NewReading r = reading(kNow, 100);
        r.photoName = std::string("=cmd|' /C calc'!A0.jpg");
        take(journal.saveReading(spot.id, r));
        const fs::path out = exportFolder() / "formulas.csv";
        take(exportSpotCsv(journal, spot.id, out, CsvOptions{false, {}}));
        const std::string text = readBytes(out);
        const std::string row = text.substr(text.find("\r\n") + 2);
        EXPECT_THAT(row, StartsWith(std::string(c.written) + ","));
        EXPECT_THAT(row, HasSubstr(",'=cmd|' /C calc'!A0.jpg,"));
    }
    for (const char* lead : {"\t", "\r"}) {
        EXPECT_EQ(spreadsheetText(std::string(lead) + "x"), "'" + std::string(lead) + "x");
    }
    EXPECT_EQ(spreadsheetText(""), "");
}

// The export goes to a new name or a regular file the user may write, never
// over the journal itself or anything else.
TEST_F(CsvExportTest, AnExportReplacesOnlyARegularFileTheUserMayWrite) {
    const Spot spot = take(journal.createSpot("Sill", kNow));
    take(journal.saveReading(spot.id, reading(kNow, 500)));
    const fs::path out = exportFolder();
    const fs::path journalFile = folder.journalPath();
    fs::create_symlink(journalFile, out / "link-to-journal.csv");
    fs::create_directory(out / "a folder.csv");
    ::mkfifo((out / "pipe.csv").c_str(), 0600);
    fs::create_hard_link(journalFile, out / "hard-link.csv");
    struct Case {
        fs::path target;
        const char* said;
    };
    const Case refused[] = {
        {journalFile, "the spots journal's own file"},
        {journalFile.string() + "-wal", "the spots journal's own file"},
        {journalFile.string() + "-shm", "the spots journal's own file"},
        {out / "link-to-journal.csv", "the spots journal's own file"},
        {out / "hard-link.csv", "the spots journal's own file"},
        {out / "a folder.csv", "that is a folder"},
        {out / "pipe.csv", "not a regular file"},
        {"/dev/null", "not a regular file"},
    };
    const std::string journalBytes = readBytes(journalFile);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.target.string());
        const auto exported = exportSpotCsv(journal, spot.id, c.target);
        ASSERT_FALSE(exported);
        EXPECT_THAT(exported.error().message, HasSubstr(c.said));
        EXPECT_THAT(exported.error().message, HasSubstr("No file was written."));
    }
    EXPECT_TRUE(fs::is_symlink(out / "link-to-journal.csv"));
    EXPECT_TRUE(fs::is_fifo(out / "pipe.csv"));
    EXPECT_EQ(take(journal.overview(spot.id)).readingCount, 1) << "the journal is whole";
    EXPECT_TRUE(readBytes(journalFile) == journalBytes);

    // Through a link, the file it leads to is replaced and the link stays.
    writeBytes(out / "target.csv", "an older export");
    fs::create_symlink("target.csv", out / "link.csv");
    EXPECT_EQ(take(exportSpotCsv(journal, spot.id, out / "link.csv")), 1u);
    EXPECT_TRUE(fs::is_symlink(out / "link.csv"));
    EXPECT_THAT(readBytes(out / "target.csv"), HasSubstr("Sill,"));

    // Another user's read-only file in a folder anyone may write: kept.
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    writeBytes(shared / "theirs.csv", "someone else's file");
    ::chmod((shared / "theirs.csv").c_str(), 0444);
    const Child child = startChild([&](int output) {
        const auto exported = exportFromChild(journalFile, spot.id, shared / "theirs.csv", becomeOrdinaryUser);
        writeAll(output, exported ? std::string("written") : exported.error().message);
        return exported ? 1 : 0;
    });
    const std::string message = readAll(child.output);
    EXPECT_EQ(waitFor(child), 0) << message;
    EXPECT_THAT(message, HasSubstr("that file cannot be written"));
    EXPECT_EQ(readBytes(shared / "theirs.csv"), "someone else's file");
}

TEST_F(CsvExportTest, AFullDiskIsReportedAndLeavesNoHalfFile) {
    const Spot spot = take(journal.createSpot("Sill", kNow));
    std::vector<NewReading> many;
    for (int i = 0; i < 3000; ++i) {
        many.push_back(reading(kNow + i, i));
    }
    take(journal.saveReadings(spot.id, many));
    const fs::path out = exportFolder();
    writeBytes(out / "spots.csv", "an older export");

    // The child's files may not grow past 16 KiB: its writes fail as on a
    // full disk, and nothing of the test's own is at stake.
    const Child child = startChild([&](int output) {
        const auto exported = exportFromChild(folder.journalPath(), spot.id, out / "spots.csv", [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(98);
            }
        });
        writeAll(output, exported ? std::string("written") : exported.error().message);
        return exported ? 1 : 0;
    });
    const std::string message = readAll(child.output);
    EXPECT_EQ(waitFor(child), 0) << message;

    EXPECT_THAT(message, HasSubstr("the disk is full"));
    EXPECT_THAT(message, HasSubstr("No file was written."));
    EXPECT_THAT(SpotsFolder::names(out), ElementsAre("spots.csv"));
    EXPECT_EQ(readBytes(out / "spots.csv"), "an older export");
}

}  // namespace
}  // namespace quillow::spots
