#pragma once

// A temporary folder for a test's photos.

#include "tests/platform/camera/PhotoWriter.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillow::platform::photo_testing {

class TempFolder : public ::quillow::testing::TempFolder {
public:
    TempFolder() : ::quillow::testing::TempFolder("quillow-photo") {}

    std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const auto file = *this / name;
        writeFile(file, bytes);
        return file;
    }
};

}  // namespace quillow::platform::photo_testing
