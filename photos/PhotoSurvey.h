#pragma once

// Reads a set of photos and folders on a pool of worker threads and hands
// each photo's row to the caller's thread (through its run loop) as it is
// done, in the order the workers finish; with the count, the time left once
// it can be told, and cancel. Rows keep no pixels, so memory does not grow
// with the number of photos beyond a row's few texts.

#include "photos/PhotoEntries.h"
#include "photos/PhotoFacts.h"
#include "photos/PhotoRow.h"
#include "photos/ShownReading.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RunLoop.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillow::photos {

struct SurveySettings {
    ReadingSettings reading;  // mode, calibration factor, unit: for every row at first
    bool recursive = false;   // open the subfolders of the folders given
    unsigned threads = 0;     // 0: one a core
    PhotoReadLimits limits;
    // The clock and time zone the time taken is judged by (the system's by default).
    std::function<platform::TimePoint()> now;
    platform::LocalZone zoneForLocal = platform::systemOffsetForLocalTime;
    platform::InstantZone zoneAt = platform::systemOffsetAt;
};

struct SurveyProgress {
    std::size_t done = 0;
    std::size_t total = 0;  // 0 until the folders were listed
    bool listed = false;    // the total is known
    bool finished = false;  // every row is in, or the survey was cancelled
    bool cancelled = false;
    // Once enough rows are in to tell, at the pace so far.
    std::optional<double> secondsLeft;
};

class PhotoSurvey {
public:
    // Rows are made on `loop`'s thread; texts through `l10n`, numbers in
    // `locale`'s format. All three outlive the survey.
    PhotoSurvey(platform::RunLoop& loop, const platform::Localization& l10n, std::string locale,
                SurveySettings settings);
    // Cancels and waits for the workers; rows still on their way are dropped.
    ~PhotoSurvey();
    PhotoSurvey(const PhotoSurvey&) = delete;
    PhotoSurvey& operator=(const PhotoSurvey&) = delete;

    // Starts reading; call once, on the loop's thread.
    void start(std::vector<std::filesystem::path> inputs);
    // Stops handing out files; the ones being read finish and are dropped.
    void cancel();

    // On the loop's thread: a new row (its position in rows()), a row whose
    // reading changed, and each change of progress.
    void onRow(std::function<void(std::size_t position)> handler) { onRow_ = std::move(handler); }
    void onRowChanged(std::function<void(std::size_t position)> handler) { onRowChanged_ = std::move(handler); }
    void onProgress(std::function<void(const SurveyProgress&)> handler) { onProgress_ = std::move(handler); }

    // The rows so far, in the order they came.
    const std::vector<PhotoRow>& rows() const { return rows_; }
    const SurveyProgress& progress() const { return progress_; }

    // A row's reading for another mode, from what was read (the file is not
    // read again). False for a position out of range.
    bool setMode(std::size_t position, core::DetectionMode mode);

private:
    struct Shared;

    void arrive(PhotoRow row);
    void listed(std::size_t total);
    void finished();
    void computeReading(PhotoRow& row);
    void report();

    platform::RunLoop& loop_;
    const platform::Localization& l10n_;
    platform::NumberFormatter formatter_;
    SurveySettings settings_;
    std::vector<PhotoRow> rows_;
    SurveyProgress progress_;
    double startedAt_ = 0;
    std::function<void(std::size_t)> onRow_;
    std::function<void(std::size_t)> onRowChanged_;
    std::function<void(const SurveyProgress&)> onProgress_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace quillow::photos
