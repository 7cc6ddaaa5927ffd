/*
 * Checks that a preferences store whose file is deleted, garbled or emptied during the run writes
 * its whole memory back on the next write or synchronize. The first test pairs each kind of loss
 * with each follow-up action, using a fresh directory, log and store for every pair, then compares
 * the file, the getters, the copies set aside and the log. The second puts two stores on one file
 * and checks that the one writing later builds on what the other restored.
 */
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include "PreferencesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TestDirectory;
using test_support::writeBytes;

std::size_t linesContaining(const Log& log, std::string_view fragment) {
    std::size_t count = 0;
    for (const auto& line : log.lines()) {
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Broken files are recognised by the ".corrupt-" part of their name alone, so the rest of the name
// does not matter here. The folder has to exist when this is called.
std::size_t asideCount(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& name : TestDirectory::names(folder)) {
        count += name.find(".corrupt-") != std::string::npos ? 1 : 0;
    }
    return count;
}

// The file goes while the app runs; whatever the app does next with its
// preferences, it must neither forget what it knew nor leave it off disk.
TEST(PreferencesLostFile, MemoryIsWrittenWholeWhenTheFileWentAwayMidRun) {
    struct Loss {
        const char* name;
        void (*lose)(const fs::path& file);
        bool setAside;
    };
    // Only a file that is still there but unparsable can be set aside. An empty file counts as
    // broken as well, since no bytes are not a JSON document, while a missing one leaves nothing
    // to keep and nothing to report.
    const Loss losses[] = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }, false},
        {"deleted with its folder", [](const fs::path& file) { fs::remove_all(file.parent_path()); }, false},
        {"garbled", [](const fs::path& file) { writeBytes(file, R"({"welcomeSho)"); }, true},
        {"emptied", [](const fs::path& file) { writeBytes(file, ""); }, true},
    };
    struct Next {
        const char* name;
        bool (*act)(PreferencesStore& store);
        std::int64_t launches;
    };
    const Next nexts[] = {
        {"a value set",
         [](PreferencesStore& s) {
             s.setString("name", "fern");
             return true;
         },
         3},
        {"a counter incremented", [](PreferencesStore& s) { return s.incrementInteger("launches") == 4; }, 4},
        {"synchronize", [](PreferencesStore& s) { return s.synchronize(); }, 3},
    };
    for (const auto& loss : losses) {
        for (const auto& next : nexts) {
            SCOPED_TRACE(std::string(loss.name) + ", then " + next.name);
            TestDirectory directory;
            const fs::path file = directory / "quillow" / "preferences.json";
            Log log;
            PreferencesStore store(file, log);
            store.setBool("welcomeShown", true);
            store.setIntegerArray("myArray1d_1", {4, 2});
            store.setInteger("launches", 3);

            loss.lose(file);
            EXPECT_TRUE(next.act(store));

            auto expected = nlohmann::json::parse(R"({"welcomeShown": true, "myArray1d_1": [4, 2]})");
            // The counter is the only seeded value an action changes: it stays at 3, or becomes 4
            // when the increment counts on from memory rather than from the lost file.
            expected["launches"] = next.launches;
            if (store.stringForKey("name")) {
                expected["name"] = "fern";
            }
            EXPECT_EQ(nlohmann::json::parse(readBytes(file)), expected);
            EXPECT_TRUE(store.boolForKey("welcomeShown"));
            EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), (std::vector<std::int64_t>{4, 2}));
            EXPECT_EQ(store.integerForKey("launches"), next.launches);
            // For the loss that removes the folder too, this listing works only because the action
            // has made the folder again.
            EXPECT_EQ(asideCount(file.parent_path()), loss.setAside ? 1u : 0u);
            EXPECT_EQ(linesContaining(log, "could not be read"), loss.setAside ? 1u : 0u);
            EXPECT_EQ(linesContaining(log, "could not save"), 0u);
        }
    }
}

// Two stores: the first to write after the loss puts back what it knew, and
// the other merges with that instead of putting back its own older view.
TEST(PreferencesLostFile, AnotherStoreMergesWithTheFileTheFirstPutBack) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    Log log;
    PreferencesStore first(file, log);
    PreferencesStore second(file, log);
    first.setBool("welcomeShown", true);
    second.setInteger("launches", 1);
    // The second store wrote the counter after the first one's last write, so the first has to
    // take it in here to be able to put it back later.
    EXPECT_TRUE(first.synchronize());

    fs::remove(file);
    first.setString("name", "fern");
    // The first store has just restored the counter as 1, so the increment gives 2. The name,
    // which the second store had not seen before, must survive this write.
    EXPECT_EQ(second.incrementInteger("launches"), 2);
    const auto expected = nlohmann::json::parse(R"({"welcomeShown": true, "launches": 2, "name": "fern"})");
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), expected);
    EXPECT_EQ(second.stringForKey("name"), "fern");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace quillow::platform
