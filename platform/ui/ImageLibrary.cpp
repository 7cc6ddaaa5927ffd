#include "platform/ui/ImageLibrary.h"

#include "platform/foundation/Log.h"

#include <array>
#include <cstdlib>
#include <fstream>

namespace quillow::platform {

namespace {

namespace fs = std::filesystem;

// Larger files are not pictures we ship; refusing them keeps a stray file cheap.
constexpr std::uintmax_t kLargestPicture = 16u * 1024 * 1024;

bool safeName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// A whole JPEG starts with its start-of-image marker and ends with its
// end-of-image marker; a whole PNG starts with its signature and ends with
// its IEND chunk. A truncated or foreign file fails here, before any decoder
// sees it.
bool looksWhole(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size < 12 || size > kLargestPicture) return false;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 8> head{};
    std::array<unsigned char, 8> tail{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    in.seekg(-static_cast<std::streamoff>(tail.size()), std::ios::end);
    if (!in.read(reinterpret_cast<char*>(tail.data()), tail.size())) return false;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        // Some writers pad after the end marker; it must be among the last bytes.
        for (std::size_t i = 0; i + 1 < tail.size(); ++i) {
            if (tail[i] == 0xFF && tail[i + 1] == 0xD9) return true;
        }
        return false;
    }
    constexpr std::array<unsigned char, 8> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return head == png && tail[0] == 'I' && tail[1] == 'E' && tail[2] == 'N' && tail[3] == 'D';
}

std::optional<fs::path> existingFile(const fs::path& folder, std::string_view name) {
    const std::string_view stem = name.substr(0, name.rfind('.'));
    const bool hasExtension = name.rfind('.') != std::string_view::npos;
    std::error_code error;
    if (hasExtension && fs::is_regular_file(folder / std::string(name), error)) return folder / std::string(name);
    for (const char* extension : {".jpg", ".jpeg", ".png"}) {
        const auto candidate = folder / (std::string(hasExtension ? stem : name) + extension);
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

ImageLibrary::ImageLibrary(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}

void ImageLibrary::setFolder(std::string folder) {
    folder_ = std::move(folder);
    known_.clear();
}

std::optional<fs::path> ImageLibrary::fileFor(const fs::path& folder, std::string_view name) {
    if (!safeName(name)) return std::nullopt;
    auto file = existingFile(folder, name);
    if (!file || !looksWhole(*file)) return std::nullopt;
    return file;
}

ImageLibrary::Found ImageLibrary::lookUp(std::string_view name) {
    if (auto known = known_.find(name); known != known_.end()) return known->second;
    Found found = Found::Yes;
    if (!safeName(name)) {
        found = Found::Missing;
    } else if (auto file = existingFile(folder_, name); !file) {
        found = Found::Missing;
    } else if (!looksWhole(*file)) {
        found = Found::Unreadable;
    }
    known_.emplace(std::string(name), found);
    return found;
}

Image ImageLibrary::imageNamed(std::string_view name) {
    // An empty name asks for no picture: nothing to report.
    if (name.empty()) return {};
    const bool firstTime = known_.find(name) == known_.end();
    const Found found = lookUp(name);
    if (found == Found::Yes) {
        Image image;
        image.name = std::string(name);
        return image;
    }
    if (firstTime) {
        log_.write((found == Found::Missing ? "Image not found: " : "Image unreadable: ") + std::string(name));
    }
    return {};
}

bool ImageLibrary::hasImage(std::string_view name) { return !name.empty() && lookUp(name) == Found::Yes; }

std::string installedImageDir() {
    if (const char* chosen = std::getenv("QUILLOW_IMAGE_DIR"); chosen && *chosen) return chosen;
    std::error_code error;
    const auto program = fs::read_symlink("/proc/self/exe", error);
    if (error) return "share/quillow/images";
    for (auto folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "share" / "quillow" / "images";
        if (fs::is_directory(candidate, error)) return candidate.string();
        if (folder == folder.root_path()) break;
    }
    return (program.parent_path().parent_path() / "share" / "quillow" / "images").string();
}

}  // namespace quillow::platform
