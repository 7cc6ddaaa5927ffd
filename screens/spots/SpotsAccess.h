#pragma once

#include "spots/SpotJournal.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillow::platform {
class Log;
class WallClock;
}  // namespace quillow::platform

namespace quillow::spots {

// The app's one spots journal, opened when a screen first needs it (an app
// that never keeps a spot never touches the file). An empty path keeps the
// journal in memory. Also holds the spot deleted last, so the list can offer
// to bring it back.
class SpotsAccess {
public:
    // A deletion stays undoable for this long (by any running copy); the
    // first opening after it removes the spot for good.
    static constexpr std::int64_t kUndoSeconds = 24 * 3600;
    // A journal that cannot be opened is tried this often in a run, not at
    // every command: each try is logged, and the cause seldom goes by itself.
    static constexpr int kOpenTries = 2;

    SpotsAccess(std::filesystem::path file, platform::Log& log, const platform::WallClock& clock);

    // The journal, or null when it cannot be opened (`problem` says why).
    SpotJournal* journal();
    const std::string& problem() const { return problem_; }

    // Where opening the journal kept a file it could not use (and started
    // afresh), once: the screen that tells the user takes it.
    std::filesystem::path takeSetAside();

    // The spot deleted last, until it is brought back or another goes.
    std::optional<DeletedSpot> pendingUndo;

private:
    std::filesystem::path file_;
    platform::Log& log_;
    const platform::WallClock& clock_;
    std::optional<SpotJournal> journal_;
    std::string problem_;
    std::filesystem::path setAside_;
    int tries_ = 0;
};

}  // namespace quillow::spots
