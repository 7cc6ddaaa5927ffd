#include "platform/camera/Capture.h"
#include "CaptureFakes.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using Kind = CaptureSystem::Kind;
using fakes::DeferredQueue;
using fakes::RecordingDelegate;

// Counts frames without keeping them, for long runs.
class CountingDelegate final : public SampleBufferDelegate {
public:
    void captureOutput(const SampleBuffer& frame) override {
        ++count;
        last = frame;
    }
    std::size_t count = 0;
    SampleBuffer last;
};

double exif(const SampleBuffer& frame, ExifKey key) {
    return frame.attachments.value().exif.value().number(key).value();
}

class CaptureFixture : public ::testing::Test {
protected:
    void makeSystem(Kind kind) { system = std::make_unique<CaptureSystem>(kind, loop, access, log); }

    // A session filming the back camera into `delegate` through the inline queue.
    std::shared_ptr<CaptureSession> makeSession(SampleBufferDelegate& delegate,
                                                SessionPreset preset = SessionPreset::Preset640x480) {
        auto session = system->makeSession();
        session->setSessionPreset(preset);
        std::string error;
        if (auto camera = system->defaultBackWideAngleCamera()) {
            auto input = system->makeInput(camera, &error);
            session->addInput(input);
        }
        auto output = std::make_shared<VideoDataOutput>();
        output->setSampleBufferDelegate(&delegate, queue);
        session->addOutput(output);
        return session;
    }

    VirtualRunLoop loop;
    InlineSerialQueue accessQueue{"Access"};
    SimulatedCameraAccess access{accessQueue, AuthorizationStatus::Authorized};
    Log log;
    std::shared_ptr<InlineSerialQueue> queue = std::make_shared<InlineSerialQueue>("VideoDataOutput");
    std::unique_ptr<CaptureSystem> system;
};

// ---------------------------------------------------------------- devices

struct DeviceCase {
    Kind kind;
    std::vector<std::string> names;
    std::vector<DevicePosition> positions;
    const char* defaultCamera;  // null: none
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << static_cast<int>(c.kind); }

class CaptureDevices : public CaptureFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(CaptureDevices, EachKindOffersItsCameras) {
    const DeviceCase& c = GetParam();
    makeSystem(c.kind);
    std::vector<std::string> names;
    std::vector<DevicePosition> positions;
    for (const auto& device : system->devicesWithVideo()) {
        names.push_back(device->localizedName());
        positions.push_back(device->position());
        EXPECT_TRUE(device->hasVideo());
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(positions, c.positions);
    const auto back = system->defaultBackWideAngleCamera();
    if (c.defaultCamera) {
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->localizedName(), c.defaultCamera);
    } else {
        EXPECT_EQ(back, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CaptureDevices,
    ::testing::Values(DeviceCase{Kind::Scene,
                                 {"Simulated Camera", "Simulated Front Camera"},
                                 {DevicePosition::Back, DevicePosition::Front},
                                 "Simulated Camera"},
                      DeviceCase{Kind::Manual, {"Manual Camera"}, {DevicePosition::Back}, "Manual Camera"},
                      DeviceCase{Kind::FrontOnly, {"Simulated Front Camera"}, {DevicePosition::Front}, nullptr},
                      DeviceCase{Kind::None, {}, {}, nullptr}));

TEST_F(CaptureFixture, SceneBackCameraHasTheWellKnownId) {
    makeSystem(Kind::Scene);
    EXPECT_EQ(system->defaultBackWideAngleCamera()->uniqueID(), "simulated.camera.back.wide");
}

// ---------------------------------------------------------------- scene frames

TEST_F(CaptureFixture, SceneCameraDeliversThirtyFramesPerSecondOnlyWhileRunning) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);

    loop.advance(1);
    EXPECT_TRUE(delegate.frames.empty()) << "frames before start";

    session->startRunning();
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(delegate.frames.empty()) << "a frame takes 1/30 s to come";
    loop.advance(1);
    ASSERT_EQ(delegate.frames.size(), 30u);
    for (std::size_t i = 0; i < delegate.frames.size(); ++i) {
        EXPECT_DOUBLE_EQ(delegate.frames[i].presentationTime, 1 + static_cast<double>(i + 1) / 30) << i;
    }
    loop.advance(2.5);
    EXPECT_EQ(delegate.frames.size(), 105u);
    EXPECT_EQ(system->framesDelivered(), 105u);

    session->stopRunning();
    EXPECT_FALSE(session->isRunning());
    loop.advance(5);
    EXPECT_EQ(delegate.frames.size(), 105u) << "frames after stop";
    EXPECT_EQ(loop.activeTimers(), 0u);

    session->startRunning();
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 135u) << "a restarted session films again";
}

TEST_F(CaptureFixture, FramesCarryEachFramesExposureOverOneSharedPicture) {
    makeSystem(Kind::Scene);
    Scene scene;
    scene.lux = 20;  // lamp-lit, so flicker makes every frame's exposure differ
    system->setScene(scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(0.5);
    ASSERT_EQ(delegate.frames.size(), 15u);

    const SampleBuffer first = makeSampleBuffer(scene, {640, 480, 0, 1});
    const ImageBuffer& picture = *delegate.frames[0].imageBuffer;
    ASSERT_EQ(picture.height(), first.imageBuffer->height());
    for (int y = 0; y < picture.height(); y += 53) {
        EXPECT_TRUE(std::equal(picture.lumaRow(y), picture.lumaRow(y) + picture.width(), first.imageBuffer->lumaRow(y)))
            << "row " << y;
    }
    for (std::size_t i = 0; i < delegate.frames.size(); ++i) {
        const Exposure expected = sceneExposure(scene, i, 1);
        EXPECT_EQ(delegate.frames[i].imageBuffer, delegate.frames[0].imageBuffer) << i;
        EXPECT_DOUBLE_EQ(exif(delegate.frames[i], ExifKey::BrightnessValue), expected.metadata.brightnessValue) << i;
        EXPECT_DOUBLE_EQ(exif(delegate.frames[i], ExifKey::ExposureTime), expected.metadata.exposureTime) << i;
        EXPECT_DOUBLE_EQ(exif(delegate.frames[i], ExifKey::FNumber), expected.metadata.fNumber) << i;
        EXPECT_DOUBLE_EQ(exif(delegate.frames[i], ExifKey::ISOSpeedRatings), expected.metadata.iso) << i;
    }
    EXPECT_NE(exif(delegate.frames[0], ExifKey::BrightnessValue), exif(delegate.frames[1], ExifKey::BrightnessValue));
    EXPECT_EQ(system->imagesRendered(), 1u);
}

TEST_F(CaptureFixture, PictureIsRenderedAgainOnlyWhenSceneOrSizeChanges) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(0.2);
    const auto leaf = delegate.frames.back().imageBuffer;

    Scene paper;
    paper.target = Target::Paper;
    system->setScene(paper);
    loop.advance(0.2);
    const auto paperPicture = delegate.frames.back().imageBuffer;
    EXPECT_NE(paperPicture, leaf);
    EXPECT_GT(paperPicture->lumaRow(240)[320], leaf->lumaRow(240)[320]) << "paper reads brighter than a leaf";

    system->setScene(paper);  // the same scene again
    loop.advance(0.2);
    EXPECT_EQ(delegate.frames.back().imageBuffer, paperPicture);

    session->setSessionPreset(SessionPreset::Photo);
    loop.advance(0.2);
    EXPECT_EQ(delegate.frames.back().imageBuffer->width(), CaptureSystem::kPhotoWidth);
    EXPECT_EQ(system->imagesRendered(), 3u);

    Scene dark;
    dark.lux = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(system->setScene(dark));
    loop.advance(0.2);
    EXPECT_EQ(system->imagesRendered(), 3u) << "a refused scene changes nothing";
}

// Scenes the model cannot film are refused whole; the camera goes on filming
// the scene it had, exposure and picture alike.
TEST_F(CaptureFixture, ScenesOutOfRangeAreRefusedAndTheOldOneFilmed) {
    makeSystem(Kind::Scene);
    const Scene kept{20000, LightColour::white(), Target::Window};
    ASSERT_TRUE(system->setScene(kept));
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(0.1);
    const auto picture = delegate.frames.back().imageBuffer;

    constexpr double inf = std::numeric_limits<double>::infinity();
    const Scene refused[] = {
        {1e300, LightColour::custom(0, 0, 0), Target::Window},
        {1e308, LightColour::red(), Target::Leaf},
        {inf, LightColour::white(), Target::Paper},
        {-1, LightColour::white(), Target::Paper},
        {500, LightColour::custom(std::numeric_limits<double>::quiet_NaN(), 0, 0), Target::Paper},
    };
    for (const Scene& scene : refused) {
        EXPECT_FALSE(system->setScene(scene)) << scene.lux;
        EXPECT_EQ(system->scene(), kept) << scene.lux;
    }
    const std::size_t before = delegate.frames.size();
    loop.advance(0.5);
    ASSERT_EQ(delegate.frames.size(), before + 15);
    for (std::size_t i = before; i < delegate.frames.size(); ++i) {
        EXPECT_EQ(delegate.frames[i].imageBuffer, picture) << i;
        EXPECT_DOUBLE_EQ(exif(delegate.frames[i], ExifKey::BrightnessValue),
                         sceneExposure(kept, i, 1).metadata.brightnessValue)
            << i;
    }
    EXPECT_TRUE(system->setScene({Scene::kMaxLux, LightColour::white(), Target::Paper})) << "the top of the range";
}

struct PresetCase {
    SessionPreset preset;
    int width, height;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CapturePresets : public CaptureFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(CapturePresets, FramesHaveThePresetsSize) {
    const PresetCase& c = GetParam();
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate, c.preset);
    EXPECT_EQ(session->frameWidth(), c.width);
    EXPECT_EQ(session->frameHeight(), c.height);
    session->startRunning();
    loop.advance(0.1);
    ASSERT_FALSE(delegate.frames.empty());
    EXPECT_EQ(delegate.frames.back().imageBuffer->width(), c.width);
    EXPECT_EQ(delegate.frames.back().imageBuffer->height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Presets, CapturePresets,
                         ::testing::Values(PresetCase{SessionPreset::Preset640x480, 640, 480},
                                           PresetCase{SessionPreset::Photo, 1920, 1440}));

TEST_F(CaptureFixture, NoFramesWithoutACameraInputUntilOneIsAdded) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = system->makeSession();
    auto output = std::make_shared<VideoDataOutput>();
    output->setSampleBufferDelegate(&delegate, queue);
    session->addOutput(output);
    PreviewLayer preview(*session);
    session->startRunning();
    loop.advance(1);
    EXPECT_TRUE(delegate.frames.empty());
    EXPECT_FALSE(preview.hasConnection());

    session->addInput(system->makeInput(system->defaultBackWideAngleCamera(), nullptr));
    EXPECT_TRUE(preview.hasConnection());
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 30u);
}

TEST_F(CaptureFixture, OutputsWithoutDelegateOrQueueAreSkipped) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    auto noQueue = std::make_shared<VideoDataOutput>();
    noQueue->setSampleBufferDelegate(&delegate, nullptr);
    session->addOutput(noQueue);
    session->addOutput(std::make_shared<VideoDataOutput>());
    session->startRunning();
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 30u);
}

TEST_F(CaptureFixture, FramesQueuedBeforeStopStillArrive) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto deferred = std::make_shared<DeferredQueue>();
    auto session = makeSession(delegate);
    auto output = std::make_shared<VideoDataOutput>();
    output->setSampleBufferDelegate(&delegate, deferred);
    session->addOutput(output);
    session->startRunning();
    loop.advance(0.1);
    session->stopRunning();
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 3u);
    deferred->drain();
    EXPECT_EQ(delegate.frames.size(), 6u);
}

TEST_F(CaptureFixture, DestroyingARunningSessionStopsItsFrames) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(0.5);
    session.reset();
    loop.advance(1);
    EXPECT_EQ(delegate.frames.size(), 15u);
    EXPECT_EQ(loop.activeTimers(), 0u);
    system->deliverFrame(SampleBuffer{});  // must not reach the destroyed session
    EXPECT_EQ(delegate.frames.size(), 15u);
}

TEST_F(CaptureFixture, ADelegateMayStopOrDestroyTheSessionFromItsCallback) {
    makeSystem(Kind::Scene);
    RecordingDelegate stopper;
    auto stopped = makeSession(stopper);
    stopper.onFrame = [&] { stopped->stopRunning(); };
    RecordingDelegate destroyer;
    auto destroyed = makeSession(destroyer);
    destroyer.onFrame = [&] { destroyed.reset(); };
    stopped->startRunning();
    destroyed->startRunning();
    loop.advance(1);
    EXPECT_EQ(stopper.frames.size(), 1u);
    EXPECT_EQ(destroyer.frames.size(), 1u);
    EXPECT_EQ(destroyed, nullptr);
}

TEST_F(CaptureFixture, TenMinutesOfFramesStayCheap) {
    makeSystem(Kind::Scene);
    CountingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(600);
    EXPECT_EQ(delegate.count, 18000u);
    EXPECT_DOUBLE_EQ(delegate.last.presentationTime, 600);
    EXPECT_EQ(system->imagesRendered(), 1u);
}

TEST_F(CaptureFixture, OnlyTheSceneKindFilmsOnItsOwn) {
    for (Kind kind : {Kind::Manual, Kind::FrontOnly}) {
        makeSystem(kind);
        RecordingDelegate delegate;
        auto session = makeSession(delegate);
        auto device = system->devicesWithVideo().front();
        session->addInput(system->makeInput(device, nullptr));
        ASSERT_EQ(session->inputs().size(), 1u);
        session->startRunning();
        loop.advance(2);
        EXPECT_TRUE(delegate.frames.empty()) << static_cast<int>(kind);
    }
}

// ---------------------------------------------------------------- manual frames

TEST_F(CaptureFixture, ManualFramesReachEveryRunningSessionUnchanged) {
    makeSystem(Kind::Manual);
    RecordingDelegate running, alsoRunning, idle;
    auto a = makeSession(running);
    auto b = makeSession(alsoRunning);
    auto c = makeSession(idle);
    a->startRunning();
    b->startRunning();

    SampleBuffer frame;
    frame.presentationTime = 42;
    ExifDictionary dictionary;
    dictionary.set(ExifKey::BrightnessValue, -3.5);
    frame.attachments = Attachments{dictionary};
    system->deliverFrame(frame);

    ASSERT_EQ(running.frames.size(), 1u);
    ASSERT_EQ(alsoRunning.frames.size(), 1u);
    EXPECT_TRUE(idle.frames.empty());
    EXPECT_EQ(running.frames[0].presentationTime, 42);
    EXPECT_EQ(exif(running.frames[0], ExifKey::BrightnessValue), -3.5);
    EXPECT_EQ(system->framesDelivered(), 2u);

    a->stopRunning();
    system->deliverFrame(frame);
    EXPECT_EQ(running.frames.size(), 1u);
    EXPECT_EQ(alsoRunning.frames.size(), 2u);
}

// ---------------------------------------------------------------- interruptions

// While the camera is taken away no frame reaches a delegate, filmed or
// delivered by hand; afterwards filming resumes on a fresh clock.
TEST_F(CaptureFixture, NoFrameReachesADelegateDuringAnInterruption) {
    for (Kind kind : {Kind::Scene, Kind::Manual}) {
        makeSystem(kind);
        RecordingDelegate delegate;
        auto session = makeSession(delegate);
        session->startRunning();
        loop.advance(0.5);
        system->deliverFrame(SampleBuffer{});
        const std::size_t before = delegate.frames.size();
        ASSERT_EQ(before, kind == Kind::Scene ? 16u : 1u);

        system->beginInterruption();
        EXPECT_TRUE(system->isInterrupted());
        EXPECT_TRUE(session->isInterrupted());
        EXPECT_TRUE(session->isRunning()) << "an interruption does not stop the session";
        loop.advance(2);
        system->deliverFrame(SampleBuffer{});
        EXPECT_EQ(delegate.frames.size(), before);
        EXPECT_EQ(system->framesDelivered(), before) << "dropped frames are not counted as handed over";
        EXPECT_EQ(loop.activeTimers(), 0u);

        const double ended = loop.now();
        system->endInterruption();
        EXPECT_FALSE(session->isInterrupted());
        system->deliverFrame(SampleBuffer{});
        EXPECT_EQ(delegate.frames.size(), before + 1);
        loop.advance(1);
        if (kind == Kind::Scene) {
            ASSERT_EQ(delegate.frames.size(), before + 31);
            EXPECT_DOUBLE_EQ(delegate.frames[before + 1].presentationTime, ended + 1.0 / 30);
        } else {
            EXPECT_EQ(delegate.frames.size(), before + 1) << "a manual camera still films nothing on its own";
        }
    }
}

// Frames already queued towards a busy delegate when the camera is taken
// away never arrive, even after the interruption ended: they would overwrite
// what the app shows about it.
TEST_F(CaptureFixture, FramesQueuedBeforeAnInterruptionAreDropped) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = system->makeSession();
    session->setSessionPreset(SessionPreset::Preset640x480);
    session->addInput(system->makeInput(system->defaultBackWideAngleCamera(), nullptr));
    auto deferred = std::make_shared<DeferredQueue>();
    auto output = std::make_shared<VideoDataOutput>();
    output->setSampleBufferDelegate(&delegate, deferred);
    session->addOutput(output);
    session->startRunning();
    loop.advance(0.1);
    ASSERT_EQ(deferred->tasks.size(), 3u);

    system->beginInterruption();
    system->endInterruption();
    loop.advance(0.1);
    deferred->drain();
    ASSERT_EQ(delegate.frames.size(), 3u) << "only the frames filmed after the interruption";
    EXPECT_GT(delegate.frames.front().presentationTime, 0.1);
}

// Sessions started during an interruption wait for its end; one stopped
// during it stays stopped after.
TEST_F(CaptureFixture, SessionsStartedOrStoppedDuringAnInterruption) {
    makeSystem(Kind::Scene);
    RecordingDelegate early, late;
    auto stopped = makeSession(early);
    stopped->startRunning();
    system->beginInterruption();
    auto started = makeSession(late);
    started->startRunning();
    stopped->stopRunning();
    EXPECT_FALSE(stopped->isInterrupted());
    loop.advance(1);
    system->endInterruption();
    system->endInterruption();  // ending twice is harmless
    loop.advance(1);
    EXPECT_TRUE(early.frames.empty());
    EXPECT_EQ(late.frames.size(), 30u);
}

// ---------------------------------------------------------------- knobs and failures

TEST_F(CaptureFixture, SessionAndInputCreationKnobs) {
    makeSystem(Kind::Scene);
    system->setSessionCreationFails(true);
    EXPECT_EQ(system->makeSession(), nullptr);
    system->setSessionCreationFails(false);
    auto session = system->makeSession();
    ASSERT_NE(session, nullptr);

    const auto camera = system->defaultBackWideAngleCamera();
    std::string error;
    system->setInputCreationFails(true);
    EXPECT_EQ(system->makeInput(camera, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(system->makeInput(camera, nullptr), nullptr) << "the error is optional";
    system->setInputCreationFails(false);

    error.clear();
    EXPECT_EQ(system->makeInput(nullptr, &error), nullptr);
    EXPECT_FALSE(error.empty());

    CaptureSystem other(Kind::Scene, loop, access, log);
    error.clear();
    EXPECT_EQ(system->makeInput(other.defaultBackWideAngleCamera(), &error), nullptr)
        << "a camera of another system is not connected here";
    EXPECT_FALSE(error.empty());

    auto input = system->makeInput(camera, &error);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->device(), camera);
}

TEST_F(CaptureFixture, SessionRefusesRefusedAndDuplicateInputsAndOutputs) {
    makeSystem(Kind::Scene);
    auto session = system->makeSession();
    const auto back = system->defaultBackWideAngleCamera();
    const auto front = system->devicesWithVideo().back();
    auto input = system->makeInput(back, nullptr);

    system->setSessionRefusesInputs(true);
    EXPECT_FALSE(session->canAddInput(*input));
    system->setSessionRefusesInputs(false);
    EXPECT_TRUE(session->canAddInput(*input));
    session->addInput(input);
    EXPECT_FALSE(session->canAddInput(*system->makeInput(back, nullptr))) << "a second input of the same camera";
    EXPECT_TRUE(session->canAddInput(*system->makeInput(front, nullptr)));

    auto output = std::make_shared<VideoDataOutput>();
    EXPECT_TRUE(session->canAddOutput(*output));
    session->addOutput(output);
    EXPECT_FALSE(session->canAddOutput(*output));
    EXPECT_TRUE(session->canAddOutput(VideoDataOutput{}));
    session->addOutput(output);
    EXPECT_EQ(session->outputs().size(), 1u);
}

TEST_F(CaptureFixture, DisconnectingStopsFramesButNotTheSession) {
    makeSystem(Kind::Scene);
    RecordingDelegate delegate;
    auto session = makeSession(delegate);
    session->startRunning();
    loop.advance(0.5);
    const auto camera = system->defaultBackWideAngleCamera();

    system->disconnectAll();
    EXPECT_TRUE(system->devicesWithVideo().empty());
    EXPECT_EQ(system->defaultBackWideAngleCamera(), nullptr);
    loop.advance(1);
    system->deliverFrame(SampleBuffer{});
    EXPECT_EQ(delegate.frames.size(), 15u);
    EXPECT_TRUE(session->isRunning());

    std::string error;
    EXPECT_EQ(system->makeInput(camera, &error), nullptr);
    EXPECT_FALSE(error.empty());

    RecordingDelegate late;
    auto restarted = makeSession(late);
    restarted->addInput(std::make_shared<CaptureDeviceInput>(camera));
    restarted->startRunning();
    loop.advance(1);
    EXPECT_TRUE(late.frames.empty());
}

TEST(CaptureDevice, SettersNeedTheLock) {
    CaptureDevice device("id", "Camera", DevicePosition::Back);
    auto configure = [&] {
        device.setVideoZoomFactor(2);
        device.setFocusPointOfInterest(0.2, 0.7);
        device.setFocusMode(FocusMode::ContinuousAutoFocus);
        device.setWhiteBalanceMode(WhiteBalanceMode::Locked);
    };

    configure();  // not locked
    EXPECT_EQ(device.videoZoomFactor(), 1);
    EXPECT_EQ(device.focusPointX(), 0.5);
    EXPECT_EQ(device.focusMode(), FocusMode::AutoFocus);
    EXPECT_EQ(device.whiteBalanceMode(), WhiteBalanceMode::AutoWhiteBalance);

    device.setLockFails(true);
    EXPECT_FALSE(device.lockForConfiguration());
    EXPECT_FALSE(device.isLockedForConfiguration());
    configure();
    EXPECT_EQ(device.videoZoomFactor(), 1);

    device.setLockFails(false);
    ASSERT_TRUE(device.lockForConfiguration());
    configure();
    EXPECT_EQ(device.videoZoomFactor(), 2);
    EXPECT_EQ(device.focusPointX(), 0.2);
    EXPECT_EQ(device.focusPointY(), 0.7);
    EXPECT_EQ(device.focusMode(), FocusMode::ContinuousAutoFocus);
    EXPECT_EQ(device.whiteBalanceMode(), WhiteBalanceMode::Locked);

    device.unlockForConfiguration();
    device.setVideoZoomFactor(3);
    EXPECT_EQ(device.videoZoomFactor(), 2);
}

TEST(CaptureDevice, WhiteBalanceSupport) {
    CaptureDevice device("id", "Camera", DevicePosition::Back);
    ASSERT_TRUE(device.lockForConfiguration());
    EXPECT_TRUE(device.isWhiteBalanceModeSupported(WhiteBalanceMode::ContinuousAutoWhiteBalance));
    device.setContinuousWhiteBalanceSupported(false);
    EXPECT_FALSE(device.isWhiteBalanceModeSupported(WhiteBalanceMode::ContinuousAutoWhiteBalance));
    EXPECT_TRUE(device.isWhiteBalanceModeSupported(WhiteBalanceMode::Locked));
    EXPECT_TRUE(device.isWhiteBalanceModeSupported(WhiteBalanceMode::AutoWhiteBalance));
    device.setWhiteBalanceMode(WhiteBalanceMode::ContinuousAutoWhiteBalance);
    EXPECT_EQ(device.whiteBalanceMode(), WhiteBalanceMode::AutoWhiteBalance) << "an unsupported mode is ignored";
}

}  // namespace
}  // namespace quillow::platform
