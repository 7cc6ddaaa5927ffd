#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillow::app {

// Reads one environment variable: its value, or nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
Environment processEnvironment();

// The language and region a host starts in when the command line names
// none.
struct EnvironmentLocale {
    std::string language = "en";
    std::string region = "US";
};

// The desktop's language, found the way gettext finds the language of
// messages: LANGUAGE's first language the app ships (a colon-separated list),
// else the first set of LC_ALL, LC_MESSAGES and LANG. A locale of C or POSIX
// means the untranslated program, LANGUAGE included, as gettext has it. A
// name such as "sv_SE.UTF-8" gives the language and the region; without a
// region, or with one no country has, the language's own country. A language
// the app does not ship gives English in the US.
EnvironmentLocale localeFromEnvironment(const Environment& environment);

}  // namespace quillow::app
