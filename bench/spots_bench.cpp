// The spots journal's two waits a user can feel: saving one reading, and
// opening a spot's page. Both on a real file in a folder under the system's
// temporary folder (write-ahead log, synchronous=FULL: every save is synced
// to the disk), never an in-memory database. Run from an optimised build.
//
//   save_reading           one acknowledged reading (target: under 1 ms)
//   open_spot_100k         a spot with 100,000 readings: count, latest,
//                          median, day and week charts, first page of 50
//                          (target: under 30 ms)
//   open_spot_100k/<piece> the same pieces one by one, to see where time goes
//   delete_undo_spot/<n>   deleting a spot of n readings and bringing it back
//                          (target: the same for 10,000 and 1,000,000
//                          readings, a few milliseconds, no memory per reading)
//   save_photos_2000       a folder of 2,000 photos' readings saved to a new
//                          spot in one transaction, each looked up by its
//                          content first (target: well under a second)
//   save_photos_2000/again the same folder into the same spot again: every
//                          photo found and skipped

#include "platform/foundation/Log.h"
#include "spots/SpotJournal.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace quillow::spots;

constexpr std::int64_t kStart = 1767225600;  // 2026-01-01T00:00:00Z
constexpr int kOffset = 3600;                // UTC+1

class BenchFolder {
public:
    BenchFolder() {
        path_ = fs::temp_directory_path() /
                ("quillow-spots-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path file() const { return path_ / "spots.sqlite3"; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

NewReading sample(std::int64_t i) {
    NewReading r;
    r.takenAt = kStart + i * 300;  // One every five minutes: 100,000 span almost a year.
    r.lux = static_cast<double>((i * 7919) % 40000) + 0.5;
    r.unit = DisplayUnit::Lux;
    r.intensityClass = quillow::core::IntensityClass::Medium;
    r.mode = quillow::core::DetectionMode::Window;
    r.light = i % 10 == 0 ? LightSourceKind::WarmLed : LightSourceKind::Daylight;
    return r;
}

void saveReading(benchmark::State& state) {
    BenchFolder folder;
    quillow::platform::Log log;
    auto journal = SpotJournal::open(folder.file(), log);
    if (!journal) {
        state.SkipWithError(journal.error().message.c_str());
        return;
    }
    const SpotId spot = journal->createSpot("Window sill", kStart)->id;
    std::int64_t i = 0;
    for (auto _ : state) {
        auto saved = journal->saveReading(spot, sample(i++));
        if (!saved) {
            state.SkipWithError(saved.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(saved->id);
    }
}
BENCHMARK(saveReading)->Name("save_reading")->Unit(benchmark::kMicrosecond);

// One journal with a spot of 100,000 readings and a neighbour of 20,000,
// built once for every benchmark that opens it.
struct BigJournal {
    BenchFolder folder;
    quillow::platform::Log log;
    std::optional<SpotJournal> journal;
    SpotId spot = 0;
    std::string error;

    BigJournal() {
        auto opened = SpotJournal::open(folder.file(), log);
        if (!opened) {
            error = opened.error().message;
            return;
        }
        journal.emplace(std::move(opened).value());
        spot = journal->createSpot("Living room", kStart)->id;
        const SpotId neighbour = journal->createSpot("Hall", kStart)->id;
        std::vector<NewReading> batch;
        for (std::int64_t i = 0; i < 100000; ++i) {
            batch.push_back(sample(i));
            if (batch.size() == 10000) {
                (void)journal->saveReadings(spot, batch);
                batch.clear();
            }
            if (i % 5 == 0) {
                (void)journal->saveReading(neighbour, sample(i));  // Interleaved ids, as in real use.
            }
        }
        if (journal->overview(spot)->readingCount != 100000) {
            error = "the fixture did not fill";
        }
    }

    static BigJournal& shared() {
        static BigJournal big;
        return big;
    }
};

enum class Piece { Whole, Overview, DayChart, WeekChart, FirstPage };

void openSpot(benchmark::State& state, Piece piece) {
    BigJournal& big = BigJournal::shared();
    if (!big.error.empty()) {
        state.SkipWithError(big.error.c_str());
        return;
    }
    SpotJournal& journal = *big.journal;
    for (auto _ : state) {
        bool ok = true;
        switch (piece) {
            case Piece::Whole: {
                auto opened = journal.openSpot(big.spot, kOffset, 50);
                ok = opened.ok() && opened->overview.readingCount == 100000;
                benchmark::DoNotOptimize(opened);
                break;
            }
            case Piece::Overview: {
                auto overview = journal.overview(big.spot);
                ok = overview.ok();
                benchmark::DoNotOptimize(overview);
                break;
            }
            case Piece::DayChart:
            case Piece::WeekChart: {
                const ChartPeriod period = piece == Piece::DayChart ? ChartPeriod::Day : ChartPeriod::Week;
                auto chart = journal.chart(big.spot, ChartQuery{period, kOffset, std::nullopt, std::nullopt});
                ok = chart.ok();
                benchmark::DoNotOptimize(chart);
                break;
            }
            case Piece::FirstPage: {
                auto page = journal.readings(big.spot, std::nullopt, 50);
                ok = page.ok();
                benchmark::DoNotOptimize(page);
                break;
            }
        }
        if (!ok) {
            state.SkipWithError("opening the spot failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(openSpot, whole, Piece::Whole)->Name("open_spot_100k")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openSpot, overview, Piece::Overview)->Name("open_spot_100k/overview")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openSpot, days, Piece::DayChart)->Name("open_spot_100k/day_chart")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openSpot, weeks, Piece::WeekChart)->Name("open_spot_100k/week_chart")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openSpot, page, Piece::FirstPage)->Name("open_spot_100k/first_page")->Unit(benchmark::kMillisecond);

// Deleting marks one row and undoing clears the mark: neither reads nor
// copies the readings, so a spot of a million costs what one of ten thousand does.
void deleteAndUndoSpot(benchmark::State& state) {
    BenchFolder folder;
    quillow::platform::Log log;
    auto journal = SpotJournal::open(folder.file(), log);
    if (!journal) {
        state.SkipWithError(journal.error().message.c_str());
        return;
    }
    const SpotId spot = journal->createSpot("Greenhouse", kStart)->id;
    const std::int64_t size = state.range(0);
    std::vector<NewReading> batch;
    for (std::int64_t i = 0; i < size; ++i) {
        batch.push_back(sample(i));
        if (batch.size() == 10000 || i + 1 == size) {
            (void)journal->saveReadings(spot, batch);
            batch.clear();
        }
    }
    for (auto _ : state) {
        auto deleted = journal->deleteSpot(spot, kStart);
        auto restored = deleted ? journal->restoreSpot(*deleted) : Result<Spot>(deleted.error());
        if (!restored) {
            state.SkipWithError("deleting or bringing back the spot failed");
            break;
        }
        benchmark::DoNotOptimize(restored);
    }
}
BENCHMARK(deleteAndUndoSpot)
    ->Name("delete_undo_spot")
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

std::vector<NewReading> photoFolder(std::int64_t count) {
    std::vector<NewReading> photos;
    photos.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        NewReading r = sample(i);
        r.shownLux = r.lux;
        r.photoName = "IMG_" + std::to_string(1000 + i) + ".HEIC";
        char hash[65] = {};
        std::snprintf(hash, sizeof hash, "%016llx%048llx", static_cast<unsigned long long>(i * 2654435761u),
                      static_cast<unsigned long long>(i));
        r.photoHash = hash;
        photos.push_back(std::move(r));
    }
    return photos;
}

// A new spot each time: every photo is looked up, then saved.
void savePhotos(benchmark::State& state, bool again) {
    BenchFolder folder;
    quillow::platform::Log log;
    auto journal = SpotJournal::open(folder.file(), log);
    if (!journal) {
        state.SkipWithError(journal.error().message.c_str());
        return;
    }
    const auto photos = photoFolder(2000);
    int round = 0;
    if (again) {
        (void)journal->savePhotoReadings("Imported", kStart, photos);
    }
    for (auto _ : state) {
        const std::string name = again ? "Imported" : "Import " + std::to_string(round++);
        auto saved = journal->savePhotoReadings(name, kStart, photos);
        const std::size_t expected = again ? 0 : photos.size();
        if (!saved || saved->saved.size() != expected) {
            state.SkipWithError(saved ? "the batch saved another count" : saved.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(saved);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(photos.size()));
}
BENCHMARK_CAPTURE(savePhotos, new_spot, false)->Name("save_photos_2000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(savePhotos, again, true)->Name("save_photos_2000/again")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
