#include "platform/camera/PhotoFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillow::platform {

namespace {

std::string kindProblem(mode_t mode) {
    using Type = std::filesystem::file_type;
    if (S_ISREG(mode)) return notAPhotoFile(Type::regular);
    if (S_ISDIR(mode)) return notAPhotoFile(Type::directory);
    if (S_ISFIFO(mode)) return notAPhotoFile(Type::fifo);
    if (S_ISCHR(mode)) return notAPhotoFile(Type::character);
    if (S_ISBLK(mode)) return notAPhotoFile(Type::block);
    if (S_ISSOCK(mode)) return notAPhotoFile(Type::socket);
    return notAPhotoFile(Type::unknown);
}

std::nullopt_t fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string notAPhotoFile(std::filesystem::file_type type) {
    using Type = std::filesystem::file_type;
    switch (type) {
        case Type::regular: return {};
        case Type::directory: return "is a folder, not a photo";
        case Type::fifo: return "is a named pipe, not a photo file";
        case Type::character:
        case Type::block: return "is a device, not a photo file";
        case Type::socket: return "is a socket, not a photo file";
        case Type::not_found: return "cannot open: No such file or directory";
        default: break;
    }
    return "is not a regular file, not a photo file";
}

std::optional<PhotoFile> PhotoFile::open(const std::filesystem::path& path, std::string* error) {
    // A look first, so that a device is not even opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(error, std::string("cannot open: ") + std::strerror(errno));
    if (auto problem = kindProblem(info.st_mode); !problem.empty()) return fail(error, std::move(problem));
    // The path may have been swapped since: open without waiting on a pipe,
    // and check what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(error, std::string("cannot open: ") + std::strerror(errno));
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(error, std::string("cannot open: ") + std::strerror(code));
    }
    if (auto problem = kindProblem(info.st_mode); !problem.empty()) {
        ::close(fd);
        return fail(error, std::move(problem));
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        const int code = errno;
        ::close(fd);
        return fail(error, std::string("cannot open: ") + std::strerror(code));
    }
    return PhotoFile(stream, static_cast<std::uintmax_t>(info.st_size));
}

PhotoFile::PhotoFile(PhotoFile&& other) noexcept : stream_(std::exchange(other.stream_, nullptr)), size_(other.size_) {}

PhotoFile& PhotoFile::operator=(PhotoFile&& other) noexcept {
    if (this != &other) {
        if (stream_) std::fclose(stream_);
        stream_ = std::exchange(other.stream_, nullptr);
        size_ = other.size_;
    }
    return *this;
}

PhotoFile::~PhotoFile() {
    if (stream_) std::fclose(stream_);
}

}  // namespace quillow::platform
