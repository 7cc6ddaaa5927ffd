#pragma once

#include <filesystem>
#include <string_view>

namespace quillow::platform {

// Where the app keeps a user's files, after the XDG base directory rules.
enum class UserFolder {
    Config,  // $XDG_CONFIG_HOME, else ~/.config
    Data,    // $XDG_DATA_HOME, else ~/.local/share
};

// `fileName` in the app's folder under `folder`: "<base>/quillow/<fileName>".
// A relative XDG value is ignored, so the path never depends on the folder
// the app was started in. The home folder comes from HOME, else the
// account's entry; empty when there is no home at all. Makes no folder.
std::filesystem::path appFilePath(UserFolder folder, std::string_view fileName);

// The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR in
// "<config>/user-dirs.dirs" ($XDG_CONFIG_HOME, else ~/.config), a "$HOME/…"
// or absolute path; else ~/Documents. Empty without a home folder. The
// folder may not exist yet: whoever writes there makes it.
std::filesystem::path documentsFolder();

}  // namespace quillow::platform
