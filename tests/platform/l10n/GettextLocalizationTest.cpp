/*
 * Checks lookups, plural forms, number formatting and the choice of language against compiled
 * gettext catalogues. Most tests walk a table of cases and construct a new GettextLocalization for
 * each row or language, because the constructor is what switches the process to a language. Where
 * the environment matters, a ScopedEnvironment is set up before that construction. The catalogues
 * come from kLocaleDir, except in the last two tests, which point at a directory that does not
 * exist or at one they fill themselves.
 */
#include "platform/l10n/GettextLocalization.h"
#include "platform/foundation/NumberFormatter.h"
#include "tests/platform/l10n/L10nTestSupport.h"

#include <gtest/gtest.h>

#include <langinfo.h>
#include <unistd.h>

#include <filesystem>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Gettext's language belongs to the process, so every case constructs the
// localization it needs and restores what it changed in the environment.

namespace quillow::platform {
namespace {

using testing::kLocaleDir;
using testing::readCatalogueKeys;
using testing::ScopedEnvironment;

// One row of a table that mixes languages; expectLookups picks out the rows for the language in
// force.
struct Lookup {
    const char* language;
    const char* key;
    const char* expected;
};

// Rows for other languages are passed over without a word, so a language added to a caller's loop
// is only tested once the table has rows for it.
void expectLookups(const GettextLocalization& localization, std::string_view language,
                   std::initializer_list<Lookup> lookups) {
    for (const auto& lookup : lookups) {
        // The string_view operand makes this a comparison of characters, not of pointers.
        if (lookup.language == language) {
            EXPECT_EQ(localization.localized(lookup.key, "comment"), lookup.expected)
                << "language " << language << ", key \"" << lookup.key << "\"";
        }
    }
}

TEST(GettextLocalization, TranslatesInterfaceTextsSwitchesAndTitlesPerLanguage) {
    // Keys match to the last character: in German "Suggestion - Quillow " gives "-", while the
    // same key without the trailing space has no translation and gives itself. The spaces inside
    // these literals are therefore part of the test.
    const std::initializer_list<Lookup> lookups = {
        {"sv", "LocUS", "LocSE"},
        {"sv", "Sun", "X"},
        {"sv", "Suggestion - Quillow ", "Suggestion - Quillow "},
        {"sv", "Very Low", "Mycket låg"},
        {"sv", "Jade Tree", "Paradisträd"},
        {"sv", "Baby’s Tears", "Skvallerkrage"},
        {"sv", "Croton - Variegated", "Kroton"},
        {"sv", "All plants", "Alla växter"},
        {"sv", "A1", "Mycket svagt ljus"},
        {"de", "LocUS", "LocDE"},
        {"de", "Sun", "Sun"},
        {"de", "Suggestion - Quillow ", "-"},
        {"de", "Suggestion - Quillow", "Suggestion - Quillow"},
        {"de", "High Light Intensity", "Hohe Lichtintensität"},
        {"de", "Weeping Fig", "Birkenfeige"},
        {"de", "Medium Light Plant – 2,700 à 10,000 lux", "Pflanze für mittleres Licht – 2.700 bis 10.000 Lux"},
        {"de", "A4", "Viel Licht"},
        {"en", "LocUS", "LocUS"},
        {"en", "Jade Tree", "Jade Tree"},
        {"en", "A1", "Very Low Light"},
        {"en", "A4", "High Light"},
    };
    // One process, three languages in turn: each construction must drop the
    // translations gettext cached for the previous language.
    for (const char* language : {"sv", "de", "en", "sv"}) {
        // Scoped to one pass, so a localization is gone before the next language is set up.
        // Swedish comes round again at the end to cover the return to a language used earlier in
        // the process.
        const GettextLocalization localization(language, kLocaleDir);
        // Stops here because without a catalogue each translated row would fail too and bury the
        // cause.
        ASSERT_TRUE(localization.hasCatalogue()) << "no catalogue for " << language << " under " << kLocaleDir;
        expectLookups(localization, language, lookups);
    }
}

// A short key is never shown as itself: English gives the catalogue's text,
// and another language its own translation or, where it has none, the English.
TEST(GettextLocalization, ShortKeysGiveATextInEveryLanguage) {
    // These texts are read from the plant catalogue's source, so the English check below compares
    // the compiled catalogue with the body it should carry.
    const auto keys = readCatalogueKeys();
    ASSERT_FALSE(keys.shortKeys.empty());
    // The at("textA4") calls at the end would throw on an absent key; this fails with a readable
    // message first.
    ASSERT_TRUE(keys.shortKeys.count("textA4") == 1 && keys.shortKeys.count("syno7") == 1);
    for (const char* language : {"en", "sv", "de"}) {
        const GettextLocalization localization(language, kLocaleDir);
        for (const auto& [key, english] : keys.shortKeys) {
            const std::string text = localization.localized(key);
            if (std::string_view(language) == "en") {
                EXPECT_EQ(text, english) << "key \"" << key << "\"";
            } else {
                // English is an allowed fallback here, so these two checks cannot tell a
                // translation from it. The textA4 comparisons after the loop do that for one key.
                EXPECT_NE(text, key) << "language " << language;
                EXPECT_FALSE(text.empty()) << "language " << language << ", key \"" << key << "\"";
            }
        }
    }
    // The high-light advice reads in Swedish and German.
    EXPECT_NE(GettextLocalization("sv", kLocaleDir).localized("textA4"), keys.shortKeys.at("textA4"));
    EXPECT_NE(GettextLocalization("de", kLocaleDir).localized("textA4"), keys.shortKeys.at("textA4"));
}

TEST(GettextLocalization, MissingKeysYieldTheKey) {
    const GettextLocalization localization("sv", kLocaleDir);
    EXPECT_EQ(localization.localized("No such text"), "No such text");
    // Shaped like a short key such as textA4, but without an entry: the shape alone earns no
    // special treatment.
    EXPECT_EQ(localization.localized("textZ9"), "textZ9");
    // Differs from the existing key "LocUS" in case only, so lookups must be case-sensitive.
    EXPECT_EQ(localization.localized("locus"), "locus");
    // The empty msgid is where a catalogue keeps its header.
    EXPECT_EQ(localization.localized(""), "");
}

// Counts go through each catalogue's own plural rule, not a test for 1 in
// the code; a text no catalogue has keeps English's two forms.
TEST(GettextLocalization, CountsTakeTheFormTheLanguagesPluralRuleNames) {
    struct Case {
        const char* language;
        std::int64_t n;
        const char* expected;
    };
    // The placeholder stays in the result; only the form is chosen. Zero takes the plural, and
    // 1000001 shows that the German rule looks at the whole number, not its last digit. For -1 the
    // singular is expected: ngettext takes an unsigned long, in which a raw -1 would turn into a
    // huge count and select the plural.
    const Case cases[] = {
        {"sv", 1, "{count} mätning"},         {"sv", 2, "{count} mätningar"}, {"sv", 0, "{count} mätningar"},
        {"sv", -1, "{count} mätning"},        {"de", 1, "{count} Messung"},   {"de", 2, "{count} Messungen"},
        {"de", 1000001, "{count} Messungen"}, {"en", 1, "{count} reading"},   {"en", 2, "{count} readings"},
    };
    for (const char* language : {"sv", "de", "en"}) {
        const GettextLocalization localization(language, kLocaleDir);
        for (const auto& c : cases) {
            if (std::string_view(c.language) != language) continue;
            EXPECT_EQ(localization.localizedPlural("{count} reading", "{count} readings", c.n, "comment"), c.expected)
                << language << " " << c.n;
        }
        // This pair has no entry, so 1 and 3 must give the English forms under Swedish and German
        // as well.
        EXPECT_EQ(localization.localizedPlural("{count} cactus", "{count} cacti", 1), "{count} cactus") << language;
        EXPECT_EQ(localization.localizedPlural("{count} cactus", "{count} cacti", 3), "{count} cacti") << language;
        EXPECT_EQ(localization.localizedPlural("", "", 3), "") << "the header is no text";
    }
}

TEST(GettextLocalization, RangeLabelsUseTheLanguagesOwnDigitGrouping) {
    // Each '#' stands for the next number, written as ICU writes it there.
    struct Case {
        const char* language;
        // Used by the formatter only; the localization gets the bare language and has to arrive at
        // the same digits from that.
        const char* locale;
        const char* key;
        const char* pattern;
        std::vector<double> numbers;
    };
    // The key's own numbers are in English notation, and one key joins them with "à". Neither may
    // survive: "2,700 to 10,000 lux" has to read "2.700 bis 10.000 Lux" in German.
    const Case cases[] = {
        {"sv", "sv_SE", "2,700 to 10,000 lux", "# till # lux", {2700, 10000}},
        {"sv", "sv_SE", "More than 1,000 fc", "Över # fc", {1000}},
        {"sv",
         "sv_SE",
         "Medium Light Plant – 2,700 à 10,000 lux",
         "Växt för medelstarkt ljus – # till # lux",
         {2700, 10000}},
        {"de", "de_DE", "2,700 to 10,000 lux", "# bis # Lux", {2700, 10000}},
        {"de", "de_DE", "Low Light Plant – 500 to 2,700 lux", "Pflanze für wenig Licht – # bis # Lux", {500, 2700}},
    };
    for (const auto& c : cases) {
        NumberFormatter formatter(c.locale);
        formatter.setNumberStyle(NumberFormatter::Style::Decimal);
        std::string expected = c.pattern;
        for (const double number : c.numbers) {
            // Fills the leftmost '#' still there, so the numbers go in from left to right: "# bis
            // # Lux" becomes "2.700 bis # Lux", then "2.700 bis 10.000 Lux". A pattern needs at
            // least as many '#' as numbers, or find returns npos and replace throws. Taking the
            // digits from the formatter avoids spelling out ICU's Swedish separator, a no-break
            // space that looks like a plain one.
            expected.replace(expected.find('#'), 1, formatter.stringFromNumber(number));
        }
        const GettextLocalization localization(c.language, kLocaleDir);
        EXPECT_EQ(localization.localized(c.key), expected) << c.language << ": " << c.key;
    }
}

TEST(GettextLocalization, AcceptsLocaleNamesAndTagsAsLanguage) {
    struct Case {
        const char* language;
        const char* languages;
        const char* locUS;
    };
    // The list keeps the name as given, encoding included, but turns a tag's hyphen into an
    // underscore: "de-AT" becomes "de_AT:en". English is appended as the last resort unless the
    // name is already English, as with "en_GB". In "de:sv" the first language wins, and "fr",
    // which has no catalogue here, ends up with the English text.
    const Case cases[] = {
        {"sv_SE", "sv_SE:en", "LocSE"}, {"sv_FI.UTF-8", "sv_FI.UTF-8:en", "LocSE"},
        {"de-AT", "de_AT:en", "LocDE"}, {"de:sv", "de:sv:en", "LocDE"},
        {"en_GB", "en_GB", "LocUS"},    {"fr", "fr:en", "LocUS"},
    };
    for (const auto& c : cases) {
        const GettextLocalization localization(c.language, kLocaleDir);
        EXPECT_EQ(localization.languages(), c.languages) << c.language;
        EXPECT_EQ(localization.localized("LocUS"), c.locUS) << c.language;
    }
}

TEST(GettextLocalization, EmptyLanguageFollowsTheEnvironmentEvenWithoutInstalledLocales) {
    // Only C and C.UTF-8 are certain to exist: the Swedish and German locales
    // named here are usually not installed, which is the case that matters.
    struct Case {
        // An empty string and nullopt are separate inputs: a variable set to nothing, and one that
        // is not set.
        std::optional<std::string> language;
        std::optional<std::string> lcAll;
        std::optional<std::string> lcMessages;
        std::optional<std::string> lang;
        const char* languages;
        const char* locUS;
        const char* a4;
    };
    // Among the locale variables LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE
    // overrides them even when LANG is "C", as the fourth row shows, but an empty LANGUAGE does
    // not count, so in the fifth LC_ALL=C leads to English despite a German LANG.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "sv_SE.UTF-8", "sv_SE.UTF-8:en", "LocSE", "Starkt ljus"},
        {std::nullopt, "de_DE.UTF-8", std::nullopt, "sv_SE.UTF-8", "de_DE.UTF-8:en", "LocDE", "Viel Licht"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8:en", "LocDE", "Viel Licht"},
        {"sv", std::nullopt, std::nullopt, "C", "sv:en", "LocSE", "Starkt ljus"},
        {"", "C", std::nullopt, "de_DE.UTF-8", "en", "LocUS", "High Light"},
        {std::nullopt, std::nullopt, std::nullopt, "C.UTF-8", "en", "LocUS", "High Light"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "en", "LocUS", "High Light"},
    };
    for (const auto& c : cases) {
        // Declared before the localization so that the variables are in place when its constructor
        // runs, and are put back only after it is destroyed.
        const ScopedEnvironment environment{
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        const GettextLocalization localization("", kLocaleDir);
        const std::string description = "LANGUAGE=" + c.language.value_or("-") + " LC_ALL=" + c.lcAll.value_or("-") +
                                        " LC_MESSAGES=" + c.lcMessages.value_or("-") + " LANG=" + c.lang.value_or("-");
        EXPECT_EQ(localization.languages(), c.languages) << description;
        EXPECT_EQ(localization.localized("LocUS"), c.locUS) << description;
        EXPECT_EQ(localization.localized("A4"), c.a4) << description;
    }
}

TEST(GettextLocalization, ChosenLanguageWorksUnderAnyCLocale) {
    // Gettext ignores LANGUAGE while messages are in the plain C locale; the
    // process must end up in a UTF-8 locale with messages out of plain C.
    struct Case {
        std::optional<std::string> lcAll;
        std::optional<std::string> lcMessages;
        std::optional<std::string> lang;
    };
    // Four ways to end up in an unsuitable locale: plain C through LANG, its other name through
    // LC_ALL, a UTF-8 locale whose messages alone are C, and a name that no system has installed.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "C"},
        {"POSIX", std::nullopt, std::nullopt},
        {std::nullopt, "C", "C.UTF-8"},
        {std::nullopt, std::nullopt, "xx_XX.UTF-8"},
    };
    for (const auto& c : cases) {
        // LANGUAGE is unset in each row, so German can only come from the constructor's argument.
        const ScopedEnvironment environment{
            {"LANGUAGE", std::nullopt}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        const std::string description = "LC_ALL=" + c.lcAll.value_or("-") +
                                        " LC_MESSAGES=" + c.lcMessages.value_or("-") + " LANG=" + c.lang.value_or("-");
        const GettextLocalization localization("de", kLocaleDir);
        EXPECT_EQ(localization.localized("LocUS"), "LocDE") << description;
        // Gettext converts its texts to the codeset of the current locale; in a plain ASCII one,
        // letters such as "ä" could not come through.
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << description;
    }
}

TEST(GettextLocalization, WithoutCataloguesEveryKeyYieldsItself) {
    // The language is valid and only the directory is wrong. Even textA4 comes back raw, because
    // its English text is itself a catalogue entry.
    const GettextLocalization localization("sv", std::string(kLocaleDir) + "/no-such-directory");
    EXPECT_FALSE(localization.hasCatalogue());
    EXPECT_EQ(localization.localized("LocUS"), "LocUS");
    EXPECT_EQ(localization.localized("textA4"), "textA4");
}

// A locale directory short of a catalogue is named, so the app can say so
// instead of quietly showing raw keys ("SynoAirPlant") or English.
TEST(GettextLocalization, NamesTheCataloguesTheChosenLanguageLacks) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("quillow-catalogues-" + std::to_string(::getpid()));
    // Gives the path gettext looks for: directory, language, LC_MESSAGES, then the domain's .mo
    // file. It serves both to place the files and to state which paths are expected, so the two
    // cannot drift apart.
    const auto catalogue = [&](const char* language) {
        return (dir / language / "LC_MESSAGES" / "quillow.mo").string();
    };
    struct Case {
        std::vector<const char*> present;
        const char* language;
        std::vector<const char*> missing;
    };
    // The missing paths are compared in order, the chosen language before English. When English is
    // the chosen language it is listed once, not twice.
    const std::vector<Case> cases = {
        {{"en", "sv", "de"}, "sv", {}},
        {{"en", "sv"}, "sv_SE", {}},     // served by the plain language's catalogue
        {{"en", "sv_SE"}, "sv_SE", {}},  // or by its own
        {{"en"}, "en", {}},
        {{"en"}, "sv", {"sv"}},
        {{"sv"}, "sv", {"en"}},  // the short keys' English texts
        {{}, "de", {"de", "en"}},
        {{}, "en", {"en"}},
    };
    for (const auto& c : cases) {
        // Removes what the previous row left, since a leftover catalogue would count as present
        // and copy_file throws when its target exists. In rows with nothing present, the directory
        // itself does not exist either.
        fs::remove_all(dir);
        for (const char* language : c.present) {
            fs::create_directories(fs::path(catalogue(language)).parent_path());
            // The English catalogue stands in for each language: only the presence of a file
            // matters here, not its texts.
            fs::copy_file(std::string(kLocaleDir) + "/en/LC_MESSAGES/quillow.mo", catalogue(language));
        }
        const GettextLocalization localization(c.language, dir.string());
        std::vector<std::string> expected;
        for (const char* language : c.missing) expected.push_back(catalogue(language));
        EXPECT_EQ(localization.missingCatalogues(), expected)
            << c.language << " with " << c.present.size() << " present";
        // The message must be empty exactly when nothing is missing, must name each path, and must
        // stay on one line.
        const std::string line = missingCataloguesLine(localization.missingCatalogues());
        EXPECT_EQ(line.empty(), c.missing.empty()) << line;
        for (const auto& path : expected) EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // The checks in the loop are EXPECTs, which do not return, so the directory is removed after a
    // failed check too.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillow::platform
