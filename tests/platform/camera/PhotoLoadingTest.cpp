#include "CaptureFakes.h"
#include "platform/camera/Capture.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using namespace photo_testing;
using Kind = CaptureSystem::Kind;
using State = PhotoLoadStatus::State;
using fakes::DeferredQueue;
using fakes::RecordingDelegate;

PhotoExif someExif() {
    PhotoExif exif;
    exif.brightness = Fraction{7, 2};
    return exif;
}

class PhotoLoading : public ::testing::Test {
protected:
    // A running Photo-camera session filming into `delegate`.
    std::shared_ptr<CaptureSession> film(CaptureSystem& camera, RecordingDelegate& delegate) {
        auto session = camera.makeSession();
        session->addInput(camera.makeInput(camera.defaultBackWideAngleCamera(), nullptr));
        auto output = std::make_shared<VideoDataOutput>();
        output->setSampleBufferDelegate(&delegate, videoQueue);
        session->addOutput(output);
        session->startRunning();
        return session;
    }

    std::size_t photoLogLines() const {
        const auto lines = log.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("Photo camera: "); }));
    }

    TempFolder folder;
    std::filesystem::path good = folder.write("good.jpg", encodeJpeg(32, 24, flat({90, 150, 60}), someExif()));
    std::filesystem::path bad = folder.write("notes.jpg", {'h', 'i'});
    VirtualRunLoop loop;
    InlineSerialQueue accessQueue{"Access"};
    SimulatedCameraAccess access{accessQueue, AuthorizationStatus::Authorized};
    Log log;
    std::shared_ptr<InlineSerialQueue> videoQueue = std::make_shared<InlineSerialQueue>("VideoDataOutput");
    CaptureSystem system{Kind::Photo, loop, access, log};
};

// With a worker, setPhoto returns at once; the photo reaches the camera
// through the run loop, and only then do frames come.
TEST_F(PhotoLoading, AWorkersPhotoIsFilmedOnceTheRunLoopTakesItOver) {
    std::vector<PhotoLoadStatus> seen;
    system.setPhotoObserver([&](const PhotoLoadStatus& status) { seen.push_back(status); });
    system.setPhotoWorker(std::make_shared<InlineSerialQueue>("PhotoQueue"));
    RecordingDelegate delegate;
    auto session = film(system, delegate);

    EXPECT_FALSE(system.setPhoto(good));
    EXPECT_EQ(system.photoStatus().state, State::Loading);
    EXPECT_EQ(system.photoStatus().path, good);
    EXPECT_FALSE(system.hasPhoto());
    EXPECT_EQ(loop.activeTimers(), 0u);

    loop.runUntilIdle();
    EXPECT_EQ(system.photoStatus().state, State::Ready);
    EXPECT_TRUE(system.hasPhoto());
    loop.advance(1);
    ASSERT_EQ(delegate.frames.size(), 30u);
    EXPECT_EQ(delegate.frames[0].attachments->exif->number(ExifKey::BrightnessValue), 3.5);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].state, State::Loading);
    EXPECT_EQ(seen[1].state, State::Ready);
    EXPECT_EQ(photoLogLines(), 0u);
}

// A photo that cannot be read leaves the camera without frames and says why,
// in the status and in the log line it always had.
TEST_F(PhotoLoading, AFailedLoadKeepsTheCameraDarkAndTheReason) {
    system.setPhotoWorker(std::make_shared<InlineSerialQueue>("PhotoQueue"));
    RecordingDelegate delegate;
    auto session = film(system, delegate);
    system.setPhoto(bad);
    loop.advance(1);

    const PhotoLoadStatus& status = system.photoStatus();
    EXPECT_EQ(status.state, State::Failed);
    EXPECT_NE(status.error.find("Not a JPEG file"), std::string::npos) << status.error;
    EXPECT_EQ(status.message(), "Photo camera: " + bad.string() + ": " + status.error);
    EXPECT_TRUE(log.contains(status.message())) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(photoLogLines(), 1u);
    EXPECT_TRUE(delegate.frames.empty());
    EXPECT_EQ(loop.activeTimers(), 0u);

    system.setPhoto({});
    loop.runUntilIdle();
    EXPECT_EQ(system.photoStatus().state, State::Failed);
    EXPECT_EQ(system.photoStatus().message(), "Photo camera: no photo given");
}

// Without a worker nothing changes for those who load in place: the answer
// and the log line are there when setPhoto returns.
TEST_F(PhotoLoading, WithoutAWorkerTheStatusIsFinalAtOnce) {
    EXPECT_TRUE(system.setPhoto(good));
    EXPECT_EQ(system.photoStatus().state, State::Ready);
    EXPECT_FALSE(system.setPhoto(bad));
    EXPECT_EQ(system.photoStatus().state, State::Failed);
    EXPECT_EQ(photoLogLines(), 1u);
}

// A good photo replaced by a bad one: the frames stop rather than film
// what is no longer there.
TEST_F(PhotoLoading, ABadPhotoAfterAGoodOneStopsTheFrames) {
    RecordingDelegate delegate;
    auto session = film(system, delegate);
    ASSERT_TRUE(system.setPhoto(good));
    loop.advance(0.5);
    ASSERT_EQ(delegate.frames.size(), 15u);
    EXPECT_FALSE(system.setPhoto(bad));
    EXPECT_FALSE(system.hasPhoto());
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 15u);
    EXPECT_EQ(loop.activeTimers(), 0u);
}

// Only the latest load counts, whatever order the worker finishes in, and a
// result still on its way when the camera goes is dropped.
TEST_F(PhotoLoading, OnlyTheLatestLoadCountsAndLateResultsAreDropped) {
    auto worker = std::make_shared<DeferredQueue>();
    system.setPhotoWorker(worker);
    system.setPhoto(bad);
    system.setPhoto(good);
    worker->drain();
    loop.runUntilIdle();
    EXPECT_EQ(system.photoStatus().state, State::Ready);
    EXPECT_EQ(system.photoStatus().path, good);
    EXPECT_EQ(photoLogLines(), 0u) << "the superseded failure is not reported";

    auto gone = std::make_unique<CaptureSystem>(Kind::Photo, loop, access, log);
    gone->setPhotoWorker(worker);
    gone->setPhoto(bad);
    gone.reset();  // the worker is the test's: the decode is still queued
    worker->drain();
    loop.runUntilIdle();
    EXPECT_EQ(photoLogLines(), 0u);
}

// The camera taken away while the photo loads: frames wait for both.
TEST_F(PhotoLoading, APhotoReadyDuringAnInterruptionWaitsForItsEnd) {
    system.setPhotoWorker(std::make_shared<InlineSerialQueue>("PhotoQueue"));
    RecordingDelegate delegate;
    auto session = film(system, delegate);
    system.beginInterruption();
    system.setPhoto(good);
    loop.advance(1);
    EXPECT_EQ(system.photoStatus().state, State::Ready);
    EXPECT_TRUE(delegate.frames.empty());
    system.endInterruption();
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 30u);
}

// A real worker thread: the run loop picks the result up as it arrives.
TEST_F(PhotoLoading, AThreadedWorkerHandsThePhotoToTheRunLoopThread) {
    system.setPhotoWorker(std::make_shared<ThreadedSerialQueue>("PhotoQueue"));
    RecordingDelegate delegate;
    auto session = film(system, delegate);
    system.setPhoto(good);
    loop.runUntil([&] { return system.photoStatus().state != State::Loading; });
    EXPECT_EQ(system.photoStatus().state, State::Ready);
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 30u);

    // Destroyed with a decode under way: it waits for it and drops the result.
    auto other = std::make_unique<CaptureSystem>(Kind::Photo, loop, access, log);
    other->setPhotoWorker(std::make_shared<ThreadedSerialQueue>("PhotoQueue"));
    other->setPhoto(bad);
    other.reset();
    loop.runUntilIdle();
    EXPECT_EQ(photoLogLines(), 0u);
}

}  // namespace
}  // namespace quillow::platform
