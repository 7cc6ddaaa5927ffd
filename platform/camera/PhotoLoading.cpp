#include "platform/camera/PhotoLoading.h"

#include "platform/camera/PhotoFrame.h"

#include <utility>

namespace quillow::platform {

std::string PhotoLoadStatus::message() const {
    if (state != State::Failed) return {};
    if (path.empty()) return "Photo camera: no photo given";
    return "Photo camera: " + path.string() + ": " + error;
}

PhotoLoader::PhotoLoader(RunLoop& loop, Log& log, Apply apply)
    : loop_(loop), log_(log), apply_(std::move(apply)) {}

PhotoLoader::~PhotoLoader() {
    // First, while the run loop is surely alive: a decode under way posts its
    // result there when it ends.
    worker_.reset();
}

void PhotoLoader::load(const std::filesystem::path& path) {
    const std::uint64_t generation = ++generation_;
    if (path.empty()) {
        finish(generation, path, std::nullopt, "no photo given");
        return;
    }
    if (!worker_) {
        std::string error;
        auto frame = loadPhotoFrame(path, &error);
        finish(generation, path, std::move(frame), error);
        return;
    }
    setStatus({PhotoLoadStatus::State::Loading, path, {}});
    // The task touches the loader only through the lifeline's weak side,
    // checked on the run loop's thread, where the loader dies.
    worker_->async([this, path, generation, lifeline = std::weak_ptr<Lifeline>(lifeline_), loop = &loop_] {
        std::string error;
        auto frame = loadPhotoFrame(path, &error);
        loop->post([this, path, generation, lifeline, frame = std::move(frame), error = std::move(error)] {
            if (lifeline.lock()) finish(generation, path, frame, error);
        });
    });
}

void PhotoLoader::finish(std::uint64_t generation, const std::filesystem::path& path,
                         std::optional<SampleBuffer> frame, const std::string& error) {
    if (generation != generation_) return;  // a newer load superseded this one
    const bool ready = frame.has_value();
    PhotoLoadStatus next{ready ? PhotoLoadStatus::State::Ready : PhotoLoadStatus::State::Failed, path,
                         ready ? std::string() : error};
    if (!ready) log_.write(next.message());
    apply_(std::move(frame));
    setStatus(std::move(next));
}

void PhotoLoader::setStatus(PhotoLoadStatus status) {
    status_ = std::move(status);
    if (observer_) observer_(status_);
}

}  // namespace quillow::platform
