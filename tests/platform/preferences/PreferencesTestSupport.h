#pragma once

#include "platform/preferences/PreferenceValue.h"
#include "tests/support/TempFolder.h"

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

// A fresh directory for a test's preferences files.
class TestDirectory : public ::quillow::testing::TempFolder {
public:
    TestDirectory() : TempFolder("quillow-preferences") {}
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
