// A photo file of any bytes: read as the photo camera reads it (JPEG or HEIC
// by its first bytes, EXIF through libexif), then its exposure worked out.
// A bad file must give a reason, never a crash, a leak or a hang.

#include "platform/camera/PhotoExposure.h"
#include "platform/camera/PhotoFrame.h"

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
    // The readers open files (libexif and libjpeg read from a path), so the
    // input goes through one of this process's own.
    static const std::filesystem::path path = scratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::string error;
    const auto photo = quillow::platform::loadPhoto(path, &error);
    if (photo) {
        // Absurd values are refused by the camera; here they must only be told apart.
        const auto exposure =
            quillow::platform::photoExposure(photo->frame.attachments.value_or(quillow::platform::Attachments{}));
        if (!photo->frame.imageBuffer) __builtin_trap();  // a frame without pixels
        if (!exposure.problem.empty() && exposure.source != quillow::platform::ExposureSource::None) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // refused without a reason
    }
    return 0;
}
