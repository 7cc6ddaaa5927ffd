#include "platform/foundation/SerialQueue.h"
#include "support/Frames.h"
#include "support/MeasureScreen.h"
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace quillow::measure {
namespace {

TEST(CaptureThreads, FramesFromTheVideoQueueRunOnTheMainThreadOneAtATime) {
    testing::MeasureScreen screen;
    screen.state.isExpertDetection = true;  // the colour step reads pixels too
    constexpr int kFrames = 200;
    std::atomic<int> delivered{0};
    {
        platform::ThreadedSerialQueue videoQueue("VideoQueue");
        for (int i = 0; i < kFrames; ++i) {
            videoQueue.async([&, i] {
                const auto frame = testing::colouredFrame(4 + (i % 7), 10, 40, 235, 64, 48);
                screen.vc.captureOutput(frame);
                delivered.fetch_add(1);
            });
        }
        screen.loop.runUntil([&] { return delivered.load() == kFrames; });
    }
    EXPECT_EQ(screen.state.frameCounter, kFrames % 4);
    EXPECT_EQ(screen.vc.g_coefCol, 3.0f);
    EXPECT_FALSE(screen.vc.labelLux.text().empty());
}

TEST(CaptureThreads, AStoppedMainLoopReleasesTheCaptureQueue) {
    testing::MeasureScreen screen;
    std::atomic<bool> returned{false};
    screen.loop.stop();
    platform::ThreadedSerialQueue videoQueue("VideoQueue");
    videoQueue.async([&] {
        screen.vc.captureOutput(testing::exifFrame(3));
        returned = true;
    });
    videoQueue.waitUntilIdle();
    EXPECT_TRUE(returned);
    EXPECT_EQ(screen.vc.labelLux.text(), "");
}

TEST(CaptureThreads, TheWholeAppStaysConsistentWithAThreadedVideoQueue) {
    testing::ScenarioApp s(core::DetectionMode::Leaf, {}, false);
    auto& app = *s.app;
    std::atomic<int> queuesMade{0};
    app.measureContext.makeSerialQueue = [&queuesMade](const std::string& label) {
        queuesMade.fetch_add(1);
        return std::make_shared<platform::ThreadedSerialQueue>(label);
    };
    // Small frames: each new scene renders a fresh picture, slow under the sanitizer.
    app.state.isHighDefinition = false;
    s.launch();
    auto& vc = s.vc();
    ASSERT_TRUE(vc.cameraRunning);
    ASSERT_EQ(queuesMade.load(), 1);

    // One virtual frame step, then wait (on real time, bounded) until the
    // capture thread has handed over every frame the camera sent: all of them
    // reach the main thread, in order, each moving the counter by one.
    const std::uint64_t sentAtStart = app.camera.framesDelivered();
    const int counterAtStart = app.state.frameCounter;
    int lateSteps = 0;
    const auto frame = [&] {
        app.advance(1.0 / 30);
        const auto sent = app.camera.framesDelivered() - sentAtStart;
        const int expected = static_cast<int>((static_cast<std::uint64_t>(counterAtStart) + sent) % 4);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        app.loop.runUntil(
            [&] { return app.state.frameCounter == expected || std::chrono::steady_clock::now() > deadline; });
        if (app.state.frameCounter != expected) ++lateSteps;
    };

    constexpr int kFrames = 300;
    int results = 0;
    for (int i = 0; i < kFrames; ++i) {
        frame();
        switch (i % 40) {
            case 10:
                app.camera.setScene({200.0 * (1 + i % 7), platform::LightColour::white(), platform::Target::Leaf});
                break;
            case 20:  // Evaluate
                vc.m_buttonBigEval.sendAction();
                ++results;
                break;
            case 30: vc.m_buttonRetry.sendAction(); break;  // Retry
            case 35: vc.picker.userSelectsRow(1 + i % 50); break;
            default: break;
        }
    }
    // Settle: a last Retry, its timers, and frames again.
    vc.m_buttonRetry.sendAction();
    app.idle();
    for (int i = 0; i < 30; ++i) frame();

    EXPECT_EQ(lateSteps, 0);
    EXPECT_GT(app.camera.framesDelivered() - sentAtStart, static_cast<std::uint64_t>(kFrames / 2));
    EXPECT_EQ(queuesMade.load(), 1);  // the session is built once
    EXPECT_FALSE(vc.isResult);
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_TRUE(vc.captureSession && vc.captureSession->isRunning());
    EXPECT_FALSE(vc.picker.isHidden());
    EXPECT_TRUE(vc.m_buttonRetry.isHidden());
    EXPECT_TRUE(vc.labelLux.isHidden());
    EXPECT_EQ(app.defaultsStore->integerForKey(core::PreferenceKey::rateCounter), results);
    EXPECT_EQ(vc.picker.selectedRow(), vc.wheel_last_row);
    EXPECT_GT(vc.wheel_last_row, 0);
    EXPECT_LT(vc.wheel_last_row, vc.picker.numberOfRows());
    // Leaving with a frame possibly in flight: the harness stops the loop first.
}

}  // namespace
}  // namespace quillow::measure
