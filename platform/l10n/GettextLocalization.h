#pragma once

#include "platform/foundation/Localization.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

// The shipped translations: the "quillow" gettext domain, compiled into
// <localeDirectory>/<ll>/LC_MESSAGES/quillow.mo, looked up with glibc's gettext.
//
// Keys are msgids: the English text for interface texts and `own` catalogue
// texts, or a short key ("textA4", "syno7") whose English text lives in en.mo.
// The language list always ends with English, so a short key missing from the
// chosen language still shows its English text; any other missing key yields
// the key itself. The translator's comment is documentation only.
//
// Gettext's language is process-wide: the constructor sets the C locale
// (setlocale) and the LANGUAGE variable, and every instance looks up in the
// language the newest one chose. A process therefore picks its language
// once, at start-up, before it starts other threads (setenv and setlocale are
// not thread-safe). Tests that need another language construct a new instance;
// the constructor drops gettext's cached catalogues.
// Where the compiled catalogues are, found from the running program: the
// QUILLOW_LOCALE_DIR environment variable when set, else the first
// `share/locale` holding the domain's catalogues in the program's folder or
// above it (`<prefix>/bin/../share/locale` when installed, the build tree's
// `share/locale` when run from there). No path of the build is baked in.
std::string installedLocaleDir();

// One line saying which catalogues are missing and what that does to the
// app, for the log or the terminal; empty when none is.
std::string missingCataloguesLine(const std::vector<std::string>& missing);

class GettextLocalization final : public Localization {
public:
    static constexpr const char* kDomain = "quillow";

    // `language` is a gettext language such as "sv", "de_DE" or "en" (a
    // BCP 47 tag such as "de-DE" is accepted too); empty takes the language
    // from the environment (LANGUAGE, else LC_ALL, LC_MESSAGES, LANG).
    // `localeDirectory` holds the <ll>/LC_MESSAGES folders.
    GettextLocalization(std::string_view language, std::string localeDirectory);

    std::string localized(std::string_view key, std::string_view comment = {}) const override;
    // The catalogue's msgid_plural entry, its form chosen by the catalogue's
    // Plural-Forms rule.
    std::string localizedPlural(std::string_view singular, std::string_view plural, std::int64_t n,
                                std::string_view comment = {}) const override;

    // The LANGUAGE list the lookups use, e.g. "sv:en"; "en" when the
    // environment names no language (or only the C locale).
    const std::string& languages() const { return languages_; }
    const std::string& localeDirectory() const { return localeDirectory_; }

    // Whether a catalogue was found for the first language that has one:
    // false means a missing or misplaced locale directory (or no catalogue
    // for any language in the list).
    bool hasCatalogue() const;

    // The compiled catalogues this app cannot do without that are not in
    // the locale directory: the chosen (first) language's and English, which
    // holds the short keys' texts. Their paths, empty when both are there. A
    // language with a region ("sv_SE") is served by its own or its plain
    // language's catalogue.
    std::vector<std::string> missingCatalogues() const;

private:
    std::string languages_;
    std::string localeDirectory_;
};

}  // namespace quillow::platform
