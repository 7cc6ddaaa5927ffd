#pragma once

#include "photos/PhotoFacts.h"
#include "photos/ShownReading.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quillow::photos {

// One photo of an import, as a table shows it.
struct PhotoRow {
    std::size_t index = 0;  // its place among the files the import found
    std::filesystem::path path;
    std::string displayName;  // the file name as valid UTF-8 text, without line breaks
    PhotoFacts facts;         // what the file holds (no pixels)
    core::DetectionMode mode = core::DetectionMode::Leaf;
    // The reading for `mode`, or nothing (then facts.refused says why).
    std::optional<ShownReading> reading;
    // Another row of this import with the same content hash, found earlier.
    std::optional<std::size_t> sameContentAs;

    NoReading noReading() const { return reading ? NoReading::None : facts.refused; }
};

// The file name of `path` as a person reads it: bytes that are not UTF-8 and
// control characters (a line feed in a name) each become U+FFFD.
std::string displayFileName(const std::filesystem::path& path);
// The same for a whole path, for text outputs that must stay valid UTF-8.
std::string displayPath(const std::filesystem::path& path);

}  // namespace quillow::photos
