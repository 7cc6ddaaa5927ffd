#include "platform/camera/PhotoAlbum.h"

#include "platform/camera/PhotoFile.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillow::platform {

bool PhotoAlbum::isPhotoName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".heic" || extension == ".heif";
}

PhotoAlbum::PhotoAlbum(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        photos_.push_back(path);
        return;
    }
    folder_ = true;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (!isPhotoName(it->path())) continue;
        // Only regular files: a named pipe among the photos would hang the reader.
        std::error_code kindError;
        const auto type = it->status(kindError).type();
        if (kindError) {
            leftOut_.push_back({it->path(), "cannot open: " + kindError.message()});
        } else if (auto problem = notAPhotoFile(type); !problem.empty()) {
            leftOut_.push_back({it->path(), std::move(problem)});
        } else {
            photos_.push_back(it->path());
        }
    }
    std::sort(photos_.begin(), photos_.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
}

std::filesystem::path PhotoAlbum::current() const {
    return photos_.empty() ? std::filesystem::path{} : photos_[index_];
}

std::filesystem::path PhotoAlbum::next() {
    if (photos_.empty()) return {};
    index_ = (index_ + 1) % photos_.size();
    return photos_[index_];
}

}  // namespace quillow::platform
