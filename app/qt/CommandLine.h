#pragma once

#include "app/qt/DesktopApp.h"

#include <optional>
#include <string>
#include <vector>

namespace quillow::desktop {

// What the command line asked for.
struct CommandLine {
    DesktopOptions options;
    std::optional<std::string> screenshotDir;
    std::optional<std::string> photoPath;  // --camera photo:PATH
    bool prefsGiven = false;               // --prefs was on the line
    bool help = false;
    bool version = false;
    std::string error;  // non-empty: the arguments were wrong
};

extern const char* const kUsage;

// Parses the arguments after the program name. Without --prefs the
// preferences live in the default file.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace quillow::desktop
