#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quillow::platform {

// The photos the photo camera goes through: one photo, or the JPEG and HEIC
// photos of a folder in name order (regular files only).
class PhotoAlbum {
public:
    PhotoAlbum() = default;
    // A folder's photos, or `path` itself when it is not a folder.
    explicit PhotoAlbum(const std::filesystem::path& path);

    bool isFolder() const { return folder_; }
    bool empty() const { return photos_.empty(); }
    std::size_t size() const { return photos_.size(); }
    std::size_t index() const { return index_; }
    // The photo in turn (empty when there is none).
    std::filesystem::path current() const;
    // Moves to the next photo, back to the first after the last.
    std::filesystem::path next();

    // A folder's entries named like photos that are no regular files (a
    // named pipe, a device, a folder), each with the reason it is left out.
    struct LeftOut {
        std::filesystem::path path;
        std::string reason;  // "is a named pipe, not a photo file"
    };
    const std::vector<LeftOut>& leftOut() const { return leftOut_; }

    // Whether the name ends like a JPEG or HEIC/HEIF photo (.jpg, .jpeg, .heic, .heif, any case).
    static bool isPhotoName(const std::filesystem::path& path);

private:
    bool folder_ = false;
    std::vector<std::filesystem::path> photos_;
    std::vector<LeftOut> leftOut_;
    std::size_t index_ = 0;
};

}  // namespace quillow::platform
