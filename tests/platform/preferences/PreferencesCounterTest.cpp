/*
 * Tests the counter that adds to a stored integer, from plain arithmetic up to several stores
 * sharing one file. An increment on a file-backed store works on what the file holds at that
 * moment, so a change by another store isn't lost. When the write fails, the store keeps the
 * pending change in memory and applies it on a later synchronize: an increment is added to the
 * file's value, a set or a removal replaces it. The tests therefore compare the returned value,
 * the store's memory and the JSON on disk.
 */
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include "PreferencesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TestDirectory;
using test_support::writeBytes;

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

nlohmann::json fileJson(const fs::path& file) { return nlohmann::json::parse(readBytes(file)); }

TEST(PreferencesCounter, IncrementsSaturateAndCountAnythingButAnIntegerAsZero) {
    struct Case {
        const char* name;
        const char* stored;  // JSON for "uses"; null: no such key.
        std::int64_t by;
        std::int64_t expected;
    };
    // These strings own the text that cases points into through c_str(), so they have to stay
    // alive as long as it does.
    const std::string max = std::to_string(int64Max);
    const std::string min = std::to_string(int64Min);
    const std::string belowMax = std::to_string(int64Max - 1);
    // Sums past either end stop there: int64Max - 1 plus 5 gives int64Max, while -5 plus int64Max
    // fits and must come out exact. Values of another type start from 0 even when a getter could
    // convert them, so "12" plus 1 is 1, not 13.
    const Case cases[] = {
        {"absent", nullptr, 1, 1},
        {"absent, counting down", nullptr, -3, -3},
        {"plain", "5", 1, 6},
        {"through zero", "5", -7, -2},
        {"at the top", max.c_str(), 1, int64Max},
        {"past the top", belowMax.c_str(), 5, int64Max},
        {"the largest step from the bottom", min.c_str(), int64Max, -1},
        {"at the bottom", min.c_str(), -1, int64Min},
        {"the smallest step from the top", max.c_str(), int64Min, -1},
        {"the smallest step from zero", "0", int64Min, int64Min},
        {"the largest step from below zero", "-5", int64Max, int64Max - 5},
        {"the largest step from above zero", "5", int64Max, int64Max},
        {"a numeric string", R"("12")", 1, 1},
        {"a real", "2.5", 1, 1},
        {"a bool", "true", 1, 1},
        {"an array", "[1, 2]", 1, 1},
        {"null", "null", 1, 1},
        {"an integer beyond int64", "18446744073709551615", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        const fs::path file = directory / "preferences.json";
        std::string text = R"({"other": "kept")";
        if (c.stored != nullptr) {
            text += std::string(R"(, "uses": )") + c.stored;
        }
        writeBytes(file, text + "}");

        Log log;
        PreferencesStore store(file, log);
        // The same start in memory only, where there is no file to re-read.
        Log memoryLog;
        PreferencesStore inMemory(memoryLog);
        // Hands over the value as the first store read it, type included; a row with nothing
        // usable leaves the key absent here too.
        if (const auto start = store.objectForKey("uses")) {
            inMemory.setValue("uses", *start);
        }

        EXPECT_EQ(store.incrementInteger("uses", c.by), c.expected);
        EXPECT_EQ(inMemory.incrementInteger("uses", c.by), c.expected);
        // Compares type as well as number: a string or real that was there has to be an integer
        // now.
        EXPECT_EQ(store.objectForKey("uses"), PreferenceValue(c.expected));
        EXPECT_EQ(inMemory.objectForKey("uses"), PreferenceValue(c.expected));
        const auto json = fileJson(file);
        EXPECT_TRUE(json.at("uses").is_number_integer());
        EXPECT_EQ(json.at("uses").get<std::int64_t>(), c.expected);
        EXPECT_EQ(json.at("other"), "kept");
        Log freshLog;
        EXPECT_EQ(PreferencesStore(file, freshLog).integerForKey("uses"), c.expected);
    }

    Log log;
    PreferencesStore store(log);
    EXPECT_EQ(store.incrementInteger("launches"), 1);
    EXPECT_EQ(store.incrementInteger("launches"), 2);
}

TEST(PreferencesCounter, AKeyJsonCannotHoldIsRefusedAndLaterWritesStillWork) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    // \xc3 opens a two-byte UTF-8 sequence and its second byte is missing, so JSON can't carry the
    // key. The call returns 0 and must not keep the key, or later saves would fail on it.
    EXPECT_EQ(store.incrementInteger("use\xc3"), 0);
    EXPECT_TRUE(log.contains("not incrementing"));
    store.setInteger("launches", 1);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(fileJson(file), nlohmann::json::parse(R"({"launches": 1})"));
    EXPECT_FALSE(log.contains("could not save"));
}

// Stores in one process each hold their own lock; the file lock is what
// keeps them from losing each other's increments.
TEST(PreferencesCounter, ThreadsOnStoresSharingAFileCountEveryIncrement) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore first(file, log);
    PreferencesStore second(file, log);
    constexpr int perThread = 100;
    std::vector<std::thread> threads;
    // Two threads per store put both locks to work: the store's own between the pair, the file's
    // between the stores.
    for (PreferencesStore* store : {&first, &first, &second, &second}) {
        threads.emplace_back([store] {
            std::int64_t previous = 0;
            for (int i = 0; i < perThread; ++i) {
                const std::int64_t now = store->incrementInteger("uses");
                // Nothing lowers the count, so a thread's results must rise, though not by one
                // each time, as the others count in between.
                EXPECT_GT(now, previous);
                previous = now;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(fileJson(file).at("uses"), 4 * perThread);
    // The last increments may have come through second, so first catches up with the file before
    // its memory is checked.
    EXPECT_TRUE(first.synchronize());
    EXPECT_EQ(first.integerForKey("uses"), 4 * perThread);
    EXPECT_TRUE(log.lines().empty());
}

// While writes fail, a count goes on in memory; once they work again, the
// increments made meanwhile are added to what the file holds then, while a
// value set meanwhile replaces it.
TEST(PreferencesCounter, ChangesMadeWhileWritesFailMeetTheFileAsItIsWhenSaved) {
    using Step = std::function<void(PreferencesStore&)>;
    const Step increment = [](PreferencesStore& store) { store.incrementInteger("uses"); };
    const Step setTo100 = [](PreferencesStore& store) { store.setInteger("uses", 100); };
    const Step setTo7 = [](PreferencesStore& store) { store.setInteger("uses", 7); };
    const Step remove = [](PreferencesStore& store) { store.removeObjectForKey("uses"); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int64_t inMemory;              // Counting from nothing: the file cannot be read.
        std::optional<std::int64_t> saved;  // Once another store has written 10 there; nothing: removed.
    };
    // The other store's 10 shows which changes are relative: three increments make 13, but 100 and
    // then 1 more make 101, not 111. A removal resets the base to nothing, so the increment after
    // it gives 1.
    const Case cases[] = {
        {"increments", {increment, increment, increment}, 3, 13},
        {"an increment on a value set", {setTo100, increment}, 101, 101},
        {"a value set after increments", {increment, increment, setTo7}, 7, 7},
        {"an increment after a removal", {remove, increment}, 1, 1},
        {"a removal after an increment", {increment, remove}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        // A plain file where the folder belongs: writes fail, even as root.
        const fs::path folder = directory / "quillow";
        writeBytes(folder, "in the way");
        const fs::path file = folder / "preferences.json";

        Log log;
        PreferencesStore store(file, log);
        for (const auto& step : c.steps) {
            step(store);
        }
        EXPECT_EQ(store.integerForKey("uses"), c.inMemory);
        EXPECT_FALSE(store.synchronize());

        // From here on the path can be written, and another store gets there first with values
        // this one hasn't read.
        fs::remove(folder);
        Log otherLog;
        PreferencesStore other(file, otherLog);
        other.setInteger("uses", 10);
        other.setString("name", "fern");

        EXPECT_TRUE(store.synchronize());
        EXPECT_EQ(store.objectForKey("uses"), c.saved ? std::optional(PreferenceValue(*c.saved)) : std::nullopt);
        EXPECT_EQ(store.stringForKey("name"), "fern");
        const auto json = fileJson(file);
        // Both sides turn into an empty optional when the key is gone, so the removal is checked
        // like the other cases.
        EXPECT_EQ(json.contains("uses") ? std::optional(json.at("uses").get<std::int64_t>()) : std::nullopt, c.saved);
        EXPECT_EQ(json.at("name"), "fern");
    }
}

}  // namespace
}  // namespace quillow::platform
