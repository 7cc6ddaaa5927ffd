#include "platform/foundation/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace quillow::platform {

namespace {

namespace fs = std::filesystem;

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // Services and some sandboxes run without HOME; the account still has one.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return {};
}

fs::path configHome(const fs::path& home) {
    if (const char* base = std::getenv("XDG_CONFIG_HOME"); base != nullptr && fs::path(base).is_absolute()) {
        return base;
    }
    return home.empty() ? fs::path() : home / ".config";
}

// The value of `XDG_DOCUMENTS_DIR="…"` in a user-dirs.dirs file, with "$HOME"
// replaced; empty when the file names none (or something unusable).
fs::path userDirsDocuments(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    fs::path found;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(start + kKey.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            if (home.empty()) continue;
            found = home / value.substr(std::min<std::size_t>(value.size(), 6));
        } else if (fs::path(value).is_absolute()) {
            found = value;
        }
        // The last assignment wins, as when the shell reads the file.
    }
    return found.lexically_normal();
}

}  // namespace

fs::path documentsFolder() {
    const fs::path home = homeDirectory();
    if (const fs::path config = configHome(home); !config.empty()) {
        if (fs::path named = userDirsDocuments(config / "user-dirs.dirs", home); !named.empty()) {
            return named;
        }
    }
    return home.empty() ? fs::path() : home / "Documents";
}

fs::path appFilePath(UserFolder folder, std::string_view fileName) {
    const bool config = folder == UserFolder::Config;
    if (const char* base = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
        base != nullptr && fs::path(base).is_absolute()) {
        return fs::path(base) / "quillow" / fileName;
    }
    const fs::path home = homeDirectory();
    if (home.empty()) {
        return {};
    }
    return (config ? home / ".config" : home / ".local" / "share") / "quillow" / fileName;
}

}  // namespace quillow::platform
