#pragma once

#include "platform/preferences/PreferenceValue.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace quillow::platform {

// Readable failure messages: the type and the value.
inline void PrintTo(const PreferenceValue& value, std::ostream* out) {
    *out << value.typeName() << ' ';
    if (const auto* numbers = value.integerArray()) {
        *out << '[';
        for (std::size_t i = 0; i < numbers->size(); ++i) {
            *out << (i == 0 ? "" : ", ") << (*numbers)[i];
        }
        *out << ']';
    } else {
        *out << '"' << value.textValue().value_or("") << '"';
    }
}

}  // namespace quillow::platform

namespace quillow::platform::test_support {

// A fresh directory under the system's temp directory, removed with all it
// holds when the test ends.
class TestDirectory {
public:
    TestDirectory() {
        static std::atomic<int> counter{0};
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("quillow-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TestDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names directly inside, sorted.
    std::vector<std::string> names() const { return names(path_); }
    static std::vector<std::string> names(const std::filesystem::path& directory) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillow::platform::test_support
