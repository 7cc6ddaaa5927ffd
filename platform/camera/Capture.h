#pragma once

#include "platform/camera/CameraAccess.h"
#include "platform/camera/PhotoAlbum.h"
#include "platform/camera/PhotoLoading.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/camera/SampleBufferDelegate.h"
#include "platform/camera/SceneModel.h"
#include "platform/camera/WhiteBalance.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {

enum class FocusMode { Locked = 0, AutoFocus = 1, ContinuousAutoFocus = 2 };
enum class WhiteBalanceMode { Locked = 0, AutoWhiteBalance = 1, ContinuousAutoWhiteBalance = 2 };
enum class ExposureMode { Locked = 0, AutoExpose = 1, ContinuousAutoExposure = 2, Custom = 3 };
enum class SessionPreset { Photo, Preset640x480 };
enum class VideoOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// A camera of the device, with the settings the app configures.
class CaptureDevice {
public:
    CaptureDevice(std::string uniqueId, std::string name, DevicePosition position);

    const std::string& uniqueID() const { return uniqueId_; }
    const std::string& localizedName() const { return name_; }
    DevicePosition position() const { return position_; }
    bool hasVideo() const { return true; }

    // Configuration needs the lock; false when the device refuses it.
    bool lockForConfiguration();
    void unlockForConfiguration();
    bool isLockedForConfiguration() const { return locked_; }

    double videoZoomFactor() const { return zoom_; }
    void setVideoZoomFactor(double factor);  // needs the lock
    bool isFocusPointOfInterestSupported() const { return focusPointSupported_; }
    void setFocusPointOfInterest(double x, double y);
    double focusPointX() const { return focusX_; }
    double focusPointY() const { return focusY_; }
    FocusMode focusMode() const { return focusMode_; }
    void setFocusMode(FocusMode mode);
    bool isWhiteBalanceModeSupported(WhiteBalanceMode mode) const;
    WhiteBalanceMode whiteBalanceMode() const { return whiteBalance_; }
    void setWhiteBalanceMode(WhiteBalanceMode mode);
    // The active format's ISO range.
    float minISO() const { return minIso_; }
    float maxISO() const { return maxIso_; }

    // The sensor's current sensitivity, from the last frame's exposure
    // (the active format's minimum before any frame).
    float ISO() const { return iso_ < 0 ? minIso_ : iso_; }
    bool isExposureModeSupported(ExposureMode mode) const { return mode != ExposureMode::Custom || customExposure_; }

    // White balance: the gains in use (the automatic ones, or the locked
    // ones), the largest gain the device takes, and its conversions.
    WhiteBalanceGains deviceWhiteBalanceGains() const { return gains_; }
    float maxWhiteBalanceGain() const { return maxGain_; }
    WhiteBalanceTemperatureAndTintValues
    temperatureAndTintValuesForDeviceWhiteBalanceGains(WhiteBalanceGains gains) const {
        return whiteBalanceModel_.temperatureAndTintFor(gains);
    }
    WhiteBalanceChromaticityValues chromaticityValuesForDeviceWhiteBalanceGains(WhiteBalanceGains gains) const {
        return whiteBalanceModel_.chromaticityFor(gains);
    }
    WhiteBalanceGains
    deviceWhiteBalanceGainsForTemperatureAndTintValues(WhiteBalanceTemperatureAndTintValues values) const {
        return whiteBalanceModel_.gainsFor(values);
    }
    // Locks the white balance at `gains` (needs the lock; each gain must lie
    // in 1…maxWhiteBalanceGain, or nothing changes). `completion` runs once
    // the gains apply, with whether they did.
    void setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains(WhiteBalanceGains gains,
                                                              const std::function<void(bool)>& completion = {});

    // What the camera's own automatics do with a frame: its ISO, and (unless
    // the white balance is locked) gains that make the light `r, g, b` grey.
    void noteFrameExposure(std::optional<double> iso, std::optional<std::array<double, 3>> light);

    // Knobs for simulations and tests.
    void setWhiteBalanceModel(WhiteBalanceModel model) { whiteBalanceModel_ = model; }
    const WhiteBalanceModel& whiteBalanceModel() const { return whiteBalanceModel_; }
    void setMaxWhiteBalanceGain(float gain) { maxGain_ = gain; }
    void setLockedWhiteBalanceSupported(bool supported) { lockedWhiteBalance_ = supported; }
    void setAutoExposeSupported(bool supported) { autoExpose_ = supported; }
    void setLockFails(bool fails) { lockFails_ = fails; }
    void setFocusPointSupported(bool supported) { focusPointSupported_ = supported; }
    void setContinuousWhiteBalanceSupported(bool supported) { continuousWhiteBalance_ = supported; }
    void setIsoRange(float minIso, float maxIso) {
        minIso_ = minIso;
        maxIso_ = maxIso;
    }

private:
    std::string uniqueId_;
    std::string name_;
    DevicePosition position_;
    bool locked_ = false;
    bool lockFails_ = false;
    double zoom_ = 1;
    bool focusPointSupported_ = true;
    double focusX_ = 0.5, focusY_ = 0.5;
    FocusMode focusMode_ = FocusMode::AutoFocus;
    bool continuousWhiteBalance_ = true;
    WhiteBalanceMode whiteBalance_ = WhiteBalanceMode::AutoWhiteBalance;
    float minIso_ = 25, maxIso_ = 3000;
    float iso_ = -1;
    WhiteBalanceModel whiteBalanceModel_;
    WhiteBalanceGains gains_ = WhiteBalanceModel().gainsFor({5500, 0});
    float maxGain_ = 4.0f;
    bool lockedWhiteBalance_ = true;
    bool autoExpose_ = true;
    bool customExposure_ = true;
};

class CaptureDeviceInput {
public:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}
    const std::shared_ptr<CaptureDevice>& device() const { return device_; }

private:
    std::shared_ptr<CaptureDevice> device_;
};

// Hands the session's frames to a delegate on a serial queue.
class VideoDataOutput {
public:
    std::uint32_t pixelFormat = 0;
    bool alwaysDiscardsLateVideoFrames = true;
    void setSampleBufferDelegate(SampleBufferDelegate* delegate, std::shared_ptr<SerialQueue> queue);
    SampleBufferDelegate* delegate() const { return delegate_; }
    const std::shared_ptr<SerialQueue>& queue() const { return queue_; }

private:
    SampleBufferDelegate* delegate_ = nullptr;
    std::shared_ptr<SerialQueue> queue_;
};

class CaptureSession;

// The camera picture on a view (the host draws it).
class PreviewLayer {
public:
    explicit PreviewLayer(CaptureSession& session);
    CaptureSession& session() const { return session_; }
    bool hasConnection() const;
    VideoOrientation orientation = VideoOrientation::Portrait;
    double width = 0, height = 0;
    bool aspectFill = true;

private:
    CaptureSession& session_;
};

class CaptureSystem;

// A capture session: inputs, outputs, a preset; while running, the device's
// frames flow to the outputs' delegates.
class CaptureSession {
public:
    explicit CaptureSession(CaptureSystem& system);
    ~CaptureSession();

    void beginConfiguration();
    void commitConfiguration();
    SessionPreset sessionPreset() const { return preset_; }
    void setSessionPreset(SessionPreset preset) { preset_ = preset; }
    bool canAddInput(const CaptureDeviceInput& input) const;
    void addInput(std::shared_ptr<CaptureDeviceInput> input);
    bool canAddOutput(const VideoDataOutput& output) const;
    void addOutput(std::shared_ptr<VideoDataOutput> output);
    const std::vector<std::shared_ptr<CaptureDeviceInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<VideoDataOutput>>& outputs() const { return outputs_; }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }
    // Whether the session runs but its camera is taken away
    // (CaptureSystem::beginInterruption): it delivers nothing until the end.
    bool isInterrupted() const;

    // Frame size for the preset: 640×480, or the "Photo" size of the system.
    int frameWidth() const;
    int frameHeight() const;

private:
    friend class CaptureSystem;
    // The frame clock of the cameras that film on their own (Scene, Photo):
    // frame n is due at clockStart_ + n / 30 s.
    void startFrameClock();
    void stopFrameClock();
    void armFrameTimer();
    void frameTick();

    CaptureSystem& system_;
    SessionPreset preset_ = SessionPreset::Photo;
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<VideoDataOutput>> outputs_;
    bool running_ = false;
    std::uint64_t framesDelivered_ = 0;
    std::shared_ptr<Timer> frameTimer_;
    Seconds clockStart_ = 0;
    std::uint64_t nextFrameSlot_ = 1;
};

// The device's cameras and how their frames come.
//  - Scene: a back (and a front) camera filming the simulated scene, 30 frames
//    per run-loop second while a session with its input runs.
//  - Manual: a back camera that delivers only the frames given to `deliverFrame`.
//  - FrontOnly: only a front camera. None: no camera at all.
//  - Photo: a back camera filming one JPEG or HEIC photo (setPhoto), 30
//    frames per run-loop second like Scene, each carrying the photo's EXIF
//    exposure. A Scene camera given a photo films it instead of its scene.
// All of it belongs to the run loop's thread; only frames travel, on the
// outputs' queues.
class CaptureSystem {
public:
    enum class Kind { Scene, Manual, FrontOnly, None, Photo };
    static constexpr double kFrameRate = 30;
    static constexpr int kPhotoWidth = 1920, kPhotoHeight = 1440;

    CaptureSystem(Kind kind, RunLoop& runLoop, CameraAccess& access, Log& log);
    // A system of `kind` with the photo `photo` loaded (see setPhoto).
    CaptureSystem(Kind kind, RunLoop& runLoop, CameraAccess& access, Log& log, const std::filesystem::path& photo);

    Kind kind() const { return kind_; }
    CameraAccess& access() { return access_; }

    std::vector<std::shared_ptr<CaptureDevice>> devicesWithVideo() const { return devices_; }
    // The default back wide-angle camera, or null.
    std::shared_ptr<CaptureDevice> defaultBackWideAngleCamera() const;
    // A new session; null when the system refuses one (test knob).
    std::shared_ptr<CaptureSession> makeSession();
    // An input for the device; null with `error` set when it cannot be made.
    std::shared_ptr<CaptureDeviceInput> makeInput(const std::shared_ptr<CaptureDevice>& device, std::string* error);

    // The simulated scene the Scene camera films.
    const Scene& scene() const { return scene_; }
    // Films `scene` from the next frame on; a scene sceneProblem refuses is
    // not taken (the camera keeps the one it has). Whether it was taken.
    bool setScene(const Scene& scene);

    // Loads the photo the Photo camera films; running sessions start filming
    // it once it is decoded. A photo that cannot be read is logged ("Photo
    // camera: PATH: reason") and the camera then delivers nothing. Without a
    // photo worker the photo is decoded before this returns: whether it was
    // loaded. With one it is decoded there and the camera films it once the
    // run loop has taken it over; this returns false at once and
    // photoStatus() says Loading until then.
    // `path` may be a folder: its JPEG and HEIC photos in name order, the
    // first filmed now and the others on nextPhoto().
    bool setPhoto(const std::filesystem::path& path);
    // Films the folder's next photo (after the last, the first again); false
    // when the photo camera has no folder of several photos.
    bool nextPhoto();
    const PhotoAlbum& photoAlbum() const { return album_; }
    // Stops filming a photo: the Scene camera films its scene again, the
    // Photo camera nothing.
    void clearPhoto();
    // Whether the frames come from a photo (a Scene camera films one when
    // given one, as the desktop's "Open photo" does).
    bool filmsPhoto() const;
    // Where photos are decoded (null: in setPhoto itself). Give a queue of
    // the camera's own (a ThreadedSerialQueue in the desktop app, an inline
    // one for tests that want the hand-over); destroying the system waits for
    // a decode under way on it.
    void setPhotoWorker(std::shared_ptr<SerialQueue> worker) { photos_.setWorker(std::move(worker)); }
    // Where the scene's pictures are rendered (null: in the frame that first
    // needs one). With a worker, frames wait for a new picture rather than the
    // run loop's thread: none is delivered until it is ready. Destroying the
    // system waits for a render under way.
    void setSceneWorker(std::shared_ptr<SerialQueue> worker) { sceneWorker_ = std::move(worker); }
    // The photo's state: loading, ready, or failed with the reason.
    const PhotoLoadStatus& photoStatus() const { return photos_.status(); }
    // Runs on the run loop's thread after each change of photoStatus() (the
    // host's one observer).
    void setPhotoObserver(std::function<void(const PhotoLoadStatus&)> observer) {
        hostPhotoObserver_ = std::move(observer);
    }
    // One more observer, after the host's (a screen that shows a photo's state).
    void addPhotoObserver(std::function<void(const PhotoLoadStatus&)> observer) {
        photoObservers_.push_back(std::move(observer));
    }
    // Whether a session runs (films, or would once a picture comes).
    bool isFilming() const { return !running_.empty(); }
    // Runs on the run loop's thread when the first session starts running and
    // when the last one stops (the host's one observer; null to stop telling).
    void setFilmingObserver(std::function<void(bool filming)> observer) { filmingObserver_ = std::move(observer); }
    // Whether a photo is loaded (a new one still loading leaves the old one filming).
    bool hasPhoto() const { return photoFrame_.has_value(); }

    // Delivers one frame to every running session's outputs, through their
    // queues. Manual cameras get frames only this way. Dropped during an
    // interruption.
    void deliverFrame(const SampleBuffer& frame);

    // The camera is taken away (another app uses it, the system needs it):
    // sessions keep running, but no frame reaches an output's delegate until
    // endInterruption, not even one queued before the interruption began. The
    // app learns of it from the interruption notice the host posts alongside.
    void beginInterruption();
    // The camera is back: running sessions film again, a frame 1/30 s on.
    void endInterruption();
    bool isInterrupted() const { return interrupted_; }

    // Test knobs.
    void setSessionCreationFails(bool fails) { sessionFails_ = fails; }
    void setInputCreationFails(bool fails) { inputFails_ = fails; }
    void setSessionRefusesInputs(bool refuses) { refusesInputs_ = refuses; }
    bool sessionRefusesInputs() const { return refusesInputs_; }
    // The camera vanishes: its devices are gone and running sessions stop delivering.
    void disconnectAll();

    // Whether the camera is gone (disconnectAll).
    bool isDisconnected() const { return disconnected_; }
    // Whether `device` is one of this system's cameras and still connected.
    bool isConnected(const CaptureDevice* device) const;

    RunLoop& runLoop() { return runLoop_; }
    Log& log() { return log_; }
    // Frames handed to sessions: one per running session per frame.
    std::uint64_t framesDelivered() const { return delivered_; }
    // Scene pictures rendered so far; frames reuse the picture until the scene
    // or the frame size changes.
    std::uint64_t imagesRendered() const { return imagesRendered_; }
    // The picture of the last frame the Scene or Photo camera made (null
    // before the first): what a host shows as the camera preview.
    std::shared_ptr<const ImageBuffer> lastImage() const { return lastImage_; }

private:
    friend class CaptureSession;
    void sessionStarted(CaptureSession& session);
    void sessionStopped(CaptureSession& session);
    void forgetRunning(CaptureSession& session);
    void sessionDestroyed(CaptureSession& session);
    // The session's next frame of the scene; none while its picture renders on the worker.
    std::optional<SampleBuffer> sceneFrame(const CaptureSession& session);
    void renderOnWorker(int width, int height, std::uint64_t frameIndex);
    void keepRendered(const Scene& scene, int width, int height, std::shared_ptr<const ImageBuffer> image);
    SampleBuffer photoFrame();
    // Whether the camera makes frames itself while a session runs.
    bool filmsOnItsOwn() const;
    // Queues `frame` on each output that has a delegate and a queue.
    void dispatch(const std::vector<std::shared_ptr<VideoDataOutput>>& outputs, const SampleBuffer& frame) const;
    void applyPhoto(std::optional<SampleBuffer> frame);
    // The cameras' automatics follow each frame (ISO, white balance).
    void noteFrame(const SampleBuffer& frame);

    struct RenderedImage {
        int width = 0, height = 0;
        std::shared_ptr<const ImageBuffer> image;
    };

    Kind kind_;
    RunLoop& runLoop_;
    CameraAccess& access_;
    Log& log_;
    std::vector<std::shared_ptr<CaptureDevice>> devices_;
    std::vector<CaptureSession*> running_;
    std::function<void(bool)> filmingObserver_;
    Scene scene_;
    std::uint64_t delivered_ = 0;
    bool sessionFails_ = false;
    bool inputFails_ = false;
    bool refusesInputs_ = false;
    bool disconnected_ = false;
    // Pictures of `imagesScene_`, one per frame size in use.
    Scene imagesScene_;
    std::vector<RenderedImage> images_;
    std::uint64_t imagesRendered_ = 0;
    std::shared_ptr<const ImageBuffer> lastImage_;
    std::optional<SampleBuffer> photoFrame_;
    PhotoAlbum album_;
    bool interrupted_ = false;
    // Interruptions begun so far, read on the outputs' queues: a frame queued
    // before the latest one began is dropped there.
    std::shared_ptr<std::atomic<std::uint64_t>> interruptions_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::function<void(const PhotoLoadStatus&)> hostPhotoObserver_;
    std::vector<std::function<void(const PhotoLoadStatus&)>> photoObservers_;
    // Renders sent to the scene worker and not back yet, by frame size.
    std::vector<RenderedImage> rendering_;
    struct Lifeline {};
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    // Last, so they are destroyed first, while the rest is whole: that may
    // wait for a decode or a render under way.
    PhotoLoader photos_;
    std::shared_ptr<SerialQueue> sceneWorker_;
};

}  // namespace quillow::platform
