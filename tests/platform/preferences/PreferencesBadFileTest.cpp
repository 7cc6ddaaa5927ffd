/*
 * Checks how a store treats a preferences file it can't fully use. A file broken as a whole is
 * moved to a name with ".corrupt-" and a time stamp, reported once, and the store goes on from
 * defaults or from what it holds in memory. A valid object with unusable entries stays in place
 * and loses just those entries. The tests write raw bytes into a temporary folder, open a store on
 * them, then compare the log, the file names and the bytes on disk; reports and copies are
 * counted, so a repeated one shows.
 */
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesFile.h"
#include "platform/preferences/PreferencesStore.h"

#include "PreferencesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TestDirectory;
using test_support::writeBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Part of the message that marks a file given up as a whole; counting lines with it tells that
// case from dropped entries, which are logged in other words.
constexpr const char* unreadable = "could not be read";

std::vector<std::string> linesContaining(const Log& log, std::string_view fragment) {
    std::vector<std::string> found;
    for (const auto& line : log.lines()) {
        if (line.find(fragment) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> asideNames(const TestDirectory& directory) {
    std::vector<std::string> found;
    for (const auto& name : directory.names()) {
        if (name.find(".corrupt-") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

struct BadFile {
    const char* name;
    std::string bytes;
    // Must appear in the log line, so the file has to be rejected for this cause and not merely
    // rejected.
    const char* reason;
};

std::vector<BadFile> badFiles() {
    // The brackets match, so the syntax gives no cause to reject it; the depth has to be reported,
    // ahead of the top level being an array.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string huge = R"({"count": 1})";
    // Pads a valid object with spaces to one byte past the limit, so its size is the one thing
    // wrong with it.
    huge.resize(PreferencesFile::sizeLimit + 1, ' ');
    // The garbage row gives its length, 12, because the literal holds zero bytes that would end it
    // early, and splits after \x7f because the E is a hex digit and would join that escape. The
    // two rows with 1e400 mark the edge of a milder rule: such a number normally costs only its
    // entry, but broken syntax around it or no enclosing object still condemns the file.
    return {
        {"empty file", "", "empty"},
        {"binary garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff\xfe\x80\x81",
                     12),
         "not UTF-8"},
        {"NUL bytes", std::string(64, '\0'), "not JSON"},
        {"truncated JSON", R"({"myArray1d_1": [1, 2, 3)", "not JSON"},
        {"truncated string", R"({"name": "fer)", "not JSON"},
        {"trailing junk", R"({"count": 1} {"count": 2})", "not JSON"},
        {"white space only", " \n\t ", "not JSON"},
        {"ill-formed UTF-8 inside a string", "{\"name\": \"caf\xc3\x28\"}", "not UTF-8"},
        {"encoded surrogate", "{\"name\": \"\xed\xa0\x80\"}", "not UTF-8"},
        {"top level array", "[1, 2, 3]", "not a JSON object but an array"},
        {"top level number", "42", "not a JSON object but a number"},
        {"top level string", R"("preferences")", "not a JSON object but a string"},
        {"top level null", "null", "not a JSON object but a null"},
        {"nested without end", deep, "nested more than"},
        {"broken JSON around a number beyond a double", R"({"count": 1e400, )", "not JSON"},
        {"top level number beyond a double", "1e400", "not JSON"},
        {"huge file", huge, "larger than 16 MiB"},
    };
}

// Each file goes through two starts on one log: the first must set it aside, the second must find
// nothing to complain about.
TEST(PreferencesBadFile, IsSetAsideOnceReportedAndTheStoreStartsFromDefaults) {
    for (const auto& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        TestDirectory directory;
        const fs::path file = directory / "preferences.json";
        writeBytes(file, bad.bytes);

        Log log;
        {
            PreferencesStore store(file, log);
            EXPECT_TRUE(store.dictionaryRepresentation().empty());
            // Both keys occur in some of the bad files, such as count in the one with trailing
            // junk; nothing parsed before the error may leak through.
            EXPECT_EQ(store.integerForKey("count"), 0);
            EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), std::nullopt);
        }
        const auto aside = asideNames(directory);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(directory / aside.front()), bad.bytes) << "the user's data must survive intact";
        EXPECT_FALSE(fs::exists(file));
        const auto reports = linesContaining(log, unreadable);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports.front(), HasSubstr(file.string()));
        EXPECT_THAT(reports.front(), HasSubstr(bad.reason));
        EXPECT_THAT(reports.front(), HasSubstr((directory / aside.front()).string()));
        EXPECT_THAT(reports.front(), HasSubstr("starting from defaults"));

        // The next start finds no file: no second report, no second copy, and
        // writing works again.
        PreferencesStore again(file, log);
        again.setInteger("count", 2);
        EXPECT_TRUE(again.synchronize());
        EXPECT_EQ(linesContaining(log, unreadable).size(), 1u);
        EXPECT_EQ(asideNames(directory), aside);
        EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"count": 2})"));
    }
}

TEST(PreferencesBadFile, ABadFileFoundWhenWritingIsSetAsideAndTheWriteGoesAhead) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    store.setInteger("count", 1);
    writeBytes(file, "{\"count\": ");  // Another program broke it meanwhile.

    // The setter reads the file again before it writes, which is how the damage comes to light
    // without a reload.
    store.setString("name", "fern");
    EXPECT_EQ(linesContaining(log, unreadable).size(), 1u);
    ASSERT_EQ(asideNames(directory).size(), 1u);
    EXPECT_EQ(readBytes(directory / asideNames(directory).front()), "{\"count\": ");
    // The broken file had nothing readable: memory is written whole, so
    // nothing the app knew before is lost with it.
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"count": 1, "name": "fern"})"));
    EXPECT_EQ(store.integerForKey("count"), 1);
}

TEST(PreferencesBadFile, NeverOverwritesAnEarlierSetAsideFile) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    // Take every name a set-aside could get in the next few seconds.
    std::vector<std::string> taken;
    const std::time_t now = std::time(nullptr);
    // Seven stamps, one per second from one second back to five ahead. If the run takes longer,
    // the store meets a free name and the checks still hold.
    for (std::time_t t = now - 1; t <= now + 5; ++t) {
        std::tm parts{};
        ::gmtime_r(&t, &parts);
        char stamp[32] = {};
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
        taken.push_back("preferences.json.corrupt-" + std::string(stamp));
        writeBytes(directory / taken.back(), "earlier " + std::to_string(t));
    }

    // Opening the store is enough to set the file aside. The second round has to avoid the name
    // picked in the first as well as the taken ones.
    for (const char* garbage : {"first", "second"}) {
        writeBytes(file, garbage);
        Log log;
        PreferencesStore store(file, log);
        EXPECT_EQ(linesContaining(log, unreadable).size(), 1u);
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // The loop above began at now - 1, so taken[0] holds that time and taken[i] the one i
        // seconds later.
        EXPECT_EQ(readBytes(directory / taken[i]), "earlier " + std::to_string(now - 1 + static_cast<std::time_t>(i)));
    }
    std::vector<std::string> kept;
    for (const auto& name : asideNames(directory)) {
        // The names chosen on a clash are left open: whatever wasn't planted counts as new.
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            kept.push_back(readBytes(directory / name));
        }
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_THAT(kept, ElementsAre("first", "second"));
}

// Valid JSON objects whose entries are not all usable are no reason to set
// the file aside: the good entries are read, the file stays as it is.
TEST(PreferencesBadFile, WrongTypesInAValidFileReadAsAbsentAndTheFileStays) {
    struct OddEntry {
        const char* name;
        const char* json;
        const char* ignoredReport;  // Null when the value is usable, only not as an array.
    };
    // Whole reals such as 1.0 still don't make an integer array. The string and the number are
    // kept under their own type, so they're missing only from the array getter and go unreported.
    const OddEntry cases[] = {
        {"a string where the array belongs", R"({"myArray1d_1": "seven", "count": 3})", nullptr},
        {"a number where the array belongs", R"({"myArray1d_1": 7, "count": 3})", nullptr},
        {"an array holding strings", R"({"myArray1d_1": ["1", "2"], "count": 3})", "ignoring \"myArray1d_1\""},
        {"an array holding reals", R"({"myArray1d_1": [1.0, 2.0], "count": 3})", "ignoring \"myArray1d_1\""},
        {"an array holding arrays", R"({"myArray1d_1": [[1], [2]], "count": 3})", "ignoring \"myArray1d_1\""},
        {"an object where the array belongs", R"({"myArray1d_1": {"0": 1}, "count": 3})", "ignoring \"myArray1d_1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        const fs::path file = directory / "preferences.json";
        writeBytes(file, c.json);
        Log log;
        PreferencesStore store(file, log);
        EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), std::nullopt);
        EXPECT_EQ(store.integerForKey("count"), 3);
        EXPECT_EQ(readBytes(file), c.json);
        EXPECT_TRUE(asideNames(directory).empty());
        EXPECT_TRUE(linesContaining(log, unreadable).empty());
        EXPECT_EQ(linesContaining(log, "ignoring").size(), c.ignoredReport != nullptr ? 1u : 0u);
        if (c.ignoredReport != nullptr) {
            EXPECT_EQ(linesContaining(log, c.ignoredReport).size(), 1u);
        }
    }
}

// A number past the range of a double would make the parser give up on the
// whole file; only its entry may go.
TEST(PreferencesBadFile, ANumberBeyondADoubleDropsOnlyItsEntry) {
    const std::string digits(400, '9');
    struct Case {
        const char* name;
        std::string member;  // JSON text of the member to drop.
        const char* key;     // As the log names it.
    };
    const Case cases[] = {
        {"an exponent", R"("big": 1e400)", "big"},
        {"a negative exponent", R"("big": -1E+400)", "big"},
        {"an integer 400 digits long", "\"big\": " + digits, "big"},
        {"a negative real 400 digits long", "\"big\": -" + digits + ".5", "big"},
        {"just past the largest double", R"("big": 1.7976931348623159e308)", "big"},
        {"inside an array", R"("big": [1, 1e400, 2e999])", "big"},
        {"inside a nested object", R"("big": {"a": [{"b": 1e999}]})", "big"},
        {"under an escaped key", R"("b\u00efg \"q\"": 1e400)", "b\xc3\xafg \"q\""},
    };
    // Numbers that fit stay exact, including one that reads as zero.
    const std::string kept = R"("count": 3, "ratio": 0.1, "largest": 1.7976931348623157e308,
        "tiny": 1e-400, "text": "1e400", "list": [9223372036854775807])";
    // Digits inside quotes must not trip the range check, and 1e-400 is too small rather than too
    // large, so it rounds to 0.0 and stays.
    const std::map<std::string, PreferenceValue> keptValues = {
        {"count", PreferenceValue(std::int64_t{3})},
        {"ratio", PreferenceValue(0.1)},
        {"largest", PreferenceValue(1.7976931348623157e308)},
        {"tiny", PreferenceValue(0.0)},
        {"text", PreferenceValue("1e400")},
        {"list", PreferenceValue(std::vector<std::int64_t>{9223372036854775807})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        const fs::path file = directory / "preferences.json";
        const std::string original = "{" + kept + ", " + c.member + ", \"name\": \"fern\"}";
        writeBytes(file, original);

        Log log;
        PreferencesStore store(file, log);
        auto expected = keptValues;
        expected.emplace("name", PreferenceValue("fern"));
        EXPECT_EQ(store.dictionaryRepresentation(), expected);
        EXPECT_TRUE(asideNames(directory).empty());
        EXPECT_TRUE(linesContaining(log, unreadable).empty());
        const auto reports = linesContaining(log, "beyond the range of a double");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports.front(), HasSubstr("\"" + std::string(c.key) + "\""));
        EXPECT_EQ(readBytes(file), original) << "reading alone changes nothing";

        // The first write saves the entries the store holds, which is what removes the bad one
        // from the file.
        store.setBool("sound", true);
        EXPECT_TRUE(store.synchronize());
        expected.emplace("sound", PreferenceValue(true));
        Log freshLog;
        EXPECT_EQ(PreferencesStore(file, freshLog).dictionaryRepresentation(), expected);
        EXPECT_TRUE(freshLog.lines().empty()) << "the entry is gone from the file";
        EXPECT_EQ(linesContaining(log, "beyond the range of a double").size(), 1u);
    }
}

}  // namespace
}  // namespace quillow::platform
