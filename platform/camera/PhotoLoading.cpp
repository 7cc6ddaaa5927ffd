#include "platform/camera/PhotoLoading.h"

#include "platform/camera/PhotoFrame.h"

#include <utility>

namespace quillow::platform {

std::string PhotoLoadStatus::message() const {
    if (state != State::Failed) return {};
    if (path.empty()) return "Photo camera: no photo given";
    return "Photo camera: " + path.string() + ": " + error;
}

PhotoLoader::PhotoLoader(RunLoop& loop, Log& log, Apply apply) : loop_(loop), log_(log), apply_(std::move(apply)) {}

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
        auto photo = loadPhoto(path, &error);
        finish(generation, path, std::move(photo), error);
        return;
    }
    setStatus({PhotoLoadStatus::State::Loading, path, {}});
    // The task touches the loader only through the lifeline's weak side,
    // checked on the run loop's thread, where the loader dies.
    worker_->async([this, path, generation, lifeline = std::weak_ptr<Lifeline>(lifeline_), loop = &loop_] {
        std::string error;
        auto photo = loadPhoto(path, &error);
        loop->post([this, path, generation, lifeline, photo = std::move(photo), error = std::move(error)] {
            if (lifeline.lock()) finish(generation, path, photo, error);
        });
    });
}

void PhotoLoader::finish(std::uint64_t generation, const std::filesystem::path& path, std::optional<LoadedPhoto> photo,
                         std::string error) {
    if (generation != generation_) return;  // a newer load superseded this one
    const std::string name = path.filename().string();
    PhotoExposure exposure;
    if (photo) {
        for (const auto& note : photo->notes) log_.write("Photo exposure: " + name + ": " + note);
        exposure = photoExposure(photo->frame.attachments.value_or(Attachments{}));
    }
    const bool ready = photo.has_value();
    PhotoLoadStatus next{ready ? PhotoLoadStatus::State::Ready : PhotoLoadStatus::State::Failed, path,
                         ready ? std::string() : error};
    std::optional<SampleBuffer> frame;
    if (ready) {
        next.exposureSource = exposure.source;
        next.exposureUnavailable = exposure.unavailable;
        next.orientation = photo->orientation;
        if (photo->frame.attachments && photo->frame.attachments->exif) next.exif = *photo->frame.attachments->exif;
        frame = std::move(photo->frame);
        switch (exposure.source) {
            case ExposureSource::BrightnessValue: break;
            case ExposureSource::Apex:
                // The frame carries the worked-out value, as a camera would write it.
                if (!frame->attachments) frame->attachments = Attachments{};
                if (!frame->attachments->exif) frame->attachments->exif = ExifDictionary{};
                frame->attachments->exif->set(ExifKey::BrightnessValue, exposure.brightnessValue);
                break;
            case ExposureSource::None:
                // The photo was read: it is shown, with why it gives no reading.
                frame->exposureUnavailable = exposure.unavailable.value_or(ExposureUnavailable{});
                break;
        }
        if (exposure.source == ExposureSource::None) {
            const std::string why = describe(*frame->exposureUnavailable);
            log_.write("Photo exposure: " + name + ": " +
                       (why == "no exposure data" ? "from no exposure data, no reading" : "no reading: " + why));
        } else {
            log_.write("Photo exposure: " + name + ": from " + describe(exposure.source) + " (Bv " +
                       std::to_string(exposure.brightnessValue) + ")");
        }
    } else {
        log_.write(next.message());
    }
    apply_(std::move(frame));
    setStatus(std::move(next));
}

void PhotoLoader::setStatus(PhotoLoadStatus status) {
    status_ = std::move(status);
    if (observer_) observer_(status_);
}

}  // namespace quillow::platform
