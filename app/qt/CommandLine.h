#pragma once

#include "app/qt/DesktopApp.h"

#include <cstdint>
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

// The --help text: the common options, word for word as the driver has
// them, then the app's own.
extern const std::string kUsage;

// The quiz's seed for --screenshot without --seed.
inline constexpr std::uint64_t kScreenshotSeed = 2024;
// Where the screenshots' calendar starts: Monday 3 March 2025, 08:00 UTC.
inline constexpr std::int64_t kScreenshotCalendarStart = 1740988800;

// Parses the arguments after the program name: the common options through
// the parser every host shares, then --screenshot. Without --prefs the
// preferences live in the default file, without --spots the spots too.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace quillow::desktop
