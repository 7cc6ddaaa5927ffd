// A photo file of any bytes: read as the photo camera reads it (JPEG or HEIC
// by its first bytes, EXIF through libexif), then its exposure worked out;
// and read as an import reads it (a glance at its preview or a reduced
// decode, the time taken from DateTimeOriginal, OffsetTimeOriginal and
// SubSecTimeOriginal). A bad file must give a reason, never a crash, a leak
// or a hang.

#include "photos/PhotoFacts.h"
#include "platform/camera/PhotoExposure.h"
#include "platform/camera/PhotoFrame.h"
#include "platform/camera/PhotoTimeTaken.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path scratchFile() {
    return std::filesystem::temp_directory_path() / ("quillow-fuzz-photo-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillow;
    // The readers open files (libexif and libjpeg read from a path), so the
    // input goes through one of this process's own.
    static const std::filesystem::path path = scratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::string error;
    const auto photo = platform::loadPhoto(path, &error);
    if (photo) {
        // Absurd values are refused by the camera; here they must only be told apart.
        const auto exposure = platform::photoExposure(photo->frame.attachments.value_or(platform::Attachments{}));
        if (!photo->frame.imageBuffer) __builtin_trap();  // a frame without pixels
        if (exposure.unavailable && exposure.source != platform::ExposureSource::None) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // refused without a reason
    }

    platform::TimeTakenContext time;
    time.now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    time.zoneForLocal = [](std::chrono::sys_seconds) { return 60; };
    time.zoneAt = [](std::chrono::sys_seconds) { return 60; };
    const photos::PhotoFacts facts = photos::readPhotoFacts(path, {}, time);
    if (facts.refused != photos::NoReading::None && facts.problem.empty()) __builtin_trap();
    if (facts.refused == photos::NoReading::None && facts.contentHash.size() != 64) __builtin_trap();
    if (facts.timeTaken) {
        const std::string iso = facts.timeTaken->iso8601();
        // Whatever the tags held, a time found prints as a whole ISO 8601 time.
        if (facts.timeTaken->source != platform::TimeTakenSource::Unknown && iso.size() < 25) __builtin_trap();
    }
    return 0;
}
