#include "photos/PhotoEntries.h"

#include "platform/camera/PhotoFile.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace quillow::photos {

namespace fs = std::filesystem;

std::string_view noReadingName(NoReading reason) {
    switch (reason) {
        case NoReading::NoExposureData: return "no-exposure-data";
        case NoReading::RefusedValues: return "refused-values";
        case NoReading::Unreadable: return "unreadable";
        case NoReading::TooLarge: return "too-large";
        case NoReading::NotAPhoto: return "not-a-photo";
        case NoReading::None: break;
    }
    return "";
}

namespace {

class Collector {
public:
    explicit Collector(bool recursive) : recursive_(recursive) {}

    void input(const fs::path& path) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            const int code = errno;
            refuse(path, NoReading::Unreadable,
                   (code == ELOOP ? std::string("a link loop: ") : std::string("cannot open: ")) +
                       std::error_code(code, std::generic_category()).message());
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            folder(path, info);
        } else if (S_ISREG(info.st_mode)) {
            entries_.push_back({path, NoReading::None, {}});
        } else {
            refuse(path, NoReading::NotAPhoto, platform::notAPhotoFile(fs::status(path).type()));
        }
    }

    std::vector<PhotoEntry> take() { return std::move(entries_); }

private:
    void refuse(const fs::path& path, NoReading why, std::string problem) {
        entries_.push_back({path, why, std::move(problem)});
    }

    void folder(const fs::path& path, const struct stat& info) {
        if (!visited_.insert({info.st_dev, info.st_ino}).second) {
            refuse(path, NoReading::Unreadable, "a link loop: the folder was read already");
            return;
        }
        std::error_code error;
        fs::directory_iterator it(path, error);
        if (error) {
            refuse(path, NoReading::Unreadable, "cannot open the folder: " + error.message());
            return;
        }
        std::vector<fs::path> children;
        for (const fs::directory_iterator end; it != end; it.increment(error)) {
            children.push_back(it->path());
        }
        if (error) refuse(path, NoReading::Unreadable, "cannot read the whole folder: " + error.message());
        std::sort(children.begin(), children.end(),
                  [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
        for (const fs::path& child : children) {
            struct stat childInfo {};
            if (::stat(child.c_str(), &childInfo) != 0) {
                const int code = errno;
                refuse(child, NoReading::Unreadable,
                       (code == ELOOP ? std::string("a link loop: ") : std::string("cannot open: ")) +
                           std::error_code(code, std::generic_category()).message());
            } else if (S_ISDIR(childInfo.st_mode)) {
                if (recursive_) folder(child, childInfo);
            } else if (S_ISREG(childInfo.st_mode)) {
                entries_.push_back({child, NoReading::None, {}});
            } else {
                refuse(child, NoReading::NotAPhoto, platform::notAPhotoFile(fs::status(child).type()));
            }
        }
    }

    bool recursive_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<PhotoEntry> entries_;
};

}  // namespace

std::vector<PhotoEntry> collectPhotoEntries(const std::vector<fs::path>& inputs, bool recursive) {
    Collector collector(recursive);
    for (const fs::path& input : inputs) collector.input(input);
    return collector.take();
}

}  // namespace quillow::photos
