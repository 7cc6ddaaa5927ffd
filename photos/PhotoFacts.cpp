#include "photos/PhotoFacts.h"

#include "photos/ContentHash.h"
#include "platform/camera/PhotoFile.h"
#include "platform/camera/PhotoFrame.h"

#include <chrono>
#include <cmath>
#include <system_error>
#include <utility>

namespace quillow::photos {

namespace {

std::optional<platform::TimePoint> modificationTime(const std::filesystem::path& path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::file_clock::to_sys(written));
}

bool startsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

}  // namespace

NoReading classifyReadProblem(const std::string& problem) {
    if (startsWith(problem, "the photo is too large") || startsWith(problem, "the photo file is too large") ||
        startsWith(problem, "decoding the photo would need") ||
        startsWith(problem, "decoding the photo needs more than")) {
        return NoReading::TooLarge;
    }
    if (problem == platform::kNotAPhotoReason || problem.find(", not a photo") != std::string::npos) {
        return NoReading::NotAPhoto;
    }
    return NoReading::Unreadable;
}

std::optional<platform::imaging::Rgba8> centreColourOf(const platform::RgbPicture& picture, int photoWidth,
                                                       int photoHeight) {
    if (picture.width <= 0 || picture.height <= 0 || photoWidth <= 0) return std::nullopt;
    platform::RgbPicture frame;
    platform::choosePictureSize(photoWidth, photoHeight, frame);
    const int side = static_cast<int>(std::lround(500.0 * picture.width / frame.width));
    const auto buffer = platform::toImageBuffer(picture);
    return platform::imaging::areaAverage(
        *buffer, platform::imaging::centreSquare(picture.width, picture.height, std::max(side, 1)));
}

PhotoFacts readPhotoFacts(const std::filesystem::path& path, const PhotoReadLimits& limits,
                          const platform::TimeTakenContext& time) {
    PhotoFacts facts;
    const auto refuse = [&facts](std::string problem) {
        facts.refused = classifyReadProblem(problem);
        facts.problem = std::move(problem);
        return facts;
    };
    std::string error;
    const auto file = platform::PhotoFile::open(path, &error);
    if (!file) return refuse(std::move(error));
    facts.fileBytes = file->size();
    if (facts.fileBytes > limits.maxFileBytes) {
        return refuse("the photo file is too large (" + std::to_string(facts.fileBytes >> 20) + " MB, more than " +
                      std::to_string(limits.maxFileBytes >> 20) + " MB)");
    }
    auto glance = platform::glancePhoto(*file, &error, limits.decoder);
    if (!glance) return refuse(std::move(error));
    // Hashed from the file that was read, so the hash names these bytes.
    if (auto hash = sha256OfFile(file->stream())) {
        facts.contentHash = std::move(*hash);
    } else {
        return refuse("cannot read the photo file to its end");
    }

    platform::TimeTakenContext context = time;
    context.fileModified = modificationTime(path);
    facts.timeTaken = platform::photoTimeTaken(glance->exif, context);
    facts.attachments = glance->exif.attachments;
    facts.exposure = platform::photoExposure(facts.attachments);
    facts.width = glance->width;
    facts.height = glance->height;
    facts.centreColour = centreColourOf(glance->picture, glance->width, glance->height);
    facts.colourSource = glance->source;
    if (facts.exposure.source == platform::ExposureSource::None) {
        const auto& why = facts.exposure.unavailable.value_or(platform::ExposureUnavailable{});
        facts.refused = why.impossible.empty() ? NoReading::NoExposureData : NoReading::RefusedValues;
        facts.problem = platform::describe(why);
    }
    return facts;
}

}  // namespace quillow::photos
