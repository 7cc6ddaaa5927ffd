#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quillow::platform {

// Why a file of this type is no photo ("is a named pipe, not a photo file");
// empty for a regular file.
std::string notAPhotoFile(std::filesystem::file_type type);

// A photo file opened for reading. Only a regular file is a photo: reading a
// named pipe waits for a writer that may never come, and a device may never
// end. The path is looked at before it is opened, opened without blocking,
// and the opened file checked again before a byte is read.
class PhotoFile {
public:
    // The open file, or nullopt with the reason in `error` (when not null):
    // "is a named pipe, not a photo file", "is a folder, not a photo",
    // "cannot open: …".
    static std::optional<PhotoFile> open(const std::filesystem::path& path, std::string* error);

    PhotoFile(PhotoFile&& other) noexcept;
    PhotoFile& operator=(PhotoFile&& other) noexcept;
    PhotoFile(const PhotoFile&) = delete;
    PhotoFile& operator=(const PhotoFile&) = delete;
    ~PhotoFile();

    // Positioned at the start when opened.
    std::FILE* stream() const { return stream_; }
    // The file's size when it was opened, in bytes.
    std::uintmax_t size() const { return size_; }

private:
    PhotoFile(std::FILE* stream, std::uintmax_t size) : stream_(stream), size_(size) {}

    std::FILE* stream_ = nullptr;
    std::uintmax_t size_ = 0;
};

}  // namespace quillow::platform
