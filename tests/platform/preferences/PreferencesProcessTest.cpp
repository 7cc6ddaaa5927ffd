#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include "PreferencesTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TestDirectory;
using ::testing::ElementsAre;

constexpr const char* favourites = "myArray1d_1";

// In a forked child: never outlive the test, whatever happens to it.
void dieWithParent(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        ::_exit(3);
    }
}

// In a forked child: appends the next number to the list and saves it, over
// and over, until killed. One byte down `ready` once the first save is done.
[[noreturn]] void appendUntilKilled(const fs::path& file, int ready) {
    Log log;
    PreferencesStore store(file, log);
    auto list = store.integerArrayForKey(favourites).value_or(std::vector<std::int64_t>{});
    for (int i = 0; i < 100000; ++i) {
        list.push_back(static_cast<std::int64_t>(list.size()));
        store.setIntegerArray(favourites, list);
        if (i == 0) {
            const char byte = 'w';
            if (::write(ready, &byte, 1) != 1) {
                ::_exit(2);
            }
            ::close(ready);
        }
    }
    ::_exit(0);
}

TEST(PreferencesAcrossProcesses, AWriterKilledAtAnyMomentLeavesTheOldListOrANewOne) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    const std::uint32_t seed = 0x5eed'1eaf;
    std::mt19937 random(seed);
    std::uniform_int_distribution<unsigned> killAfterMicroseconds(0, 3000);
    const pid_t parent = ::getpid();

    std::size_t saved = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dieWithParent(parent);
            ::close(ready[0]);
            appendUntilKilled(file, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool writing = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(killAfterMicroseconds(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(writing) << "the writer stopped before its first save";
        EXPECT_TRUE(WIFSIGNALED(status));

        Log log;
        const PreferencesStore reader(file, log);
        const auto list = reader.integerArrayForKey(favourites);
        ASSERT_TRUE(list.has_value());
        // The child had saved one more than we last saw before it told us.
        ASSERT_GT(list->size(), saved);
        for (std::size_t i = 0; i < list->size(); ++i) {
            ASSERT_EQ((*list)[i], static_cast<std::int64_t>(i)) << "a list that was never saved whole";
        }
        ASSERT_FALSE(log.contains("could not be read"));
        ASSERT_THAT(directory.names(), ElementsAre("preferences.json", "preferences.json.lock"))
            << "no copy set aside, and no temporary outliving the lock holder";
        saved = list->size();
    }
}

// Forks `count` children that each open a store on `file`, wait at one gate so
// that all of them start from the same stale view of the file, then run
// `work(store, index)`: its result is the child's exit status, 1 when the
// child logged a problem. Returns the exit statuses once all have ended.
std::vector<int> runTogether(const fs::path& file, int count, const std::function<int(PreferencesStore&, int)>& work) {
    const pid_t parent = ::getpid();
    int gate[2];
    if (::pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        const pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            dieWithParent(parent);
            ::close(gate[1]);
            Log log;
            PreferencesStore store(file, log);
            char byte = 0;
            (void)::read(gate[0], &byte, 1);  // Returns at end of file, when the parent opens the gate.
            const int status = work(store, index);
            ::_exit(status != 0 ? status : log.lines().empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    std::vector<int> statuses;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    return statuses;
}

TEST(PreferencesAcrossProcesses, ConcurrentWritersLoseNoUpdates) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    constexpr int writers = 6;
    constexpr int writes = 40;

    const auto statuses = runTogether(file, writers, [](PreferencesStore& store, int writer) {
        const std::string key = "writer " + std::to_string(writer);
        for (std::int64_t i = 1; i <= writes; ++i) {
            store.setInteger(key, i);
            store.setIntegerArray("last", {writer, i});
        }
        return 0;
    });
    ASSERT_EQ(statuses.size(), static_cast<std::size_t>(writers));
    for (const int status : statuses) EXPECT_EQ(status, 0) << "a writer logged a problem";

    Log log;
    PreferencesStore store(file, log);
    for (int writer = 0; writer < writers; ++writer) {
        EXPECT_EQ(store.integerForKey("writer " + std::to_string(writer)), writes) << writer;
    }
    const auto last = store.integerArrayForKey("last");
    ASSERT_TRUE(last.has_value());
    ASSERT_EQ(last->size(), 2u);
    EXPECT_EQ((*last)[1], writes);
    EXPECT_THAT(directory.names(), ElementsAre("preferences.json", "preferences.json.lock"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesAcrossProcesses, ConcurrentIncrementsAllCount) {
    TestDirectory directory;
    const fs::path file = directory / "preferences.json";
    constexpr int counters = 2;
    constexpr int increments = 500;

    // Each child starts from a view of the count the other soon makes stale.
    const auto statuses = runTogether(file, counters, [](PreferencesStore& store, int) {
        std::int64_t previous = 0;
        for (int i = 0; i < increments; ++i) {
            const std::int64_t count = store.incrementInteger("uses");
            if (count <= previous || count > counters * increments) return 2;
            previous = count;
        }
        return 0;
    });
    ASSERT_EQ(statuses.size(), static_cast<std::size_t>(counters));
    for (const int status : statuses) {
        EXPECT_EQ(status, 0) << "exit status " << status << ": 1 logged a problem, 2 saw a count out of order";
    }

    Log log;
    const PreferencesStore store(file, log);
    EXPECT_EQ(store.integerForKey("uses"), counters * increments);
    EXPECT_THAT(directory.names(), ElementsAre("preferences.json", "preferences.json.lock"));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace quillow::platform
