#pragma once

#include "app/driver/CommandArguments.h"
#include "core/DetectionMode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillow::driver {

// The photos commands as read. Paths and spot names are words; one written
// in double quotes may hold spaces. Rows count from 1 in the order shown.
//   photos                       the rows
//   photos import PATH...        files or folders
//   photos mode ROW leaf|window|paper
//   photos save SPOT [ROWS]      ROWS: "2", "1,3", "2-5,7"; none: every row
//   photos cancel
struct PhotosList {
    friend bool operator==(const PhotosList&, const PhotosList&) = default;
};
struct PhotosImport {
    std::vector<std::string> paths;
    friend bool operator==(const PhotosImport&, const PhotosImport&) = default;
};
struct PhotosMode {
    std::size_t row = 0;  // from 1
    core::DetectionMode mode = core::DetectionMode::Leaf;
    friend bool operator==(const PhotosMode&, const PhotosMode&) = default;
};
struct PhotosSave {
    std::string spot;
    std::optional<std::vector<std::size_t>> rows;  // from 1, in the order given
    friend bool operator==(const PhotosSave&, const PhotosSave&) = default;
};
struct PhotosCancel {
    friend bool operator==(const PhotosCancel&, const PhotosCancel&) = default;
};
using PhotosCommand = std::variant<PhotosList, PhotosImport, PhotosMode, PhotosSave, PhotosCancel>;

// The whole line, "photos" first.
Parsed<PhotosCommand> photosArguments(std::string_view line);

// The line's words; a word in double quotes keeps its spaces (`\"` and `\\`
// inside stand for themselves). Refused: a quote left open.
Parsed<Words> quotedWords(std::string_view line);

// "1,3,5-7" as row numbers from 1, in that order.
Parsed<std::vector<std::size_t>> photoRows(std::string_view text);

}  // namespace quillow::driver
