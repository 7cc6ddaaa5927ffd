#pragma once

// The files an import reads: the photos and folders a user gave, folders
// opened (and their subfolders, when asked), each file that cannot be a photo
// kept with its reason so it gets its row.

#include "photos/NoReading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillow::photos {

struct PhotoEntry {
    std::filesystem::path path;
    // Set: the entry cannot be read as a photo, and why (in English, for
    // the log and the detail of the row's reason).
    NoReading refused = NoReading::None;
    std::string problem;
};

// Every file named, then every entry of each folder named, in name order
// (byte order: the same on every machine); a subfolder's entries follow it
// when `recursive`. Links are followed; a folder reached again (a link loop,
// or one named twice) is listed once and then named with "a link loop: the
// folder was read already". A missing path, an unreadable folder, a named
// pipe, a device or a socket each give an entry with the reason.
std::vector<PhotoEntry> collectPhotoEntries(const std::vector<std::filesystem::path>& inputs, bool recursive);

}  // namespace quillow::photos
