// Frame-processing benchmarks. Run from an optimised build; for stable
// numbers use --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
//
// MemoryRead runs first and keeps the single-thread read bandwidth, so the
// colour-step benchmarks can report how far they are from the memory floor:
//   floor_us  the crop's cache lines ÷ that bandwidth
//   x_floor   time per frame ÷ floor_us

#include "platform/camera/SceneFrames.h"
#include "platform/imaging/AreaAverage.h"
#include "platform/ui/Colour.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using namespace quillow::platform;
using imaging::PixelRect;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLine = 64;

// ---------------------------------------------------------------------------
// Memory read floor

constexpr std::size_t kReadBytes = std::size_t{256} << 20;

double gReadBandwidth = 0;  // bytes per second, the best MemoryRead run

const std::vector<std::uint64_t>& readBuffer() {
    static const std::vector<std::uint64_t> buffer = [] {
        std::vector<std::uint64_t> b(kReadBytes / sizeof(std::uint64_t));
        std::iota(b.begin(), b.end(), std::uint64_t{1});
        return b;
    }();
    return buffer;
}

std::uint64_t sumAll(const std::vector<std::uint64_t>& buffer) {
    std::uint64_t sum = 0;
    for (std::uint64_t v : buffer) sum += v;
    return sum;
}

void MemoryRead(benchmark::State& state) {
    const auto& buffer = readBuffer();
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(sumAll(buffer));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto bytes = static_cast<double>(state.iterations()) * static_cast<double>(kReadBytes);
    if (seconds > 0) gReadBandwidth = std::max(gReadBandwidth, bytes / seconds);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kReadBytes));
}

// The bandwidth MemoryRead measured, or a quick measurement of our own when
// it was filtered out.
double readBandwidth() {
    if (gReadBandwidth > 0) return gReadBandwidth;
    const auto& buffer = readBuffer();
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(sumAll(buffer));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        gReadBandwidth = std::max(gReadBandwidth, static_cast<double>(kReadBytes) / seconds);
    }
    return gReadBandwidth;
}

// ---------------------------------------------------------------------------
// Frames that are not in cache

std::size_t lastLevelCacheBytes() {
    const long reported = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return reported > 0 ? static_cast<std::size_t>(reported) : std::size_t{64} << 20;
}

// Enough distinct frames that one pass over them is twice the last-level
// cache (bounded by a quarter of the machine's memory), so each frame comes
// from memory. A few scenes are rendered and the rest are copies of them: a
// copy is as uncached as a fresh render.
class FramePool {
public:
    FramePool(int width, int height) : width_(width), height_(height) {
        const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 / 2;
        std::size_t budget = 2 * lastLevelCacheBytes();
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) {
            budget = std::min(budget, static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 4);
        }
        const std::size_t count = std::max<std::size_t>(2, (budget + frameBytes - 1) / frameBytes);

        const LightColour lights[] = {LightColour::white(), LightColour::blue(), LightColour::purple(),
                                      LightColour::red()};
        const Target targets[] = {Target::Leaf, Target::Paper, Target::Window};
        constexpr std::size_t kRendered = 12;
        frames_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (i < kRendered) {
                FrameSettings settings;
                settings.frameIndex = i;
                const Scene scene{300.0 + 50.0 * static_cast<double>(i), lights[i % 4], targets[i % 3]};
                frames_.push_back(renderSceneFrame(scene, width, height, settings));
            } else {
                frames_.push_back(frames_[i % kRendered]);
            }
        }
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const ImageBuffer& next() {
        const ImageBuffer& frame = frames_[next_];
        next_ = (next_ + 1) % frames_.size();
        return frame;
    }
    // The frame `ahead` calls of next() from now.
    const ImageBuffer& upcoming(std::size_t ahead) const { return frames_[(next_ + ahead) % frames_.size()]; }
    const ImageBuffer& first() const { return frames_.front(); }

private:
    int width_, height_;
    std::vector<ImageBuffer> frames_;
    std::size_t next_ = 0;
};

// One pool at a time: each can be a gigabyte.
FramePool& framePool(int width, int height) {
    static std::unique_ptr<FramePool> pool;
    if (!pool || pool->width() != width || pool->height() != height) {
        pool.reset();
        pool = std::make_unique<FramePool>(width, height);
    }
    return *pool;
}

// Calls f(address in the line) once for each cache line the area average reads.
template <typename F>
void forEachCropLine(const ImageBuffer& frame, PixelRect rect, F&& f) {
    const auto lines = [&](const std::uint8_t* begin, std::size_t bytes) {
        const auto start = reinterpret_cast<std::uintptr_t>(begin);
        for (std::uintptr_t line = start & ~(kLine - 1); line < start + bytes; line += kLine) {
            f(begin + (std::max(line, start) - start));
        }
    };
    const auto span = static_cast<std::size_t>(rect.width);
    for (int y = rect.y; y < rect.y + rect.height; ++y) lines(frame.lumaRow(y) + rect.x, span);
    const int cx0 = rect.x & ~1;
    const auto chromaSpan = static_cast<std::size_t>(2 * ((rect.x + rect.width + 1) / 2) - cx0);
    for (int cy = rect.y / 2; cy <= (rect.y + rect.height - 1) / 2; ++cy) lines(frame.chromaRow(cy) + cx0, chromaSpan);
}

double cropBytes(const ImageBuffer& frame, PixelRect rect) {
    std::size_t count = 0;
    forEachCropLine(frame, rect, [&](const std::uint8_t*) { ++count; });
    return static_cast<double>(count * kLine);
}

// Rotating frames is not enough for the direct average: it reads only the
// crop, and a few dozen crops fit in a large cache. So the crop is flushed,
// untimed, a couple of frames before it is read: read straight after the
// flush, the loads would queue behind invalidations still in flight, which a
// camera frame written long before never meets.
void evict(const ImageBuffer& frame, PixelRect rect) {
#if defined(__SSE2__)
    forEachCropLine(frame, rect, [](const std::uint8_t* line) { _mm_clflush(line); });
    _mm_mfence();
#else
    (void)frame;
    (void)rect;
#endif
}

Colour toColour(const imaging::Rgba8& c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0}; }

void reportFloor(benchmark::State& state, double floorSeconds, double measuredSeconds) {
    state.counters["floor_us"] = floorSeconds * 1e6;
    if (state.iterations() > 0 && floorSeconds > 0) {
        state.counters["x_floor"] = measuredSeconds / static_cast<double>(state.iterations()) / floorSeconds;
    }
}

// ---------------------------------------------------------------------------
// The app's colour step: the average colour of the centre square

void colourStepDirect(benchmark::State& state, int width, int height) {
    FramePool& pool = framePool(width, height);
    const PixelRect crop = imaging::centreSquare(width, height);
    const double floorSeconds = cropBytes(pool.first(), crop) / readBandwidth();
    constexpr std::size_t kFlushAhead = 2;
    for (std::size_t i = 0; i < kFlushAhead; ++i) evict(pool.upcoming(i), crop);
    double measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        evict(pool.upcoming(kFlushAhead), crop);
        const ImageBuffer& frame = pool.next();
        state.ResumeTiming();

        const auto start = Clock::now();
        const PixelRect square = imaging::centreSquare(frame.width(), frame.height());
        const std::optional<imaging::Rgba8> average = imaging::areaAverage(frame, square);
        Colour colour = average ? toColour(*average) : Colour::black();
        benchmark::DoNotOptimize(colour);
        measured += std::chrono::duration<double>(Clock::now() - start).count();
    }
    reportFloor(state, floorSeconds, measured);
}

// The plain way: render the whole frame to RGBA, then average the crop.
void colourStepFullFrame(benchmark::State& state, int width, int height) {
    FramePool& pool = framePool(width, height);
    const PixelRect crop = imaging::centreSquare(width, height);
    const double floorSeconds = cropBytes(pool.first(), crop) / readBandwidth();
    std::vector<std::uint8_t> rgba;
    imaging::convertToRgba(pool.first(), rgba);  // allocate and fault in the output once
    double measured = 0;
    for (auto _ : state) {
        const ImageBuffer& frame = pool.next();
        const auto start = Clock::now();
        imaging::convertToRgba(frame, rgba);
        const PixelRect square = imaging::centreSquare(frame.width(), frame.height());
        Colour colour = toColour(imaging::averageRgba(rgba, frame.width(), square));
        benchmark::DoNotOptimize(colour);
        measured += std::chrono::duration<double>(Clock::now() - start).count();
    }
    reportFloor(state, floorSeconds, measured);
}

struct FrameSize {
    int width, height;
};

// "<base>/<width>x<height>"
std::string sizedName(const char* base, FrameSize size) {
    std::string name = base;
    name += '/';
    name += std::to_string(size.width);
    name += 'x';
    name += std::to_string(size.height);
    return name;
}

// MemoryRead first, so its bandwidth is known to everything after it. Sizes
// are grouped so each pool of frames is built once.
const bool kColourBenchmarksRegistered = [] {
    benchmark::RegisterBenchmark("MemoryRead", MemoryRead)->Unit(benchmark::kMillisecond);
    for (const FrameSize size : {FrameSize{4032, 3024}, FrameSize{1920, 1080}, FrameSize{640, 480}}) {
        benchmark::RegisterBenchmark(sizedName("ColourStep_Direct", size).c_str(), colourStepDirect, size.width,
                                     size.height)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(sizedName("ColourStep_FullFrame", size).c_str(), colourStepFullFrame, size.width,
                                     size.height)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

// The frame pipeline benchmarks (FrameProcessor/<mode>) are in frame_processor_bench.cpp.
