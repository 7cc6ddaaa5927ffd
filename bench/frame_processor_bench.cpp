// One camera frame through the measurement screen's FrameProcessor.
//
// FrameProcessor/leaf and FrameProcessor/window: the per-frame work without
// the colour step (metadata to lux, class, texts, cursor, plant comparison).
// FrameProcessor/paper: the paper mode's cadence, a colour step every fourth
// frame. FrameProcessor/paper_colour_frame: a frame on which the colour step
// runs, 1920x1080, read cold.

#include "app/harness/AppHarness.h"
#include "platform/camera/SceneModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace quillow;

struct Screen {
    std::unique_ptr<app::AppHarness> app;
    core::AppState& state;
    std::shared_ptr<measure::ViewController> screen;
    measure::ViewController& vc;

    explicit Screen(core::DetectionMode mode)
        : app(makeApp()),
          state(app->state),
          screen(std::make_shared<measure::ViewController>(app->measureContext)),
          vc(*screen) {
        state.setDetectionMode(mode);
        vc.m_storyBar.setSize({300, 12});
        vc.m_storyCursor.setSize({20, 20});
        vc.formatter.setNumberStyle(platform::NumberFormatter::Style::Decimal);
        // A wheel with a plant chosen, as on a phone in use.
        auto allPlants = std::make_shared<core::PlantData>();
        allPlants->unique_id = 32;
        auto fern = std::make_shared<core::PlantData>();
        fern->unique_id = 14;
        fern->light = core::LightCode::Low;
        state.wheelPlantList = {allPlants, fern};
        vc.pickerData = {"All plants", "Boston Fern"};
        vc.wheel_last_row = 1;
    }

    static std::unique_ptr<app::AppHarness> makeApp() {
        app::HarnessOptions options;
        options.localization = std::make_shared<platform::InMemoryCatalogue>();
        return std::make_unique<app::AppHarness>(options);
    }
};

// A second of frames at a steady light: the metadata jitters as a real camera's does.
std::vector<platform::SampleBuffer> steadyFrames(const platform::Scene& scene, int width, int height, int count) {
    std::vector<platform::SampleBuffer> frames;
    for (int i = 0; i < count; ++i) {
        platform::SampleRequest request;
        request.width = width;
        request.height = height;
        request.frameIndex = static_cast<std::uint64_t>(i);
        frames.push_back(platform::makeSampleBuffer(scene, request));
    }
    return frames;
}

void runFrames(benchmark::State& benchState, Screen& screen, const std::vector<platform::SampleBuffer>& frames,
               bool colourEveryFrame) {
    std::size_t next = 0;
    for (auto _ : benchState) {
        if (colourEveryFrame) screen.state.frameCounter = 0;
        screen.vc.FrameProcessor(frames[next]);
        next = (next + 1) % frames.size();
    }
    benchmark::DoNotOptimize(screen.state.lastLux);
    benchState.SetItemsProcessed(benchState.iterations());
}

void metadataOnly(benchmark::State& benchState, core::DetectionMode mode, platform::Target target) {
    Screen screen(mode);
    // Metadata only: without the colour step the pixels are never read.
    auto frames = steadyFrames({800, platform::LightColour::white(), target}, 64, 48, 30);
    for (auto& frame : frames) frame.imageBuffer.reset();
    runFrames(benchState, screen, frames, false);
}

std::size_t coldFrameCount(std::size_t frameBytes) {
    long llc = sysconf(_SC_LEVEL3_CACHE_SIZE);
    const std::size_t cache = llc > 0 ? static_cast<std::size_t>(llc) : std::size_t{64} << 20;
    return std::max<std::size_t>(4, 2 * cache / frameBytes + 1);
}

void paper(benchmark::State& benchState, bool colourEveryFrame) {
    Screen screen(core::DetectionMode::Paper);
    constexpr int kWidth = 1920, kHeight = 1080;
    const auto count = coldFrameCount(kWidth * kHeight * 3 / 2);
    auto frames = steadyFrames({3000, platform::LightColour::blue(), platform::Target::Paper}, kWidth, kHeight,
                               static_cast<int>(count));
    runFrames(benchState, screen, frames, colourEveryFrame);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("FrameProcessor/leaf", metadataOnly, core::DetectionMode::Leaf,
                                 platform::Target::Leaf);
    benchmark::RegisterBenchmark("FrameProcessor/window", metadataOnly, core::DetectionMode::Window,
                                 platform::Target::Window);
    benchmark::RegisterBenchmark("FrameProcessor/paper", paper, false);
    benchmark::RegisterBenchmark("FrameProcessor/paper_colour_frame", paper, true);
    return true;
}();

}  // namespace
