#pragma once

#include "app/harness/AppHarness.h"

#include <string>
#include <vector>

namespace quillow::driver {

// What the driver's command line asked for: the common options every host
// reads alike, and the driver's own (the simulated device, the permission
// answer, the bundle, the mail account, the interface style, the export folder).
struct DriverCommandLine {
    app::HarnessOptions options;
    bool help = false;
    bool version = false;
    std::string error;  // non-empty: the arguments were wrong
};

// The driver's --help: the common options' text, then its own.
extern const std::string kDriverUsage;

// Parses the arguments after the program name. Without --prefs and --spots
// the preferences and the spots journal live in memory.
DriverCommandLine parseDriverCommandLine(const std::vector<std::string>& arguments);

}  // namespace quillow::driver
