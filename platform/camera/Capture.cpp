/*
 * Simulates a device's cameras: sessions on a run loop film a rendered scene or a loaded photo, or
 * pass on frames given from outside, and hand them to delegates on the outputs' queues. A started
 * session registers itself with the system and arms a timer; a tick asks the system for a frame,
 * lets the back cameras' ISO and white balance follow it, then dispatches it. An input or a photo
 * may arrive after the start, so several paths try to start the clock and its guards decide.
 * Disconnection and interruption stop the clocks but leave the sessions marked as running. State
 * belongs to the run loop's thread; worker renders come back to it by a post.
 */
#include "platform/camera/Capture.h"

#include "platform/camera/SceneFrames.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillow::platform {

namespace {

// Frames of one run share a seed, so a run can be repeated exactly.
constexpr std::uint64_t kFrameSeed = 1;

// Gives a frame that reuses a cached picture its own exposure. noteFrame reads ISOSpeedRatings
// back out of this dictionary, so without that key the device's ISO() would stop following such
// frames.
Attachments exposureAttachments(const Exposure& exposure) {
    ExifDictionary exif;
    exif.set(ExifKey::BrightnessValue, exposure.metadata.brightnessValue);
    exif.set(ExifKey::ExposureTime, exposure.metadata.exposureTime);
    exif.set(ExifKey::FNumber, exposure.metadata.fNumber);
    exif.set(ExifKey::ISOSpeedRatings, exposure.metadata.iso);
    return Attachments{exif};
}

}  // namespace

// ---------------------------------------------------------------- CaptureDevice

CaptureDevice::CaptureDevice(std::string uniqueId, std::string name, DevicePosition position)
    : uniqueId_(std::move(uniqueId)), name_(std::move(name)), position_(position) {}

// The lock is a plain flag, not a count: locking twice succeeds twice, and one unlock ends both.
// Setters called without it return without changing anything and report no error.
bool CaptureDevice::lockForConfiguration() {
    if (lockFails_) {
        return false;
    }
    locked_ = true;
    return true;
}

void CaptureDevice::unlockForConfiguration() { locked_ = false; }

void CaptureDevice::setVideoZoomFactor(double factor) {
    if (!locked_ || !std::isfinite(factor)) {
        return;
    }
    zoom_ = std::max(1.0, factor);  // A camera cannot zoom out past its widest view.
}

void CaptureDevice::setFocusPointOfInterest(double x, double y) {
    // The finite test has to come before the clamping, because std::clamp does not turn a NaN into
    // a value within 0 to 1.
    if (!locked_ || !focusPointSupported_ || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    focusX_ = std::clamp(x, 0.0, 1.0);
    focusY_ = std::clamp(y, 0.0, 1.0);
}

void CaptureDevice::setFocusMode(FocusMode mode) {
    if (locked_) {
        focusMode_ = mode;
    }
}

bool CaptureDevice::isWhiteBalanceModeSupported(WhiteBalanceMode mode) const {
    // Locked and continuous balance each hang on their own switch; plain AutoWhiteBalance passes
    // whatever the switches say.
    if (mode == WhiteBalanceMode::Locked) return lockedWhiteBalance_;
    return mode != WhiteBalanceMode::ContinuousAutoWhiteBalance || continuousWhiteBalance_;
}

void CaptureDevice::setWhiteBalanceModeLockedWithDeviceWhiteBalanceGains(WhiteBalanceGains gains,
                                                                         const std::function<void(bool)>& completion) {
    // Both bounds are allowed. With the default maximum of 4, gains of 1.5, 1.0 and 2.0 pass,
    // while a single 0.9 or 4.1 rejects the whole set, so a partly applied balance cannot arise.
    const auto inRange = [this](float g) { return std::isfinite(g) && g >= 1.0f && g <= maxGain_; };
    const bool applies =
        locked_ && lockedWhiteBalance_ && inRange(gains.redGain) && inRange(gains.greenGain) && inRange(gains.blueGain);
    if (applies) {
        gains_ = gains;
        // Leaving the automatic mode is what keeps these gains: noteFrameExposure skips its own
        // gains while the mode is Locked.
        whiteBalance_ = WhiteBalanceMode::Locked;
    }
    // Runs before this method returns, also on refusal, so a caller waiting for the completion is
    // not left hanging.
    if (completion) completion(applies);
}

void CaptureDevice::noteFrameExposure(std::optional<double> iso, std::optional<std::array<double, 3>> light) {
    // A missing, non-finite or non-positive reading keeps the previous ISO, and the negative start
    // value goes on meaning that no frame has come yet. Others are pulled into the range: with the
    // default 25 to 3000, a frame at 12 gives 25 and one at 5000 gives 3000.
    if (iso && std::isfinite(*iso) && *iso > 0) iso_ = static_cast<float>(std::clamp<double>(*iso, minIso_, maxIso_));
    if (light && whiteBalance_ != WhiteBalanceMode::Locked) {
        WhiteBalanceGains gains = whiteBalanceModel_.gainsForLight((*light)[0], (*light)[1], (*light)[2]);
        // The automatic white balance stays within what the device takes.
        gains.redGain = std::min(gains.redGain, maxGain_);
        gains.greenGain = std::min(gains.greenGain, maxGain_);
        gains.blueGain = std::min(gains.blueGain, maxGain_);
        gains_ = gains;
    }
}

void CaptureDevice::setWhiteBalanceMode(WhiteBalanceMode mode) {
    // Only the mode changes here. Choosing Locked freezes the gains in use, and going back to an
    // automatic mode keeps them until the next frame that brings a light.
    if (locked_ && isWhiteBalanceModeSupported(mode)) {
        whiteBalance_ = mode;
    }
}

// ---------------------------------------------------------------- outputs and preview

void VideoDataOutput::setSampleBufferDelegate(SampleBufferDelegate* delegate, std::shared_ptr<SerialQueue> queue) {
    // The delegate is a plain pointer, so its owner must keep it alive while frames may still be
    // queued. Replacing it does not redirect those: dispatch copies the pointer into the task.
    delegate_ = delegate;
    queue_ = std::move(queue);
}

PreviewLayer::PreviewLayer(CaptureSession& session) : session_(session) {}

// The layer keeps a reference to the session, which must outlive it. A session counts as connected
// once it has an input, running or not.
bool PreviewLayer::hasConnection() const { return !session_.inputs().empty(); }

// ---------------------------------------------------------------- CaptureSession

CaptureSession::CaptureSession(CaptureSystem& system) : system_(system) {}

// The system's list of running sessions holds plain pointers, so this one must be off it before
// the memory goes. The system in turn must outlive its sessions, since it is called here.
CaptureSession::~CaptureSession() {
    stopRunning();
    system_.sessionDestroyed(*this);
}

// Configuration changes apply at once; the bracket only marks them as a group.
void CaptureSession::beginConfiguration() {}
void CaptureSession::commitConfiguration() {}

bool CaptureSession::canAddInput(const CaptureDeviceInput& input) const {
    if (system_.sessionRefusesInputs() || !input.device()) {
        return false;
    }
    // Compares the devices, not the input objects, so a second input wrapping the same camera is
    // refused too.
    return std::none_of(inputs_.begin(), inputs_.end(),
                        [&](const auto& existing) { return existing->device() == input.device(); });
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input) {
    if (!input || !canAddInput(*input)) {
        return;
    }
    inputs_.push_back(std::move(input));
    if (running_) {
        startFrameClock();  // A running session starts filming once it has a camera.
    }
}

bool CaptureSession::canAddOutput(const VideoDataOutput& output) const {
    // Identity is the output's address. A duplicate would receive each of the session's frames
    // twice.
    return std::none_of(outputs_.begin(), outputs_.end(),
                        [&](const auto& existing) { return existing.get() == &output; });
}

void CaptureSession::addOutput(std::shared_ptr<VideoDataOutput> output) {
    if (output && canAddOutput(*output)) {
        outputs_.push_back(std::move(output));
    }
}

void CaptureSession::startRunning() {
    // A second start must not restart the clock, which would shift the due times of the frames to
    // come.
    if (running_) {
        return;
    }
    running_ = true;
    system_.sessionStarted(*this);
    startFrameClock();
}

void CaptureSession::stopRunning() {
    if (!running_) {
        return;
    }
    running_ = false;
    stopFrameClock();
    system_.sessionStopped(*this);
}

bool CaptureSession::isInterrupted() const { return running_ && system_.isInterrupted(); }

int CaptureSession::frameWidth() const {
    // Both sizes are 4:3, so switching the preset changes the resolution but not the shape of the
    // picture.
    return preset_ == SessionPreset::Preset640x480 ? 640 : CaptureSystem::kPhotoWidth;
}

int CaptureSession::frameHeight() const {
    return preset_ == SessionPreset::Preset640x480 ? 480 : CaptureSystem::kPhotoHeight;
}

void CaptureSession::startFrameClock() {
    // Callers need not know whether the clock already ticks: an armed timer makes this a no-op. It
    // does not test running_, so it may be called only for a running session.
    if (frameTimer_ || !system_.filmsOnItsOwn() || inputs_.empty() || system_.isDisconnected() ||
        system_.isInterrupted()) {
        return;
    }
    clockStart_ = system_.runLoop().now();
    // Slot 1 puts the first frame 1/30 s after the start rather than at the start itself.
    nextFrameSlot_ = 1;
    armFrameTimer();
}

void CaptureSession::stopFrameClock() {
    if (frameTimer_) {
        frameTimer_->invalidate();
        // The reset matters as much as the invalidation: startFrameClock takes a non-null timer
        // for a ticking clock and would refuse to start again.
        frameTimer_.reset();
    }
}

// One-shot timers aimed at absolute deadlines rather than a repeating timer:
// summing 1/30 s steps drifts late, and a run of N seconds would then come
// up a frame short.
void CaptureSession::armFrameTimer() {
    RunLoop& loop = system_.runLoop();
    const Seconds now = loop.now();
    auto dueAt = [this](std::uint64_t slot) {
        return clockStart_ + static_cast<double>(slot) / CaptureSystem::kFrameRate;
    };
    // For example, with the start at 10.0 s, slot 3 next and the time now 10.25 s, slot 3 was due
    // at 10.1 s. floor(0.25 * 30) + 1 gives slot 8, due at about 10.267 s, so slots 3 to 7 are
    // dropped.
    if (dueAt(nextFrameSlot_) < now) {
        // A real clock fell behind: drop the missed frames, as a camera does.
        nextFrameSlot_ = static_cast<std::uint64_t>(std::floor((now - clockStart_) * CaptureSystem::kFrameRate)) + 1;
        // Rounding in the division may still land on a slot just before now; stepping on keeps the
        // delay below from being negative.
        while (dueAt(nextFrameSlot_) < now) {
            ++nextFrameSlot_;
        }
    }
    frameTimer_ = loop.schedule(dueAt(nextFrameSlot_) - now, false, [this] { frameTick(); });
    ++nextFrameSlot_;
}

void CaptureSession::frameTick() {
    // Conditions may have changed since the timer was armed. Stopping clears the timer, so a later
    // start is not mistaken for a repeat.
    if (system_.isDisconnected() || inputs_.empty() || !system_.filmsOnItsOwn()) {
        stopFrameClock();
        return;
    }
    // Arms the next tick before making the frame: the clock must go on when no picture is ready
    // yet, and after the dispatch this session may no longer exist.
    armFrameTimer();
    std::optional<SampleBuffer> made = system_.filmsPhoto() ? system_.photoFrame() : system_.sceneFrame(*this);
    if (!made) return;  // the scene's picture is still being rendered
    SampleBuffer frame = std::move(*made);
    // Counted after sceneFrame has read it, so the first frame has index 0. Ticks without a
    // picture do not use up an index.
    ++framesDelivered_;
    ++system_.delivered_;
    system_.noteFrame(frame);
    // A delegate on an inline queue may destroy this session: work on a copy
    // and touch nothing of `this` from here on.
    const auto outputs = outputs_;
    system_.dispatch(outputs, frame);
}

// ---------------------------------------------------------------- CaptureSystem

CaptureSystem::CaptureSystem(Kind kind, RunLoop& runLoop, CameraAccess& access, Log& log)
    : kind_(kind),
      runLoop_(runLoop),
      access_(access),
      log_(log),
      photos_(runLoop, log, [this](std::optional<SampleBuffer> frame) { applyPhoto(std::move(frame)); }) {
    // The host's observer runs first, then the added ones in the order they were added.
    photos_.setObserver([this](const PhotoLoadStatus& status) {
        if (hostPhotoObserver_) hostPhotoObserver_(status);
        // A copy: an observer may add another.
        const auto observers = photoObservers_;
        for (const auto& observer : observers) observer(status);
    });
    switch (kind) {
        case Kind::Scene:
            devices_.push_back(std::make_shared<CaptureDevice>("simulated.camera.back.wide", "Simulated Camera",
                                                               DevicePosition::Back));
            devices_.push_back(std::make_shared<CaptureDevice>("simulated.camera.front", "Simulated Front Camera",
                                                               DevicePosition::Front));
            break;
        case Kind::Manual:
            devices_.push_back(
                std::make_shared<CaptureDevice>("manual.camera.back.wide", "Manual Camera", DevicePosition::Back));
            break;
        // filmsOnItsOwn is false for this kind, so its sessions arm no clock and see only what
        // deliverFrame passes in.
        case Kind::FrontOnly:
            devices_.push_back(std::make_shared<CaptureDevice>("simulated.camera.front", "Simulated Front Camera",
                                                               DevicePosition::Front));
            break;
        case Kind::None: break;
        case Kind::Photo:
            devices_.push_back(
                std::make_shared<CaptureDevice>("photo.camera.back.wide", "Photo Camera", DevicePosition::Back));
            break;
    }
}

CaptureSystem::CaptureSystem(Kind kind, RunLoop& runLoop, CameraAccess& access, Log& log,
                             const std::filesystem::path& photo)
    : CaptureSystem(kind, runLoop, access, log) {
    // Runs after the delegated constructor, when all members are set up. The result is dropped
    // here; photoStatus() still tells how the load went.
    setPhoto(photo);
}

bool CaptureSystem::setScene(const Scene& scene) {
    if (sceneProblem(scene)) {
        return false;
    }
    // The cached pictures are not cleared here. sceneFrame compares the scene they belong to with
    // this one and drops them when the next frame is made.
    scene_ = scene;
    return true;
}

bool CaptureSystem::setPhoto(const std::filesystem::path& path) {
    album_ = path.empty() ? PhotoAlbum() : PhotoAlbum(path);
    for (const auto& [file, reason] : album_.leftOut()) {
        log_.write("Photo camera: " + file.string() + ": " + reason + ", left out");
    }
    if (album_.isFolder() && album_.empty()) {
        log_.write("Photo camera: " + path.string() + ": the folder has no JPEG or HEIC photos");
    }
    // A folder without usable photos has no current one, so the loader gets an empty path instead.
    photos_.load(album_.isFolder() && album_.empty() ? std::filesystem::path{} : album_.current());
    return photos_.status().state == PhotoLoadStatus::State::Ready;
}

bool CaptureSystem::nextPhoto() {
    if (album_.size() < 2) return false;
    photos_.load(album_.next());
    // True says that a load was requested, not that it succeeded; photoStatus() has the outcome.
    return true;
}

void CaptureSystem::applyPhoto(std::optional<SampleBuffer> frame) {
    photoFrame_ = std::move(frame);
    for (CaptureSession* session : running_) {
        // A Scene camera that loses its photo falls back to its scene and keeps its clock.
        // Starting a clock that already ticks changes nothing, so swapping one photo for another
        // does not disturb the timing.
        if (photoFrame_ || kind_ == Kind::Scene) {
            session->startFrameClock();
        } else {
            session->stopFrameClock();  // nothing left to film
        }
    }
}

bool CaptureSystem::filmsOnItsOwn() const {
    return kind_ == Kind::Scene || (kind_ == Kind::Photo && photoFrame_.has_value());
}

bool CaptureSystem::filmsPhoto() const {
    return (kind_ == Kind::Photo || kind_ == Kind::Scene) && photoFrame_.has_value();
}

void CaptureSystem::clearPhoto() {
    album_ = PhotoAlbum();
    // Dropping the current frame would not be enough: a load still under way would end in
    // applyPhoto and bring a photo back.
    photos_.cancel();
    applyPhoto(std::nullopt);
}

std::shared_ptr<CaptureDevice> CaptureSystem::defaultBackWideAngleCamera() const {
    const auto found = std::find_if(devices_.begin(), devices_.end(),
                                    [](const auto& device) { return device->position() == DevicePosition::Back; });
    // Null for the kinds without a back camera, and for any kind after disconnectAll has emptied
    // the list.
    return found == devices_.end() ? nullptr : *found;
}

std::shared_ptr<CaptureSession> CaptureSystem::makeSession() {
    if (sessionFails_) {
        return nullptr;
    }
    return std::make_shared<CaptureSession>(*this);
}

std::shared_ptr<CaptureDeviceInput> CaptureSystem::makeInput(const std::shared_ptr<CaptureDevice>& device,
                                                             std::string* error) {
    auto fail = [error](std::string message) -> std::shared_ptr<CaptureDeviceInput> {
        // The caller may pass null when it does not want the reason. On success the string is left
        // as it was.
        if (error) {
            *error = std::move(message);
        }
        return nullptr;
    };
    // Must come first, since the later messages read the device's ID.
    if (!device) {
        return fail("No capture device");
    }
    // The app can keep a device alive through its shared pointer after disconnectAll; such a
    // device is refused here.
    if (!isConnected(device.get())) {
        return fail("Capture device " + device->uniqueID() + " is not connected");
    }
    if (inputFails_) {
        return fail("Cannot open capture device " + device->uniqueID());
    }
    return std::make_shared<CaptureDeviceInput>(device);
}

bool CaptureSystem::isConnected(const CaptureDevice* device) const {
    return std::any_of(devices_.begin(), devices_.end(), [device](const auto& own) { return own.get() == device; });
}

void CaptureSystem::deliverFrame(const SampleBuffer& frame) {
    if (disconnected_ || interrupted_) {
        return;
    }
    // Once per frame, however many sessions run, while the counters below grow per session: one
    // frame for two running sessions adds 2 to delivered_.
    noteFrame(frame);
    // Gather first: a delegate on an inline queue may stop or destroy sessions.
    std::vector<std::shared_ptr<VideoDataOutput>> outputs;
    for (CaptureSession* session : running_) {
        ++session->framesDelivered_;
        ++delivered_;
        outputs.insert(outputs.end(), session->outputs_.begin(), session->outputs_.end());
    }
    dispatch(outputs, frame);
}

void CaptureSystem::noteFrame(const SampleBuffer& frame) {
    std::optional<double> iso;
    if (frame.attachments && frame.attachments->exif) iso = frame.attachments->exif->number(ExifKey::ISOSpeedRatings);
    std::optional<std::array<double, 3>> light;
    // Photo and manual frames say nothing about the light, so the gains keep their last values
    // while those are filmed.
    if (kind_ == Kind::Scene && !photoFrame_) {
        // The paper under the light, back to linear values.
        const auto linear = [](double v) { return std::pow(std::clamp(v, 0.0, 255.0) / 255.0, 2.2); };
        const auto& paper = scene_.light.paper;
        // A channel at 255 becomes 1.0 and one at 128 about 0.22. The white balance model gets
        // these linear values to work out its gains.
        light = std::array<double, 3>{linear(paper.r), linear(paper.g), linear(paper.b)};
    }
    for (const auto& device : devices_) {
        // Front cameras do not follow the frames; their ISO and gains stay as they were.
        if (device->position() == DevicePosition::Back) device->noteFrameExposure(iso, light);
    }
}

void CaptureSystem::disconnectAll() {
    // Nothing in this class clears the flag again. startFrameClock tests it, so the end of an
    // interruption or a new photo cannot restart the clocks.
    disconnected_ = true;
    devices_.clear();
    // Sessions keep "running" as far as the app can tell; their frames stop.
    for (CaptureSession* session : running_) {
        session->stopFrameClock();
    }
}

void CaptureSystem::beginInterruption() {
    if (interrupted_) {
        return;
    }
    interrupted_ = true;
    // Only beginnings are counted. A frame queued at count 3 is dropped once the count is 4, even
    // if that interruption has ended before the queue gets to it.
    ++*interruptions_;
    for (CaptureSession* session : running_) {
        session->stopFrameClock();
    }
}

void CaptureSystem::endInterruption() {
    if (!interrupted_) {
        return;
    }
    interrupted_ = false;
    for (CaptureSession* session : running_) {
        // Starts a fresh clock from now, so the time spent interrupted is not made up with a burst
        // of frames.
        session->startFrameClock();
    }
}

void CaptureSystem::sessionStarted(CaptureSession& session) {
    // Keeps a session on the list once; a duplicate would be served twice by deliverFrame. The
    // observer hears only of the step from none to one.
    if (std::find(running_.begin(), running_.end(), &session) == running_.end()) {
        running_.push_back(&session);
        if (running_.size() == 1 && filmingObserver_) filmingObserver_(true);
    }
}

void CaptureSystem::sessionStopped(CaptureSession& session) { forgetRunning(session); }

void CaptureSystem::sessionDestroyed(CaptureSession& session) { forgetRunning(session); }

void CaptureSystem::forgetRunning(CaptureSession& session) {
    // Stopping and then destroying a session comes through here twice. The second time nothing is
    // erased, so the observer is not told again.
    if (std::erase(running_, &session) > 0 && running_.empty() && filmingObserver_) filmingObserver_(false);
}

// Rendering a full picture per frame is too slow for long runs, so each frame
// size keeps the picture of its first frame; the metadata still follows every
// frame's own exposure.
std::optional<SampleBuffer> CaptureSystem::sceneFrame(const CaptureSession& session) {
    const int width = session.frameWidth();
    const int height = session.frameHeight();
    const std::uint64_t frameIndex = session.framesDelivered_;

    // A change of scene makes the pictures of every size stale, so the whole cache goes, not just
    // the size asked for.
    if (imagesScene_ != scene_) {
        images_.clear();
        imagesScene_ = scene_;
    }
    const auto cached = std::find_if(images_.begin(), images_.end(), [&](const RenderedImage& rendered) {
        return rendered.width == width && rendered.height == height;
    });

    SampleBuffer frame;
    // With a worker, the missing picture is requested and this tick yields no frame. Later ticks
    // come back here until keepRendered has stored it.
    if (cached == images_.end() && sceneWorker_) {
        renderOnWorker(width, height, frameIndex);
        return std::nullopt;
    }
    if (cached == images_.end()) {
        frame = makeSampleBuffer(scene_, SampleRequest{width, height, frameIndex, kFrameSeed});
        images_.push_back({width, height, frame.imageBuffer});
        ++imagesRendered_;
    } else {
        // The exposure is worked out afresh from the frame index, so ISO and exposure time can
        // vary while the picture stays the same. With a worker, the first delivered frame takes
        // this path too.
        frame.attachments = exposureAttachments(sceneExposure(scene_, frameIndex, kFrameSeed));
        frame.imageBuffer = cached->image;
    }
    frame.presentationTime = runLoop_.now();
    lastImage_ = frame.imageBuffer;
    return frame;
}

void CaptureSystem::renderOnWorker(int width, int height, std::uint64_t frameIndex) {
    const auto sameSize = [&](const RenderedImage& render) { return render.width == width && render.height == height; };
    // The mark is by size, not by scene. If the scene changes during a render, the new picture of
    // that size is requested only after the old one has come back.
    if (std::any_of(rendering_.begin(), rendering_.end(), sameSize)) return;
    rendering_.push_back({width, height, nullptr});
    // The task touches the system only through the lifeline's weak side,
    // checked on the run loop's thread, where the system dies.
    sceneWorker_->async([this, scene = scene_, width, height, frameIndex, loop = &runLoop_,
                         lifeline = std::weak_ptr<Lifeline>(lifeline_)] {
        // Works on the captured copy of the scene, because the run loop's thread may replace
        // scene_ during the render.
        auto image = makeSampleBuffer(scene, SampleRequest{width, height, frameIndex, kFrameSeed}).imageBuffer;
        // The result goes through the run loop so that the cache is touched on its thread alone.
        // The loop is captured as its own pointer, so posting needs nothing from a system that may
        // be gone.
        loop->post([this, scene, width, height, lifeline, image = std::move(image)] {
            if (lifeline.lock()) keepRendered(scene, width, height, image);
        });
    });
}

void CaptureSystem::keepRendered(const Scene& scene, int width, int height, std::shared_ptr<const ImageBuffer> image) {
    // The mark must go even when the picture turns out to be stale; otherwise renderOnWorker would
    // refuse this size from then on.
    std::erase_if(rendering_,
                  [&](const RenderedImage& render) { return render.width == width && render.height == height; });
    // The scene changed meanwhile: the next frame asks for its own picture.
    if (scene != scene_) return;
    // Can differ even though the render matches the current scene. If the scene goes from A to B,
    // a frame is asked for, and the scene returns to A, the cache is still labelled B when A's
    // render arrives.
    if (imagesScene_ != scene_) {
        images_.clear();
        imagesScene_ = scene_;
    }
    images_.push_back({width, height, std::move(image)});
    ++imagesRendered_;
}

// Every frame is the same photo; only the time moves on.
SampleBuffer CaptureSystem::photoFrame() {
    // A copy, so the stored photo keeps its own time. Picture size and exposure are the photo's,
    // whatever preset the session has.
    SampleBuffer frame = *photoFrame_;
    frame.presentationTime = runLoop_.now();
    lastImage_ = frame.imageBuffer;
    return frame;
}

void CaptureSystem::dispatch(const std::vector<std::shared_ptr<VideoDataOutput>>& outputs,
                             const SampleBuffer& frame) const {
    // Read once before anything is queued, so that an interruption begun by a delegate on an
    // inline queue also stops the frame for the outputs after it.
    const std::uint64_t interruptionsBefore = interruptions_->load();
    for (const auto& output : outputs) {
        SampleBufferDelegate* delegate = output->delegate();
        const auto queue = output->queue();
        // An output lacking either one is passed over, though the frame has already been counted
        // as delivered.
        if (delegate && queue) {
            // A busy queue may hand the frame over after an interruption
            // began; by then it must not overwrite what the app shows for it.
            queue->async([delegate, frame, interruptions = interruptions_, interruptionsBefore] {
                if (interruptions->load() == interruptionsBefore) {
                    delegate->captureOutput(frame);
                }
            });
        }
    }
}

}  // namespace quillow::platform
