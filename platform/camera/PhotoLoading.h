#pragma once

#include "platform/camera/PhotoExposure.h"
#include "platform/camera/PhotoFrame.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillow::platform {

// Where the photo camera's photo stands.
struct PhotoLoadStatus {
    enum class State {
        None,     // no photo asked for yet
        Loading,  // being decoded on the worker
        Ready,    // decoded: the camera films it
        Failed,   // unreadable: the camera films nothing
                  // (a photo read whose exposure is missing or cannot be
                  // right is Ready: it is filmed, and gives no reading)
    };
    State state = State::None;
    std::filesystem::path path;  // the photo asked for last
    std::string error;           // why it failed ("cannot open: …"); empty unless Failed
    // Once Ready: where the exposure came from (with no source, why: a photo
    // that was read but gives no reading), how to turn the picture for
    // viewing (EXIF orientation 1–8), and the exposure values the photo
    // itself holds (none worked out).
    ExposureSource exposureSource = ExposureSource::None;
    std::optional<ExposureUnavailable> exposureUnavailable{};
    int orientation = 1;
    ExifDictionary exif{};

    // The line a failure is logged as: "Photo camera: PATH: reason", or
    // "Photo camera: no photo given"; empty unless Failed.
    std::string message() const;
};

// Decodes the photo camera's photos, in place or on a worker queue, and hands
// each result to the run loop's thread. A large or broken photo can take
// seconds to refuse; with a worker the app does not wait for it.
class PhotoLoader {
public:
    // What to do with a finished load, on the run loop's thread: the photo's
    // frame, or nullopt when it could not be read (already logged).
    using Apply = std::function<void(std::optional<SampleBuffer>)>;

    PhotoLoader(RunLoop& loop, Log& log, Apply apply);
    // Releases the worker; when this held the last reference to a threaded
    // queue, that waits for a decode under way. Results still on their way
    // are dropped.
    ~PhotoLoader();
    PhotoLoader(const PhotoLoader&) = delete;
    PhotoLoader& operator=(const PhotoLoader&) = delete;

    // The queue photos are decoded on; null (the default) decodes in place.
    // The run loop must outlive the worker's tasks: give a queue used for
    // photos only, so that this loader holds its last reference.
    void setWorker(std::shared_ptr<SerialQueue> worker) { worker_ = std::move(worker); }

    // Loads `path`. Without a worker it is decoded before this returns (and
    // applied and logged by then); with one, the status is Loading until the
    // result reaches the run loop. A newer load supersedes an older one still
    // under way. Call on the run loop's thread.
    void load(const std::filesystem::path& path);

    // Forgets the photo: a load under way is dropped, the status is None.
    void cancel() {
        ++generation_;
        setStatus({});
    }

    const PhotoLoadStatus& status() const { return status_; }
    // Runs on the run loop's thread after every change of status.
    void setObserver(std::function<void(const PhotoLoadStatus&)> observer) { observer_ = std::move(observer); }

private:
    struct Lifeline {};

    void finish(std::uint64_t generation, const std::filesystem::path& path, std::optional<LoadedPhoto> photo,
                std::string error);
    void setStatus(PhotoLoadStatus status);

    RunLoop& loop_;
    Log& log_;
    Apply apply_;
    std::function<void(const PhotoLoadStatus&)> observer_;
    PhotoLoadStatus status_;
    std::uint64_t generation_ = 0;
    // Results posted to the run loop check this is still alive.
    std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
    std::shared_ptr<SerialQueue> worker_;
};

}  // namespace quillow::platform
