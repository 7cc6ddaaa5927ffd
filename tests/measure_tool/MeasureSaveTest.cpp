// quillow-measure --save-to, run as a user runs it over the driver's test
// photos, then the journal read back as the app's spot page reads it.

#include "spots/SpotJournal.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace quillow::measure_tool {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::HasSubstr;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        if (c == '\'') result += "'\\''";
        else result += c;
    }
    return result + "'";
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::int64_t utcSeconds(sys_days day, hours hour) { return (sys_seconds(day) + hour).time_since_epoch().count(); }

// The photos of the driver's scripts, copied with the times the tests know:
// none holds a time in its EXIF, so each is taken at its file's time.
class SavingPhotos : public ::testing::Test {
protected:
    static constexpr const char* kPhotos = QUILLOW_E2E_PHOTOS;

    void SetUp() override {
        fs::create_directory(photos());
        // Found in name order: "bv.jpg" before its copy "bv_again.jpg".
        const std::pair<const char*, const char*> copies[] = {
            {"apex.jpg", "apex.jpg"},   {"bv.jpg", "bv.jpg"},         {"bv.jpg", "bv_again.jpg"},
            {"leaf.heic", "leaf.heic"}, {"noexif.jpg", "noexif.jpg"},
        };
        for (const auto& [from, to] : copies) fs::copy_file(fs::path(kPhotos) / from, photos() / to);
        setTaken("apex.jpg", apexTaken);
        setTaken("bv.jpg", bvTaken);
        setTaken("bv_again.jpg", utcSeconds(sys_days{2024y / June / 1}, hours{9}));
        setTaken("leaf.heic", leafTaken);
        // A camera whose clock was never set, by its file's account.
        fs::copy_file(fs::path(kPhotos) / "apex.jpg", folder / "1969.jpg");
        fs::last_write_time(folder / "1969.jpg",
                            file_clock::from_sys(sys_seconds(sys_days{1969y / July / 20}) + hours{20}));
    }

    void setTaken(const std::string& name, std::int64_t utc) {
        const auto when = file_clock::from_sys(sys_seconds(seconds(utc)));
        fs::last_write_time(photos() / name, when);
    }

    fs::path photos() const { return folder / "photos"; }
    std::string photo(const std::string& name) const { return (photos() / name).string(); }

    // Runs the program with `arguments`, and `environment` ("NAME=value")
    // added to this process's.
    Ran run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) const {
        std::string command = "env";
        for (const auto& each : environment) command += " " + quoted(each);
        command += " " + quoted(QUILLOW_MEASURE);
        for (const auto& argument : arguments) command += " " + quoted(argument);
        const fs::path out = folder / "stdout", err = folder / "stderr";
        command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        Ran ran;
        ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        ran.out = contents(out);
        ran.err = contents(err);
        return ran;
    }

    std::vector<spots::Reading> readingsOf(const fs::path& journalFile, const std::string& spotName) const {
        platform::Log log;
        auto journal = spots::SpotJournal::open(journalFile, log);
        if (!journal) {
            ADD_FAILURE() << journal.error().message;
            return {};
        }
        const auto spot = journal->spotNamed(spotName);
        if (!spot || !*spot) {
            ADD_FAILURE() << "no spot named " << spotName;
            return {};
        }
        // What the spot's page opens with: the latest first, by time taken.
        auto page = journal->openSpot((*spot)->id, 0);
        if (!page) {
            ADD_FAILURE() << page.error().message;
            return {};
        }
        return page->firstPage.readings;
    }

    ::quillow::testing::TempFolder folder{"quillow-measure-save"};
    const std::int64_t apexTaken = utcSeconds(sys_days{2024y / March / 1}, hours{8});
    const std::int64_t bvTaken = utcSeconds(sys_days{2024y / May / 1}, hours{12});
    const std::int64_t leafTaken = utcSeconds(sys_days{2023y / December / 24}, hours{18});
};

TEST_F(SavingPhotos, RunsInTurnSaveOncePerPhotoAndSayWhatWasSkipped) {
    const std::string journal = (folder / "spots.sqlite3").string();
    struct Case {
        std::string what;
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> said;  // on standard error, in order
    };
    const Case runs[] = {
        {"a new spot, with a copy of a photo in the same run and a photo without a reading",
         {"--save-to", "Window sill", "--spots", journal, photos().string()},
         1,
         {"noexif.jpg: ", "1 photo gave no reading.", "3 photos saved to the new spot “Window sill”.",
          "1 photo skipped: a copy of an earlier photo of this run."}},
        {"the same photos again, to the same spot by another case",
         {"--save-to", " WINDOW SILL", "--spots", journal, photos().string()},
         1,
         {"0 photos saved to the spot “Window sill”.", "4 photos skipped: the spot holds them already."}},
        {"one of them again, every photo read",
         {"--spots", journal, "--save-to", "Window sill", photo("apex.jpg")},
         0,
         {"0 photos saved to the spot “Window sill”.", "1 photo skipped: the spot holds it already."}},
        {"in Swedish, as JSON lines",
         {"--lang", "sv", "--json", "--save-to", "Balkong", "--spots", journal, photo("leaf.heic"), photo("bv.jpg")},
         0,
         {"2 foton sparade på den nya platsen ”Balkong”."}},
        {"in German, to a spot it made before",
         {"--lang", "de", "--save-to", "balkong", "--spots", journal, photo("apex.jpg"), photo("bv.jpg")},
         0,
         {"1 Foto am Platz „Balkong“ gespeichert.", "1 Foto übersprungen: Der Platz hat es schon."}},
        {"a photo taken before 1970, by its file's time",
         {"--save-to", "Attic", "--spots", journal, (folder / "1969.jpg").string(), photo("leaf.heic")},
         0,
         {"1 photo saved to the new spot “Attic”.",
          "1 photo skipped: its time taken cannot be kept (before 1970 or after 9999)."}},
        {"nothing to save: the journal is left alone",
         {"--save-to", "Hall", "--spots", (folder / "untouched.sqlite3").string(), photo("noexif.jpg")},
         1,
         {"1 photo gave no reading.", "Nothing was saved to “Hall”: no photo gave a reading."}},
    };
    for (const auto& each : runs) {
        SCOPED_TRACE(each.what);
        const Ran ran = run(each.arguments);
        EXPECT_EQ(ran.status, each.status) << ran.err;
        std::size_t from = 0;
        for (const auto& text : each.said) {
            const auto at = ran.err.find(text, from);
            EXPECT_NE(at, std::string::npos) << "\"" << text << "\" not in order in:\n" << ran.err;
            if (at != std::string::npos) from = at + text.size();
        }
        // Standard output holds the photos' lines only, whatever the format.
        EXPECT_THAT(ran.out, ::testing::Not(HasSubstr("saved")));
        EXPECT_THAT(ran.out, ::testing::Not(HasSubstr("sparade")));
    }
    EXPECT_FALSE(fs::exists(folder / "untouched.sqlite3"));

    // The spot's page lists each photo once, at its time taken, newest first.
    const auto sill = readingsOf(journal, "Window sill");
    ASSERT_EQ(sill.size(), 3u);
    const std::pair<std::string, std::int64_t> expected[] = {
        {"bv.jpg", bvTaken}, {"apex.jpg", apexTaken}, {"leaf.heic", leafTaken}};
    for (std::size_t i = 0; i < sill.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(sill[i].photoName, expected[i].first);
        EXPECT_EQ(sill[i].takenAt, expected[i].second);
        EXPECT_EQ(sill[i].mode, core::DetectionMode::Leaf);
        ASSERT_TRUE(sill[i].photoHash);
        EXPECT_EQ(sill[i].photoHash->size(), 64u);
        EXPECT_GT(sill[i].lux, 0);
        EXPECT_GT(sill[i].shownLux, 0);
    }
    EXPECT_EQ(readingsOf(journal, "Balkong").size(), 3u);
}

TEST_F(SavingPhotos, TheReadingIsTheOneTheLinesShow) {
    const std::string journal = (folder / "spots.sqlite3").string();
    const Ran ran =
        run({"--json", "--unit", "lux", "--mode", "paper", "--save-to", "Desk", "--spots", journal, photo("bv.jpg")});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto line = nlohmann::json::parse(ran.out);
    const auto saved = readingsOf(journal, "Desk");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].mode, core::DetectionMode::Paper);
    EXPECT_EQ(saved[0].unit, spots::DisplayUnit::Lux);
    EXPECT_EQ(*saved[0].photoHash, line["sha256"].get<std::string>());
    EXPECT_NEAR(saved[0].lux, line["reading"]["lux"].get<double>(), 0.01);
    EXPECT_EQ(saved[0].takenAt, bvTaken);
}

TEST_F(SavingPhotos, TheJournalIsTheAppsOneUnlessNamed) {
    const fs::path data = folder / "data";
    const Ran ran = run({"--save-to", "Desk", photo("apex.jpg")}, {"XDG_DATA_HOME=" + data.string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(readingsOf(data / "quillow" / "spots.sqlite3", "Desk").size(), 1u);
}

TEST_F(SavingPhotos, ADamagedJournalIsSetAsideAndANewOneTakesTheReadings) {
    const fs::path journal = folder / "spots.sqlite3";
    std::ofstream(journal, std::ios::binary) << std::string(8192, 'x');
    const Ran ran = run({"--save-to", "Desk", "--spots", journal.string(), photo("apex.jpg")});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_THAT(ran.err, HasSubstr("The spots journal could not be used and was set aside; a new one was started. (" +
                                   journal.string()));
    EXPECT_THAT(ran.err, HasSubstr("1 photo saved to the new spot “Desk”."));
    EXPECT_EQ(readingsOf(journal, "Desk").size(), 1u);
    // The damaged file is kept beside it, whole.
    bool kept = false;
    for (const auto& name : folder.names()) {
        if (name.starts_with("spots.sqlite3.broken")) kept = contents(folder / name) == std::string(8192, 'x');
    }
    EXPECT_TRUE(kept) << ::testing::PrintToString(folder.names());
}

TEST_F(SavingPhotos, AJournalThatCannotBeOpenedFailsTheRunWithItsReason) {
    // A file where the journal's folder should be.
    std::ofstream(folder / "a file") << "not a folder";
    const Ran ran =
        run({"--save-to", "Desk", "--spots", (folder / "a file" / "spots.sqlite3").string(), photo("apex.jpg")});
    EXPECT_EQ(ran.status, 3) << ran.err;
    EXPECT_THAT(ran.err, HasSubstr("Nothing was saved to the spots journal: "));
    EXPECT_THAT(ran.out, HasSubstr("apex.jpg"));  // the lines are out all the same
}

TEST_F(SavingPhotos, ARefusedSpotNameIsAUsageErrorWithTheNameRulesReason) {
    const std::string journal = (folder / "spots.sqlite3").string();
    const std::pair<std::string, std::string> names[] = {
        {"   ", "A spot needs a name."},
        {"Kitchen\nwindow", "cannot hold line breaks"},
        {std::string(81, 'a'), "at most 80 characters"},
        {"caf\xE9", "UTF-8"},
    };
    for (const auto& [name, reason] : names) {
        SCOPED_TRACE(name);
        const Ran ran = run({"--save-to", name, "--spots", journal, photo("apex.jpg")});
        EXPECT_EQ(ran.status, 2);
        EXPECT_THAT(ran.err, HasSubstr("quillow-measure: --save-to cannot save to that spot: "));
        EXPECT_THAT(ran.err, HasSubstr(reason));
        EXPECT_EQ(ran.out, "");
    }
    EXPECT_FALSE(fs::exists(journal));
}

}  // namespace
}  // namespace quillow::measure_tool
