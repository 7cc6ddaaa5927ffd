#pragma once

#include "app/wiring/EnvironmentLocale.h"
#include "platform/camera/Capture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillow::app {

// The options every host takes, read by one parser so that the desktop app
// and the driver start the same app from the same command line: the same
// defaults, the same refusals in the same words.
struct CommonOptions {
    // Without --lang, the desktop's language (localeFromEnvironment).
    std::string language = "en";
    // Without --region, the desktop's region when the language is the
    // desktop's, else the language's own country: a Swedish app measures in
    // lux as a Swedish phone does.
    std::string region = "US";
    // None: the host's own place (a file of the user's, or memory).
    std::optional<std::filesystem::path> prefsFile;
    std::optional<std::filesystem::path> spotsFile;
    platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene;
    std::optional<std::filesystem::path> photoPath;  // with the Photo camera
    std::optional<std::uint64_t> seed;
    bool help = false;
    bool version = false;
};

// An option only one host has: its name, the name of its value (empty for
// an option that takes none), and what it does with the value; `apply`
// answers why the value is refused, or nothing.
struct HostOption {
    std::string name;
    std::string valueName;
    std::function<std::string(const std::string& value)> apply;
};

// What a host adds to the common options: its own options, and cameras the
// host films with beyond sim, none and photo:PATH.
struct HostCommandLine {
    std::vector<HostOption> options;
    std::vector<std::pair<std::string, platform::CaptureSystem::Kind>> cameras;
};

struct ParsedCommandLine {
    CommonOptions options;
    std::string error;  // non-empty: the line was refused, and why
};

// Reads the arguments after the program's name. The first fault refuses the
// whole line; a later option of the same name overrides an earlier one.
// The environment gives the language and region the line leaves out.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const HostCommandLine& host = {},
                                   const Environment& environment = processEnvironment());

// The languages the app ships, and the country each stands for by default.
inline constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"en", "US"}, {"sv", "SE"}, {"de", "DE"}};
std::string defaultRegion(std::string_view language);

// The help's part for the common options; each host's --help shows it
// word for word beside its own options.
extern const char* const kCommonOptionsHelp;

}  // namespace quillow::app
