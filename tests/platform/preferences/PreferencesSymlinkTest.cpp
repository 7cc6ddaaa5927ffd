/*
 * Checks that a store whose path is a symbolic link reads and writes the file the link leads to
 * and leaves the link itself alone. The first test runs one pair of writes over several kinds of
 * link, then looks at the link text, the target, both folders and a fresh store. The second starts
 * from a broken target and follows it from being set aside to being written anew. The link and its
 * target sit in separate folders, so a misplaced file shows in the listings.
 */
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include "PreferencesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TestDirectory;
using test_support::writeBytes;
using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::StartsWith;

// People keep their settings in a synced or versioned folder and link the
// app's file to it: the link must still lead there after the app writes.
TEST(PreferencesSymlink, WritesGoThroughTheLinkToItsTargetAndTheLinkStays) {
    struct Case {
        const char* name;
        bool targetExists;
        // Makes config/preferences.json lead to dotfiles/quillow.json.
        void (*link)(const TestDirectory&);
    };
    // A relative link is resolved from the folder that holds it, hence the step up out of config.
    // In the last case the link dangles until the store's first write makes the target.
    const Case cases[] = {
        {"a relative link", true,
         [](const TestDirectory& d) { fs::create_symlink("../dotfiles/quillow.json", d / "config/preferences.json"); }},
        {"an absolute link", true,
         [](const TestDirectory& d) {
             fs::create_symlink(d / "dotfiles/quillow.json", d / "config/preferences.json");
         }},
        {"a link to a link", true,
         [](const TestDirectory& d) {
             fs::create_symlink(d / "dotfiles/quillow.json", d / "config/middle.json");
             fs::create_symlink("middle.json", d / "config/preferences.json");
         }},
        {"a link to a file not made yet", false,
         [](const TestDirectory& d) { fs::create_symlink("../dotfiles/quillow.json", d / "config/preferences.json"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory directory;
        fs::create_directory(directory / "config");
        fs::create_directory(directory / "dotfiles");
        const fs::path target = directory / "dotfiles/quillow.json";
        const fs::path link = directory / "config/preferences.json";
        if (c.targetExists) {
            writeBytes(target, R"({"launches": 4})");
        }
        c.link(directory);
        // This reads the text stored in the link without following it, so even a relative link
        // rewritten as an absolute one to the same file would be noticed.
        const fs::path linkText = fs::read_symlink(link);
        // Taken after linking because the chained case puts an extra link in this folder.
        const auto configNames = TestDirectory::names(directory / "config");

        Log log;
        PreferencesStore store(link, log);
        // An existing target holds 4, so the increment gives 5; with no target yet the count
        // starts from nothing and gives 1.
        const std::int64_t launches = c.targetExists ? 5 : 1;
        EXPECT_EQ(store.incrementInteger("launches"), launches);
        store.setString("name", "fern");  // A second write, after the first could have replaced the link.

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), linkText);
        EXPECT_EQ(nlohmann::json::parse(readBytes(target)), (nlohmann::json{{"launches", launches}, {"name", "fern"}}));
        // Nothing left beside the target, and the lock stays with the link.
        EXPECT_THAT(TestDirectory::names(directory / "dotfiles"), ElementsAre("quillow.json"));
        auto expectedConfig = configNames;
        // The comparison below is ordered, and the lock's name sorts after the others in this
        // folder, so it belongs at the end.
        expectedConfig.push_back("preferences.json.lock");
        EXPECT_EQ(TestDirectory::names(directory / "config"), expectedConfig);

        Log freshLog;
        const PreferencesStore fresh(link, freshLog);
        EXPECT_EQ(fresh.integerForKey("launches"), launches);
        EXPECT_EQ(fresh.stringForKey("name"), "fern");
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(freshLog.lines().empty());
    }
}

TEST(PreferencesSymlink, ABrokenFileBehindALinkIsSetAsideBesideItAndTheLinkStays) {
    TestDirectory directory;
    fs::create_directory(directory / "config");
    fs::create_directory(directory / "dotfiles");
    const fs::path target = directory / "dotfiles/quillow.json";
    const fs::path link = directory / "config/preferences.json";
    writeBytes(target, R"({"launches": )");
    fs::create_symlink(target, link);

    Log log;
    // Opening the store is enough to find the broken file and move it away; no write has happened
    // before the checks that follow.
    PreferencesStore store(link, log);
    EXPECT_TRUE(log.contains("could not be read"));
    const auto dotfiles = TestDirectory::names(directory / "dotfiles");
    // This has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_THAT(dotfiles, SizeIs(1));
    EXPECT_THAT(dotfiles.front(), StartsWith("quillow.json.corrupt-"));
    // The copy set aside keeps the broken bytes exactly, so its content can still be recovered by
    // hand.
    EXPECT_EQ(readBytes(directory / "dotfiles" / dotfiles.front()), R"({"launches": )");
    EXPECT_TRUE(fs::is_symlink(link));

    // The target has been moved away, so the link leads to nothing now. The write must make the
    // target again instead of putting a plain file where the link is.
    store.setBool("sound", true);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(nlohmann::json::parse(readBytes(target)), nlohmann::json::parse(R"({"sound": true})"));
}

}  // namespace
}  // namespace quillow::platform
