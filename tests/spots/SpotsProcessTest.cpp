#include "spots/SpotJournal.h"

#include "ChildProcess.h"
#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include <csignal>
#include <random>
#include <set>

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;

// In a forked child: saves readings until killed, writing each reading's id
// down `output` once saveReading has returned it.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, SpotId spot, int output) {
    platform::Log log;
    auto journal = SpotJournal::open(file, log);
    if (!journal) {
        ::_exit(2);
    }
    for (std::int64_t i = 0;; ++i) {
        const auto saved = journal->saveReading(spot, reading(kNow + i, static_cast<double>(i % 5000)));
        if (!saved) {
            ::_exit(3);
        }
        const ReadingId id = saved->id;
        if (::write(output, &id, sizeof id) != static_cast<ssize_t>(sizeof id)) {
            ::_exit(4);
        }
    }
}

TEST(SpotsAcrossProcesses, EveryAcknowledgedReadingSurvivesAKill) {
    SpotsFolder folder;
    const auto file = folder.journalPath();
    SpotId spot = 0;
    {
        platform::Log log;
        spot = take(openJournal(file, log).createSpot("Window sill", kNow)).id;
    }
    const std::uint32_t seed = 0x5a1e'f00d;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> acknowledgementsBeforeKill(1, 200);

    std::set<ReadingId> acknowledged;
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        const Child child = startChild([&](int output) -> int { saveUntilKilled(file, spot, output); });
        const int killAfter = acknowledgementsBeforeKill(random);
        ReadingId id = 0;
        for (int seen = 0; seen < killAfter && readExactly(child.output, &id, sizeof id); ++seen) {
            acknowledged.insert(id);
        }
        ::kill(child.pid, SIGKILL);
        // What it wrote before dying was acknowledged too.
        while (readExactly(child.output, &id, sizeof id)) {
            acknowledged.insert(id);
        }
        ::close(child.output);
        ASSERT_EQ(waitFor(child), 128 + SIGKILL) << "the writer stopped by itself";

        platform::Log log;
        SpotJournal journal = openJournal(file, log);
        std::set<ReadingId> present;
        take(journal.forEachReading(spot, [&](const Reading& r) { present.insert(r.id); }));
        for (const ReadingId each : acknowledged) {
            ASSERT_TRUE(present.count(each)) << "acknowledged reading " << each << " is lost";
        }
        EXPECT_TRUE(log.lines().empty()) << "no damage found, nothing set aside";
        EXPECT_EQ(RawDatabase(file).scalar("PRAGMA integrity_check"), "ok");
    }
    EXPECT_GE(acknowledged.size(), 15u);
}

// Copies that wait on one gate and then start together, as when a user
// starts several at once: closing the gate's write end opens it for all.
class Gate {
public:
    Gate() {
        if (::pipe(ends_) != 0) throw std::runtime_error("no pipe");
    }
    ~Gate() {
        ::close(ends_[0]);
        if (ends_[1] >= 0) ::close(ends_[1]);
    }
    // In a child.
    void wait() {
        ::close(ends_[1]);
        char byte = 0;
        while (::read(ends_[0], &byte, 1) < 0 && errno == EINTR) {}
    }
    void open() {
        ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// In a forked child: opens the journal once the gate opens, then saves
// `saves` readings to the spot "Shared" (made by whichever copy comes
// first), writing each acknowledged id down `output`. Exits 0 when every
// save succeeded, else writes the error after a 0 id.
int saveToShared(const std::filesystem::path& file, Gate& gate, int saves, int output) {
    gate.wait();
    platform::Log log;
    auto journal = SpotJournal::open(file, log, SpotsDatabaseOptions{std::chrono::seconds(30)});
    const auto fail = [&](const std::string& message) {
        const ReadingId none = 0;
        writeAll(output, std::string(reinterpret_cast<const char*>(&none), sizeof none) + message);
        return 1;
    };
    if (!journal) return fail(journal.error().message);
    for (int i = 0; i < saves; ++i) {
        auto spot = journal->spotNamedOrCreated("Shared", kNow);
        if (!spot) return fail(spot.error().message);
        auto saved = journal->saveReading(spot->id, reading(kNow + i, i));
        if (!saved) return fail(saved.error().message);
        const ReadingId id = saved->id;
        if (::write(output, &id, sizeof id) != static_cast<ssize_t>(sizeof id)) return 4;
    }
    return 0;
}

// Every copy's acknowledged readings, and the journal's own after them all.
struct Round {
    std::set<ReadingId> acknowledged;
    std::set<ReadingId> present;
    std::vector<std::string> failures;
    std::size_t spotCount = 0;
};

Round runCopies(const std::filesystem::path& file, int copies, int saves) {
    Gate gate;
    std::vector<Child> children;
    for (int i = 0; i < copies; ++i) {
        children.push_back(startChild([&](int output) { return saveToShared(file, gate, saves, output); }));
    }
    gate.open();
    Round round;
    for (const Child& child : children) {
        ReadingId id = 0;
        while (readExactly(child.output, &id, sizeof id) && id != 0) round.acknowledged.insert(id);
        if (id == 0) round.failures.push_back(readAll(child.output));
        ::close(child.output);
        if (const int status = waitFor(child); status != 0 && round.failures.empty()) {
            round.failures.push_back("a copy ended with " + std::to_string(status));
        }
    }
    platform::Log log;
    SpotJournal journal = openJournal(file, log);
    const auto spots = take(journal.spots());
    round.spotCount = spots.size();
    for (const Spot& spot : spots) {
        take(journal.forEachReading(spot.id, [&](const Reading& r) { round.present.insert(r.id); }));
    }
    return round;
}

TEST(SpotsAcrossProcesses, CopiesSavingToOneNewNameAtOnceShareOneSpot) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE("round " + std::to_string(attempt));
        SpotsFolder folder;
        const Round round = runCopies(folder.journalPath(), 6, 20);
        EXPECT_THAT(round.failures, ::testing::IsEmpty());
        EXPECT_EQ(round.spotCount, 1u);
        EXPECT_EQ(round.acknowledged.size(), 120u);
        EXPECT_EQ(round.present, round.acknowledged);
    }
}

TEST(SpotsAcrossProcesses, CopiesStartingAtOnceOnADamagedJournalSetItAsideOnceAndLoseNothing) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE("round " + std::to_string(attempt));
        SpotsFolder folder;
        writeBytes(folder.journalPath(), std::string(4096, 'g'));
        const Round round = runCopies(folder.journalPath(), 3, 20);
        EXPECT_THAT(round.failures, ::testing::IsEmpty());
        EXPECT_EQ(round.acknowledged.size(), 60u);
        EXPECT_EQ(round.present, round.acknowledged) << "a copy moved a healthy journal aside";
        std::size_t aside = 0;
        for (const auto& name : folder.names()) {
            if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++aside;
            }
        }
        EXPECT_EQ(aside, 1u);
    }
}

}  // namespace
}  // namespace quillow::spots
