#include "screens/spots/SpotsAccess.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/WallClock.h"

#include <utility>

namespace quillow::spots {

SpotsAccess::SpotsAccess(std::filesystem::path file, platform::Log& log, const platform::WallClock& clock)
    : file_(std::move(file)), log_(log), clock_(clock) {}

SpotJournal* SpotsAccess::journal() {
    if (journal_) return &*journal_;
    if (tries_ >= kOpenTries) return nullptr;
    ++tries_;
    auto opened = SpotJournal::open(file_.empty() ? std::filesystem::path(":memory:") : file_, log_);
    if (!opened) {
        problem_ = opened.error().message;
        log_.write("Spots: " + problem_);
        return nullptr;
    }
    problem_.clear();
    journal_.emplace(std::move(opened).value());
    setAside_ = journal_->setAsideAs();
    // Deletions old enough that no copy still offers their undo.
    if (auto purged = journal_->purgeDeletedSpots(clock_.utcSeconds() - kUndoSeconds); !purged) {
        log_.write("Spots: " + purged.error().message);
    }
    return &*journal_;
}

std::filesystem::path SpotsAccess::takeSetAside() { return std::exchange(setAside_, {}); }

}  // namespace quillow::spots
