/*
 * Exercises a preferences store on its own file: value round trips, merging between stores and
 * threads, synchronize, refused and unsupported values, failed writes, the default path and
 * running without a path. The tests mostly follow one pattern: change a store, then compare its
 * getters with the parsed file or with a fresh store opened on the same path. Each store reports
 * to a Log that the tests search by fragment, so how often a problem is reported is checked along
 * with the data.
 */
#include "platform/preferences/PreferencesStore.h"
#include "platform/foundation/Log.h"

#include "PreferencesTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TestDirectory;
using test_support::writeBytes;
using ::testing::ElementsAre;
using Value = PreferencesStore::Value;

// Counts lines, not occurrences: a line holding the fragment twice still adds one.
std::size_t linesContaining(const Log& log, std::string_view fragment) {
    std::size_t count = 0;
    for (const auto& line : log.lines()) {
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Keeps just the nine read, write and execute bits, dropping the file type that st_mode also
// carries. If stat fails, the expectation is recorded and the zeroed struct gives 0.
unsigned permissions(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777u;
}

TEST(PreferencesStore, EveryTypeComesBackFromDiskExactlyAsSet) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    // The values sit at edges where a round trip tends to go wrong: both ends of the int64 range,
    // the largest finite and the smallest positive double, a fraction with no exact binary form,
    // quotes, a newline and characters outside ASCII, and an empty string and an empty list, which
    // must not turn into missing keys.
    const std::map<std::string, Value> values = {
        {"name", Value("Monstera \"deliciosa\"\nü 🌿")},
        {"empty", Value("")},
        {"on", Value(true)},
        {"off", Value(false)},
        {"count", Value(std::int64_t{42})},
        {"largest", Value(std::numeric_limits<std::int64_t>::max())},
        {"smallest", Value(std::numeric_limits<std::int64_t>::min())},
        {"ratio", Value(0.1)},
        {"whole real", Value(3.0)},
        {"negative zero", Value(-0.0)},
        {"huge", Value(1.7976931348623157e308)},
        {"tiny", Value(5e-324)},
        {"myArray1d_1", Value(std::vector<std::int64_t>{3, -1, std::numeric_limits<std::int64_t>::min(), 0})},
        {"no favourites", Value(std::vector<std::int64_t>{})},
    };
    {
        // This store is gone before the file is opened again, so what the second one returns can
        // only have come from disk.
        Log log;
        PreferencesStore store(file, log);
        for (const auto& [key, value] : values) {
            store.setValue(key, value);
        }
        EXPECT_EQ(store.dictionaryRepresentation(), values);
        EXPECT_TRUE(log.lines().empty());
    }

    Log log;
    PreferencesStore reopened(file, log);
    // Variant equality compares the type too: a whole real must not come back as an integer.
    EXPECT_EQ(reopened.dictionaryRepresentation(), values);
    // Negative zero compares equal to zero, so the map comparison above would pass even if the
    // sign were lost; signbit tells them apart.
    EXPECT_TRUE(std::signbit(reopened.doubleForKey("negative zero")));
    EXPECT_TRUE(log.lines().empty());

    // The file is plain JSON any tool can read, with integers and reals told apart.
    const auto json = nlohmann::json::parse(readBytes(file));
    EXPECT_TRUE(json.at("count").is_number_integer());
    EXPECT_TRUE(json.at("whole real").is_number_float());
    EXPECT_TRUE(json.at("on").is_boolean());
    EXPECT_TRUE(json.at("myArray1d_1").is_array());
}

TEST(PreferencesStore, WritesMakeThePrivateDirectoryAndLeaveNoTemporaries) {
    TestDirectory directory;
    const fs::path folder = directory / "config";
    const fs::path file = folder / "quillow" / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    EXPECT_FALSE(fs::exists(folder));  // Reading alone creates nothing.

    // Many writes in a row give a leftover temporary file the chance to show up in the folder
    // listing below. The removal and the list that follow check that the last state replaces the
    // earlier ones.
    for (std::int64_t i = 0; i < 20; ++i) {
        store.setInteger("count", i);
    }
    store.removeObjectForKey("count");
    store.setIntegerArray("myArray1d_1", {7, 8});

    // Both missing levels of the path are made by the first write, and both must be closed to
    // other users, not just the innermost one.
    EXPECT_EQ(permissions(folder), 0700u);
    EXPECT_EQ(permissions(folder / "quillow"), 0700u);
    EXPECT_EQ(permissions(file), 0600u);
    const std::vector<std::string> expected = {"preferences.json", "preferences.json.lock"};
    EXPECT_EQ(TestDirectory::names(folder / "quillow"), expected);
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"myArray1d_1": [7, 8]})"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesStore, StoresSharingAFileMergeTheirWritesAndSynchronizeSeesOthers) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore first(file, log);
    PreferencesStore second(file, log);

    first.setInteger("volume", 3);
    EXPECT_EQ(second.integerForKey("volume"), 0);  // Not re-read until asked.
    EXPECT_TRUE(second.synchronize());
    EXPECT_EQ(second.integerForKey("volume"), 3);

    // Each write edits the file as it stands, not the writer's older view.
    second.setString("name", "fern");
    first.setBool("sound", true);
    // The first store never called synchronize, so it can know the name only because its own write
    // took in the file as it stood.
    EXPECT_EQ(first.stringForKey("name"), "fern");
    second.removeObjectForKey("volume");
    // The first store still remembers the volume as 3 at this point. Its write must not bring back
    // the key that the second store has just removed.
    first.setDouble("ratio", 0.25);

    Log freshLog;
    PreferencesStore fresh(file, freshLog);
    const std::map<std::string, Value> expected = {
        {"name", Value("fern")}, {"sound", Value(true)}, {"ratio", Value(0.25)}};
    EXPECT_EQ(fresh.dictionaryRepresentation(), expected);
    EXPECT_TRUE(first.synchronize());
    EXPECT_EQ(first.dictionaryRepresentation(), expected);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesStore, ThreadsSharingOneStoreLoseNoWrites) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    constexpr int threads = 4;
    constexpr std::int64_t writes = 20;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The store is shared by reference, while the thread number is copied because the loop
        // goes on changing it.
        workers.emplace_back([&store, t] {
            const std::string key = "thread " + std::to_string(t);
            for (std::int64_t i = 1; i <= writes; ++i) {
                store.setInteger(key, i);
                // Each thread has a key of its own, so it must read back exactly what it set, even
                // while other threads write and synchronize in between.
                EXPECT_EQ(store.integerForKey(key), i);
                EXPECT_TRUE(store.synchronize());
            }
        });
    }
    for (auto& worker : workers) {
        // Joining comes first so that the final check sees finished writes, and so that no thread
        // still uses the store when it is destroyed.
        worker.join();
    }

    Log freshLog;
    PreferencesStore fresh(file, freshLog);
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(fresh.integerForKey("thread " + std::to_string(t)), writes) << t;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesStore, SynchronizeRereadsOnlyWhenStatSaysTheFileChanged) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    store.setString("name", "fern");

    // Same size, same inode, mtime put back: to stat this is the same file,
    // so synchronize must not read it (it would find garbage).
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string garbage(static_cast<std::size_t>(before.st_size), '#');
    {
        // Opening for both reading and writing keeps the existing file and its length. An
        // output-only stream would truncate it, and replacing the file could change the inode.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // The array holds access time first, then modification time. The change time cannot be set
    // this way, so this step relies on the store not taking it as a sign of change.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(store.stringForKey("name"), "fern");
    EXPECT_EQ(linesContaining(log, "could not be read"), 0u);

    // A new mtime: now it is read, found bad and set aside, and what memory
    // holds is written again in its place.
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 10, 0}};
    // Moving the modification time ten seconds on makes a clear difference whatever the resolution
    // of the file system's clock. The garbage itself has been there since before the previous
    // synchronize.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(store.stringForKey("name"), "fern");
    EXPECT_EQ(linesContaining(log, "could not be read"), 1u);
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"name": "fern"})"));
}

TEST(PreferencesStore, UnsupportedEntriesAreIgnoredOnceAndKeptInTheFile) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    // Only the last entry has a type the store supports. The others are an object, a null, a list
    // of strings, a list with a real in it, a list of booleans, and 2^64 - 1, which is above the
    // int64 limit of 2^63 - 1.
    const auto original = nlohmann::json::parse(R"({
        "nested": {"a": [1, {"b": null}]},
        "nothing": null,
        "names": ["Ficus", "Pothos"],
        "mixed": [1, 2.5],
        "flags": [true],
        "beyond int64": 18446744073709551615,
        "count": 3
    })");
    writeBytes(file, original.dump());

    Log log;
    PreferencesStore store(file, log);
    EXPECT_EQ(store.dictionaryRepresentation(), (std::map<std::string, Value>{{"count", Value(std::int64_t{3})}}));
    EXPECT_EQ(store.integerArrayForKey("names"), std::nullopt);
    EXPECT_EQ(store.stringForKey("nested"), std::nullopt);
    for (const char* key : {"nested", "nothing", "names", "mixed", "flags", "beyond int64"}) {
        EXPECT_EQ(linesContaining(log, "ignoring \"" + std::string(key) + "\""), 1u) << key;
    }

    store.setInteger("count", 4);
    // An entry the store could not read can still be overwritten or removed by its key; the ones
    // left alone must stay in the file untouched.
    store.setIntegerArray("mixed", {1, 2});
    store.removeObjectForKey("nothing");
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(linesContaining(log, "ignoring"), 6u);  // Reported once, not on every write.

    // Starting from the original document proves that the four unsupported entries nobody touched
    // are still there in full, the nested object included.
    auto expected = original;
    expected["count"] = 4;
    expected["mixed"] = {1, 2};
    expected.erase("nothing");
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), expected);
    EXPECT_THAT(directory.names(), ElementsAre("preferences.json", "preferences.json.lock"));
}

TEST(PreferencesStore, ValuesJsonCannotHoldAreRefusedAndTheOldValueKept) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    struct Refused {
        const char* name;
        std::string key;
        Value value;
    };
    // NaN and infinity have no JSON number form. Both texts end in a byte that opens a multi-byte
    // UTF-8 sequence and then lacks the bytes to finish it, once in a value and once in a key.
    const Refused cases[] = {
        {"NaN", "ratio", Value(std::numeric_limits<double>::quiet_NaN())},
        {"infinity", "ratio", Value(std::numeric_limits<double>::infinity())},
        {"text not UTF-8", "ratio", Value("caf\xe9")},
        {"key not UTF-8", "rati\xc3", Value(1.0)},
    };
    Log fileLog;
    Log memoryLog;
    PreferencesStore onDisk(file, fileLog);
    PreferencesStore inMemory(memoryLog);
    // The store without a file must refuse the same values, although it never has to write them as
    // JSON. Otherwise what is accepted would depend on whether there is a path.
    for (PreferencesStore* store : {&onDisk, &inMemory}) {
        store->setDouble("ratio", 1.5);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            store->setValue(c.key, c.value);
            EXPECT_EQ(store->objectForKey("ratio"), Value(1.5));
            // Three cases aim at the existing key and must leave 1.5 in place; the one with the
            // broken key must not create an entry.
            EXPECT_EQ(store->objectForKey(c.key), c.key == "ratio" ? std::optional(Value(1.5)) : std::nullopt);
        }
        EXPECT_EQ(store->dictionaryRepresentation().size(), 1u);
        // A refused value is not a change waiting to be saved, so synchronize has nothing to fail
        // on.
        EXPECT_TRUE(store->synchronize());
    }
    EXPECT_EQ(linesContaining(fileLog, "not setting"), std::size(cases));
    EXPECT_EQ(linesContaining(memoryLog, "not setting"), std::size(cases));
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"ratio": 1.5})"));
}

TEST(PreferencesStore, AFailedWriteKeepsTheChangeAndALaterSynchronizeSavesIt) {
    TestDirectory directory;
    // A plain file where the directory should be: every write fails, even as root.
    const fs::path blocker = directory / "blocker";
    writeBytes(blocker, "in the way");
    const fs::path file = blocker / "preferences.json";

    Log log;
    PreferencesStore store(file, log);
    // All four changes fail to reach the disk but still apply in memory in order: the count is set
    // to 5, removed, then set to 6. Replaying them later must therefore end at 6.
    store.setInteger("count", 5);
    store.setIntegerArray("myArray1d_1", {1, 2});
    store.removeObjectForKey("count");
    store.setInteger("count", 6);
    EXPECT_EQ(store.integerForKey("count"), 6);
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), (std::vector<std::int64_t>{1, 2}));
    // The result is false as long as a change cannot be saved, although the getters above already
    // return it.
    EXPECT_FALSE(store.synchronize());
    ASSERT_EQ(linesContaining(log, "could not save"), 1u);  // Once per run of failures.
    EXPECT_NE(log.lines().front().find(blocker.string()), std::string::npos);

    // With the plain file out of the way, synchronize can make a folder of that name and save the
    // pending changes without any of them being set again.
    fs::remove(blocker);
    EXPECT_TRUE(store.synchronize());
    Log freshLog;
    PreferencesStore fresh(file, freshLog);
    EXPECT_EQ(fresh.dictionaryRepresentation(), store.dictionaryRepresentation());
    EXPECT_EQ(fresh.integerForKey("count"), 6);
    EXPECT_THAT(TestDirectory::names(blocker), ElementsAre("preferences.json", "preferences.json.lock"));

    // After a success, a new failure is reported again.
    fs::remove_all(blocker);
    writeBytes(blocker, "in the way again");
    store.setBool("sound", true);
    // One report came from the first run of failures, and the successful synchronize ended that
    // run, so this failure adds the second.
    EXPECT_EQ(linesContaining(log, "could not save"), 2u);
}

TEST(PreferencesStore, ChangesKeptWhileTheFolderIsReadOnlyAreSavedOnceItIsWritable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; the blocked-path tests cover the same ground";
    }
    TestDirectory directory;
    const fs::path folder = directory / "quillow";
    const fs::path file = folder / "preferences.json";
    Log log;
    PreferencesStore store(file, log);
    store.setInteger("launches", 1);

    // Without write permission no entry can be made or replaced in the folder, yet the file in it
    // can still be read.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    store.setBool("welcomeShown", true);
    // The count goes on from the 1 already saved, and the result 2 lives in memory only: the file
    // checked below still says 1 and lacks the new flag.
    EXPECT_EQ(store.incrementInteger("launches"), 2);
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(linesContaining(log, "could not save"), 1u);
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), nlohmann::json::parse(R"({"launches": 1})"));

    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)),
              nlohmann::json::parse(R"({"launches": 2, "welcomeShown": true})"));

    // The next change, without synchronize, also takes what is pending along.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // This change cannot be saved while the folder is read-only, so it is still pending when the
    // folder opens up again.
    store.setString("name", "fern");
    fs::permissions(folder, fs::perms::owner_all);
    store.setBool("sound", true);
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)),
              nlohmann::json::parse(R"({"launches": 2, "welcomeShown": true, "name": "fern", "sound": true})"));
    EXPECT_THAT(TestDirectory::names(folder), ElementsAre("preferences.json", "preferences.json.lock"));
}

TEST(PreferencesStore, DefaultPathFollowsTheConfigDirectoryConvention) {
    // Each case sets both; the scope puts them back.
    const quillow::testing::ScopedEnvironment saved{{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", std::nullopt}};

    struct Case {
        const char* config;  // Null: unset.
        const char* home;
        const char* expected;
    };
    // Only an absolute config directory is used as it is. Unset, empty and relative values all
    // fall back to .config under the home directory, so a relative one never makes the place
    // depend on the working directory.
    const Case cases[] = {
        {"/srv/config", "/home/ann", "/srv/config/quillow/preferences.json"},
        {nullptr, "/home/ann", "/home/ann/.config/quillow/preferences.json"},
        {"", "/home/ann", "/home/ann/.config/quillow/preferences.json"},
        {"relative/config", "/home/ann", "/home/ann/.config/quillow/preferences.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config == nullptr ? "unset" : c.config);
        if (c.config != nullptr) {
            ::setenv("XDG_CONFIG_HOME", c.config, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(PreferencesStore::defaultPath(), fs::path(c.expected));
    }

    // No HOME at all: the account's home directory still gives a place.
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    const fs::path fallback = PreferencesStore::defaultPath();
    EXPECT_TRUE(fallback.is_absolute()) << fallback;
    // Going up twice from the file passes the app's own folder and reaches .config, which checks
    // the layout without knowing the account's home directory.
    EXPECT_EQ(fallback.parent_path().parent_path().filename(), ".config") << fallback;
}

TEST(PreferencesStore, WithoutAPathEverythingStaysInMemory) {
    TestDirectory directory;
    const fs::path cwd = fs::current_path();
    // The working directory moves to the empty test folder so that a file written by mistake to a
    // relative path would show up in its listing.
    fs::current_path(directory.path());
    Log log;
    {
        PreferencesStore store(fs::path{}, log);
        store.setString("name", "fern");
        EXPECT_EQ(store.stringForKey("name"), "fern");
        EXPECT_TRUE(store.synchronize());
        EXPECT_TRUE(store.path().empty());
    }
    // The old working directory is put back while the test folder still exists, so later tests do
    // not start in a removed one.
    fs::current_path(cwd);
    EXPECT_TRUE(directory.names().empty());
    // The set and the synchronize add no further notice: the user is told once per store that
    // nothing will be kept.
    EXPECT_EQ(linesContaining(log, "changes last until the app quits"), 1u);
}

}  // namespace
}  // namespace quillow::platform
