/*
 * Lists photo files, reads them on several threads and gathers the rows on the run loop's thread.
 * A coordinator thread collects the entries, posts their count, shares the reading with extra
 * workers through one atomic counter, and posts the end once they have joined. Those posted steps
 * alone add to rows_, so the vector needs no lock. Each step first checks `alive`, which both
 * cancelling and destruction clear.
 */
#include "photos/PhotoSurvey.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <utility>

namespace quillow::photos {

// What the workers and the loop's thread share. `alive` is read and written
// on the loop's thread only: a row posted after the survey went is dropped.
struct PhotoSurvey::Shared {
    std::atomic<bool> cancelled{false};
    bool alive = true;
    std::thread coordinator;
    // Maps a hash to a position in rows_, not to a row's index; it points at the copy with the
    // lowest index so far.
    std::unordered_map<std::string, std::size_t> firstWithHash;  // loop thread
};

namespace {

// Enough rows, over long enough, for the pace to say something.
constexpr std::size_t kRowsBeforeEstimate = 3;

PhotoRow readRow(const PhotoEntry& entry, std::size_t index, const SurveySettings& settings) {
    PhotoRow row;
    row.index = index;
    row.path = entry.path;
    row.displayName = displayFileName(entry.path);
    row.mode = settings.reading.mode;
    // A refused entry is never opened, so its hash stays empty and it takes no part in the search
    // for copies.
    if (entry.refused != NoReading::None) {
        row.facts.refused = entry.refused;
        row.facts.problem = entry.problem;
        return row;
    }
    platform::TimeTakenContext time;
    // Runs on the worker threads, possibly several at once, so a `now` that is supplied must bear
    // concurrent calls.
    time.now = settings.now ? settings.now()
                            : std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    time.zoneForLocal = settings.zoneForLocal;
    time.zoneAt = settings.zoneAt;
    row.facts = readPhotoFacts(entry.path, settings.limits, time);
    return row;
}

}  // namespace

PhotoSurvey::PhotoSurvey(platform::RunLoop& loop, const platform::Localization& l10n, std::string locale,
                         SurveySettings settings)
    : loop_(loop),
      l10n_(l10n),
      formatter_(std::move(locale)),
      settings_(std::move(settings)),
      shared_(std::make_shared<Shared>()) {
    formatter_.setNumberStyle(platform::NumberFormatter::Style::Decimal);  // as the measurement screen's
}

// `cancelled` must be set before the join, or the join would wait for every remaining file. A
// folder listing under way still runs to its end.
PhotoSurvey::~PhotoSurvey() {
    shared_->cancelled = true;
    shared_->alive = false;
    if (shared_->coordinator.joinable()) shared_->coordinator.join();
}

void PhotoSurvey::start(std::vector<std::filesystem::path> inputs) {
    // The thread stays joinable until the destructor joins it, so a second start is ignored even
    // after the survey has finished.
    if (shared_->coordinator.joinable()) return;
    startedAt_ = loop_.now();
    const unsigned threads =
        settings_.threads > 0 ? settings_.threads : std::max(1u, std::thread::hardware_concurrency());
    // The loop and the settings outlive the coordinator: the destructor joins it.
    shared_->coordinator = std::thread([this, inputs = std::move(inputs), threads, shared = shared_] {
        const auto post = [this, &shared](auto step) {
            // The weak pointer lets a step that runs after destruction find out before it touches
            // `this`.
            loop_.post([this, weak = std::weak_ptr<Shared>(shared), step = std::move(step)]() mutable {
                const auto alive = weak.lock();
                if (alive && alive->alive) step();
            });
        };
        std::vector<PhotoEntry> entries;
        if (!shared->cancelled) entries = collectPhotoEntries(inputs, settings_.recursive);
        const std::size_t total = entries.size();
        post([this, total] { listed(total); });

        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            // The increment gives each index to one thread only. Cancelling is checked before an
            // index is taken, so a file already begun is read through.
            for (std::size_t i; !shared->cancelled && (i = next++) < entries.size();) {
                PhotoRow row = readRow(entries[i], i, settings_);
                post([this, row = std::move(row)]() mutable { arrive(std::move(row)); });
            }
        };
        std::vector<std::thread> workers;
        // The coordinator works too, hence the loop from 1: 8 threads and 3 files give a count of
        // 3, two extra workers. With no files, work() returns at once.
        const std::size_t count = std::min<std::size_t>(threads, std::max<std::size_t>(entries.size(), 1));
        for (std::size_t t = 1; t < count; ++t) workers.emplace_back(work);
        work();
        for (auto& worker : workers) worker.join();
        post([this] { finished(); });
    });
}

// Reports the end itself, because the coordinator's own finished() step is dropped once `alive` is
// false. It doesn't wait for the threads; the destructor does.
void PhotoSurvey::cancel() {
    if (progress_.finished) return;
    shared_->cancelled = true;
    progress_.cancelled = true;
    progress_.finished = true;
    progress_.secondsLeft.reset();
    // Rows already on their way are dropped: the import stops where the user stopped it.
    shared_->alive = false;
    report();
}

void PhotoSurvey::listed(std::size_t total) {
    progress_.total = total;
    progress_.listed = true;
    report();
}

void PhotoSurvey::arrive(PhotoRow row) {
    computeReading(row);
    // The copy found first (by its place among the files, not by which
    // worker finished first) is the original; the others name it.
    std::vector<std::size_t> renamed;
    if (!row.facts.contentHash.empty()) {
        const auto [first, added] = shared_->firstWithHash.emplace(row.facts.contentHash, rows_.size());
        if (!added) {
            PhotoRow& earlier = rows_[first->second];
            // If file 5 came first and file 2 has the same hash, every such row now names 2, and a
            // later file 4 will name 2 as well.
            if (row.index < earlier.index) {
                for (std::size_t i = 0; i < rows_.size(); ++i) {
                    if (rows_[i].facts.contentHash == row.facts.contentHash) {
                        rows_[i].sameContentAs = row.index;
                        renamed.push_back(i);
                    }
                }
                // The position the push_back below gives this row.
                first->second = rows_.size();
            } else {
                row.sameContentAs = earlier.index;
            }
        }
    }
    rows_.push_back(std::move(row));
    // Called after the push_back, so a handler can already find the original that the renamed rows
    // refer to.
    if (onRowChanged_) {
        for (const std::size_t position : renamed) onRowChanged_(position);
    }
    ++progress_.done;
    const double elapsed = loop_.now() - startedAt_;
    // The last test keeps the unsigned subtraction from wrapping. With 3 of 12 rows done in 6
    // seconds, 6 / 3 * 9 leaves 18 seconds.
    if (progress_.done >= kRowsBeforeEstimate && elapsed > 0 && progress_.total >= progress_.done) {
        progress_.secondsLeft =
            elapsed / static_cast<double>(progress_.done) * static_cast<double>(progress_.total - progress_.done);
    }
    if (onRow_) onRow_(rows_.size() - 1);
    report();
}

void PhotoSurvey::finished() {
    progress_.finished = true;
    progress_.secondsLeft = 0;
    report();
}

void PhotoSurvey::report() {
    if (onProgress_) onProgress_(progress_);
}

void PhotoSurvey::computeReading(PhotoRow& row) {
    row.reading.reset();
    if (row.facts.refused != NoReading::None || row.facts.exposure.source == platform::ExposureSource::None) return;
    ReadingSettings settings = settings_.reading;
    // The row's own mode replaces the survey's, as setMode may have changed it.
    settings.mode = row.mode;
    row.reading = shownReading(row.facts.exposure.brightnessValue, row.facts.centreColour, settings, l10n_, formatter_);
}

bool PhotoSurvey::setMode(std::size_t position, core::DetectionMode mode) {
    if (position >= rows_.size()) return false;
    PhotoRow& row = rows_[position];
    // Choosing the same mode again counts as success, but calls no handler.
    if (row.mode == mode) return true;
    row.mode = mode;
    computeReading(row);
    if (onRowChanged_) onRowChanged_(position);
    return true;
}

}  // namespace quillow::photos
