#include "platform/foundation/UserFolders.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quillow::platform {
namespace {

namespace fs = std::filesystem;
using quillow::testing::ScopedEnvironment;

// The documents folder is the one the desktop's user-dirs file names, read as
// the shell would, and ~/Documents when it names none; never the folder the
// app was started in.
TEST(UserFolders, DocumentsFolderFollowsTheDesktopsUserDirs) {
    const fs::path home = fs::temp_directory_path() / ("quillow-home-" + std::to_string(::getpid()));
    const fs::path config = home / "settings";
    struct Case {
        const char* what;
        std::optional<std::string> userDirs;  // the file's text; none: no file
        bool configInHome;                    // XDG_CONFIG_HOME unset: ~/.config
        fs::path expected;
    };
    const Case cases[] = {
        {"no file", std::nullopt, false, home / "Documents"},
        {"named under home", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n", false,
         home / "Dokument"},
        {"under XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, home / "Dokumente"},
        {"absolute", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/papers\"\n", false, "/srv/papers"},
        {"last one wins", "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\r\n", false, home / "B"},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n", false, home / "Documents"},
        {"relative ignored", "XDG_DOCUMENTS_DIR=\"papers\"\n", false, home / "Documents"},
        {"unquoted ignored", "XDG_DOCUMENTS_DIR=$HOME/Plain\n", false, home / "Documents"},
    };
    for (const auto& c : cases) {
        fs::remove_all(home);
        const fs::path folder = c.configInHome ? config : home / ".config";
        fs::create_directories(folder);
        if (c.userDirs) std::ofstream(folder / "user-dirs.dirs") << *c.userDirs;
        const ScopedEnvironment environment{
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", c.configInHome ? std::optional<std::string>(config.string()) : std::nullopt}};
        EXPECT_EQ(documentsFolder(), c.expected) << c.what;
    }
    fs::remove_all(home);
}

}  // namespace
}  // namespace quillow::platform
