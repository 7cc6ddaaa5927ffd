#include "platform/l10n/GettextLocalization.h"

#include <langinfo.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

// glibc's catalogue generation counter: gettext caches every translation it
// has looked up and only drops the cache when this number changes. Changing
// LANGUAGE alone does not change it.
extern "C" int _nl_msg_cat_cntr;

namespace quillow::platform {

namespace {

constexpr std::string_view kFallbackLanguage = "en";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// "sv_SE.UTF-8@euro" -> "sv"
std::string_view languagePart(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

// The C locale, in any of its spellings ("C", "POSIX", "C.UTF-8"), names no language.
bool namesLanguage(std::string_view locale) {
    const auto language = languagePart(locale);
    return !language.empty() && language != "C" && language != "POSIX";
}

bool isCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// Gettext converts its texts to the codeset of LC_CTYPE and ignores LANGUAGE
// while LC_MESSAGES is the plain C locale; a process started with LANG=C (or
// with a locale that is not installed) would show every key untranslated.
// So: the environment's locale when it is a UTF-8 one, else C.UTF-8, and
// messages never in plain C. Numbers stay in the C locale so that printf and
// strtod keep reading and writing '.'.
void useUtf8Locale() {
    const char* chosen = std::setlocale(LC_ALL, "");
    if (chosen == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_ALL, "C.UTF-8");
    }
    if (isCLocale(std::setlocale(LC_MESSAGES, nullptr))) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    std::setlocale(LC_NUMERIC, "C");
}

// The languages the environment asks for, as a LANGUAGE list; empty when it
// names none.
std::string environmentLanguages() {
    if (auto list = environment("LANGUAGE"); !list.empty()) {
        return list;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = environment(name); !locale.empty()) {
            return namesLanguage(locale) ? locale : std::string();
        }
    }
    return {};
}

bool listHasFallback(std::string_view list) {
    while (!list.empty()) {
        const auto end = std::min(list.find(':'), list.size());
        if (languagePart(list.substr(0, end)) == kFallbackLanguage) {
            return true;
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

// English last, so that short keys fall back to their English texts.
std::string withFallback(std::string list) {
    if (list.empty()) {
        return std::string(kFallbackLanguage);
    }
    if (!listHasFallback(list)) {
        list.append(":").append(kFallbackLanguage);
    }
    return list;
}

// BCP 47 tags ("de-AT") as gettext locale names ("de_AT"); a codeset or
// modifier after '.' or '@' keeps its hyphens ("sv_FI.UTF-8").
std::string gettextNames(std::string_view list) {
    std::string names(list);
    bool inName = true;
    for (char& c : names) {
        if (c == ':') {
            inName = true;
        } else if (c == '.' || c == '@') {
            inName = false;
        } else if (c == '-' && inName) {
            c = '_';
        }
    }
    return names;
}

std::string absoluteDirectory(std::string directory) {
    if (directory.empty()) {
        return directory;
    }
    std::error_code error;
    auto absolute = std::filesystem::absolute(directory, error);
    return error ? directory : absolute.lexically_normal().string();
}

}  // namespace

GettextLocalization::GettextLocalization(std::string_view language, std::string localeDirectory)
    : localeDirectory_(absoluteDirectory(std::move(localeDirectory))) {
    languages_ = withFallback(language.empty() ? environmentLanguages() : gettextNames(language));

    useUtf8Locale();
    setenv("LANGUAGE", languages_.c_str(), 1);
    bindtextdomain(kDomain, localeDirectory_.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    ++_nl_msg_cat_cntr;
}

std::string GettextLocalization::localized(std::string_view key, std::string_view /*comment*/) const {
    // The empty msgid is the catalogue's header, not a text.
    if (key.empty()) {
        return {};
    }
    const std::string msgid(key);
    return dgettext(kDomain, msgid.c_str());
}

std::string GettextLocalization::localizedPlural(std::string_view singular, std::string_view plural, std::int64_t n,
                                                 std::string_view /*comment*/) const {
    if (singular.empty()) {
        return std::string(n == 1 ? singular : plural);
    }
    // Gettext takes an unsigned long; the rules of every language look at the
    // number's size, so a negative count picks the form of its magnitude.
    const auto magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    const std::string msgid(singular);
    const std::string msgidPlural(plural);
    return dngettext(kDomain, msgid.c_str(), msgidPlural.c_str(), magnitude);
}

std::string installedLocaleDir() {
    if (const char* chosen = std::getenv("QUILLOW_LOCALE_DIR"); chosen && *chosen) return chosen;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "share/locale";
    for (auto folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "share" / "locale";
        if (std::filesystem::exists(
                candidate / "en" / "LC_MESSAGES" / (std::string(GettextLocalization::kDomain) + ".mo"), error)) {
            return candidate.string();
        }
        if (folder == folder.root_path()) break;
    }
    return (program.parent_path().parent_path() / "share" / "locale").string();
}

bool GettextLocalization::hasCatalogue() const { return *dgettext(kDomain, "") != '\0'; }

std::vector<std::string> GettextLocalization::missingCatalogues() const {
    const std::string_view first = std::string_view(languages_).substr(0, languages_.find(':'));
    // "sv_SE.UTF-8@euro": gettext tries "sv_SE", then "sv".
    const std::string_view named = first.substr(0, first.find_first_of(".@"));
    std::vector<std::string_view> wanted{named};
    if (languagePart(named) != kFallbackLanguage) wanted.push_back(kFallbackLanguage);

    const auto catalogue = [this](std::string_view language) {
        return (std::filesystem::path(localeDirectory_) / std::string(language) / "LC_MESSAGES" /
                (std::string(kDomain) + ".mo"))
            .string();
    };
    std::vector<std::string> missing;
    for (const auto language : wanted) {
        std::error_code error;
        const bool found = std::filesystem::is_regular_file(catalogue(language), error) ||
                           std::filesystem::is_regular_file(catalogue(languagePart(language)), error);
        if (!found) missing.push_back(catalogue(languagePart(language)));
    }
    return missing;
}

std::string missingCataloguesLine(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    std::string line = "translation catalogue missing:";
    for (const auto& path : missing) line += " " + path;
    return line + " (the app shows untranslated texts and raw keys; build every target, or set QUILLOW_LOCALE_DIR)";
}

}  // namespace quillow::platform
