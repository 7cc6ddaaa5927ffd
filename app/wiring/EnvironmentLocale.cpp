/*
 * Finds the language and region to start in from locale variables, read through a replaceable
 * lookup function. Raw values are split into language and territory, checked against the shipped
 * languages, then completed with a region. Every path that finds no shipped language returns the
 * default EnvironmentLocale, en and US.
 */
#include "app/wiring/EnvironmentLocale.h"

#include "app/wiring/CommandLine.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>

namespace quillow::app {

namespace {

// A POSIX locale name, language[_territory][.codeset][@modifier], split.
struct LocaleName {
    std::string language;
    std::string territory;
};

LocaleName splitLocaleName(std::string_view name) {
    // "sv_SE.UTF-8" is cut to "sv_SE", then split into "sv" and "SE"; "de" leaves the territory
    // empty.
    name = name.substr(0, name.find_first_of(".@"));
    const auto separator = name.find('_');
    return {std::string(name.substr(0, separator)),
            separator == std::string_view::npos ? std::string() : std::string(name.substr(separator + 1))};
}

bool ships(const std::string& language) {
    return std::any_of(std::begin(kLanguages), std::end(kLanguages),
                       [&](const auto& entry) { return entry.first == language; });
}

bool isCountry(const std::string& code) {
    if (code.size() != 2) return false;
    for (const char* const* country = icu::Locale::getISOCountries(); *country; ++country) {
        if (code == *country) return true;
    }
    return false;
}

EnvironmentLocale localeOf(const LocaleName& name) {
    EnvironmentLocale locale;
    locale.language = name.language;
    // "en_GB" keeps GB, while "sv" alone gets SE.
    locale.region = isCountry(name.territory) ? name.territory : defaultRegion(name.language);
    return locale;
}

// The first of the variables that is set and not empty.
std::optional<std::string> firstSet(const Environment& environment, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        auto value = environment(name);
        // An empty variable counts as unset, so an empty LC_ALL lets LANG decide.
        if (value && !value->empty()) return value;
    }
    return std::nullopt;
}

}  // namespace

Environment processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view doesn't promise, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

EnvironmentLocale localeFromEnvironment(const Environment& environment) {
    const std::optional<std::string> messages = firstSet(environment, {"LC_ALL", "LC_MESSAGES", "LANG"});
    if (messages) {
        const LocaleName name = splitLocaleName(*messages);
        // Tested before LANGUAGE, which it overrules; "C.UTF-8" counts too, its codeset being cut
        // off.
        if (name.language == "C" || name.language == "POSIX") return {};
    }
    if (const auto list = firstSet(environment, {"LANGUAGE"})) {
        std::string_view rest = *list;
        // "fr:sv_FI:de" skips fr and answers sv with FI. Empty entries match nothing and are
        // passed over.
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const LocaleName name = splitLocaleName(rest.substr(0, colon));
            if (ships(name.language)) return localeOf(name);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        // gettext looks no further than the list it was given.
        return {};
    }
    if (messages) {
        const LocaleName name = splitLocaleName(*messages);
        if (ships(name.language)) return localeOf(name);
    }
    return {};
}

}  // namespace quillow::app
