/*
 * Checks how Locale turns names into canonical ids and regional facts, how it reads the
 * environment, and how it compares and folds text. Each test walks a table and constructs its
 * Locale from the row, so the rows are independent of each other. Comparison depends on the
 * locale's alphabet, while folding is static and gives the same result for any locale.
 */
#include "platform/l10n/Locale.h"
#include "tests/platform/l10n/L10nTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillow::platform {
namespace {

using testing::ScopedEnvironment;

// Makes an absent code readable in the failure messages.
std::string describe(const std::optional<std::string>& value) { return value.value_or("(none)"); }

TEST(Locale, RegionalFactsPerLocale) {
    struct Case {
        const char* id;
        const char* canonical;
        // Has three states: nullopt means that the locale, such as root, does not settle the
        // question.
        std::optional<bool> metric;
        std::optional<std::string> country;
        std::optional<std::string> region;
    };
    // The rg keyword moves the region but not the country: "en_US@rg=gbzzzz" still reports US as
    // its country, yet GB as its region, and takes the metric system from there. A measure keyword
    // outranks both, and uksystem counts as metric. Tag extensions come out as ICU keywords, so
    // "-u-rg-sezzzz" becomes "@rg=sezzzz". An area number such as 419 is reported like a country
    // code.
    const Case cases[] = {
        {"en_US", "en_US", false, "US", "US"},
        {"sv_SE", "sv_SE", true, "SE", "SE"},
        {"de_DE", "de_DE", true, "DE", "DE"},
        {"en_GB", "en_GB", true, "GB", "GB"},
        {"fr_FR", "fr_FR", true, "FR", "FR"},
        {"en_AU", "en_AU", true, "AU", "AU"},
        {"en_LR", "en_LR", false, "LR", "LR"},
        {"es_419", "es_419", true, "419", "419"},
        // A language alone: the measurement system comes from its likely
        // country, but there is no country to report.
        {"sv", "sv", true, std::nullopt, std::nullopt},
        {"en", "en", false, std::nullopt, std::nullopt},
        {"C", "root", std::nullopt, std::nullopt, std::nullopt},
        {"POSIX", "root", std::nullopt, std::nullopt, std::nullopt},
        {"C.UTF-8", "root", std::nullopt, std::nullopt, std::nullopt},
        // POSIX names and BCP 47 tags.
        {"sv_SE.UTF-8", "sv_SE", true, "SE", "SE"},
        {"de_DE.ISO-8859-15@euro", "de_DE", true, "DE", "DE"},
        {"en-AU", "en_AU", true, "AU", "AU"},
        // The region override and the measurement-system keyword.
        {"en_US@rg=gbzzzz", "en_US@rg=gbzzzz", true, "US", "GB"},
        {"en-US-u-rg-sezzzz", "en_US@rg=sezzzz", true, "US", "SE"},
        {"en-US-u-ms-metric", "en_US@measure=metric", true, "US", "US"},
        {"en_GB@measure=ussystem", "en_GB@measure=ussystem", false, "GB", "GB"},
        {"en_US@measure=uksystem", "en_US@measure=uksystem", true, "US", "US"},
    };
    for (const auto& c : cases) {
        const Locale locale(c.id);
        EXPECT_EQ(locale.id(), c.canonical) << c.id;
        EXPECT_EQ(locale.usesMetricSystem(), c.metric) << c.id;
        EXPECT_EQ(locale.countryCode(), c.country) << c.id << ": " << describe(locale.countryCode());
        EXPECT_EQ(locale.regionCode(), c.region) << c.id << ": " << describe(locale.regionCode());
    }
}

TEST(Locale, EnvironmentLocaleTakesLcAllBeforeLang) {
    struct Case {
        std::optional<std::string> lcAll;
        std::optional<std::string> lang;
        const char* id;
    };
    // An empty LC_ALL counts as not set, so LANG decides. "C" is a real choice and gives root,
    // whatever LANG says.
    const Case cases[] = {
        {std::nullopt, "sv_SE.UTF-8", "sv_SE"}, {"en_GB.UTF-8", "sv_SE.UTF-8", "en_GB"},
        {"", "de_DE.UTF-8", "de_DE"},           {std::nullopt, std::nullopt, "root"},
        {"C", "de_DE.UTF-8", "root"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment environment{{"LC_ALL", c.lcAll}, {"LANG", c.lang}};
        EXPECT_EQ(Locale::fromEnvironment().id(), c.id) << c.lcAll.value_or("-") << " / " << c.lang.value_or("-");
        // An empty id has to mean the same as fromEnvironment, and both must run while the
        // variables are still set.
        EXPECT_EQ(Locale("").id(), c.id) << c.lcAll.value_or("-") << " / " << c.lang.value_or("-");
    }
}

TEST(Locale, ComparesIgnoringCaseButNotAccentsWithTheLocalesAlphabet) {
    struct Case {
        const char* locale;
        const char* a;
        const char* b;
        int expected;  // sign
    };
    // Accents only break ties between otherwise equal texts: "resume" comes before "résumé", but
    // in English "Ärtväxt" still precedes "Bark" because A before B decides first. In Swedish Ä is
    // a letter after Z, which reverses that pair.
    const Case cases[] = {
        {"en_US", "a", "A", 0},
        {"en_US", "Monstera", "MONSTERA", 0},
        {"en_US", "apple", "Banana", -1},
        {"en_US", "Zebra Plant", "aloe", 1},
        {"en_US", "a", "ä", -1},
        {"en_US", "resume", "résumé", -1},
        {"en_US", "Ärtväxt", "Bark", -1},
        {"de_DE", "Ähre", "Bach", -1},
        {"de_DE", "Äpfel", "äPFEL", 0},
        // Swedish sorts å, ä and ö after z.
        {"sv_SE", "ä", "z", 1},
        {"sv_SE", "Ärtväxt", "Bark", 1},
        {"sv_SE", "Åsna", "äpple", -1},
        {"sv_SE", "ÖGA", "öga", 0},
        {"sv_SE", "", "a", -1},
    };
    for (const auto& c : cases) {
        const Locale locale(c.locale);
        const int result = locale.localizedCaseInsensitiveCompare(c.a, c.b);
        // Reduces the result to its sign, as only that is specified: a result of 5 gives 1 - 0 =
        // 1, and -5 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.locale << ": \"" << c.a << "\" vs \"" << c.b << "\"";
        // Sorting relies on this symmetry: swapping the texts must negate the result, and equal
        // texts must give 0 both ways.
        EXPECT_EQ(-locale.localizedCaseInsensitiveCompare(c.b, c.a), result) << c.locale << ": swapped";
    }
}

TEST(Locale, FoldRemovesAccentsAndCase) {
    struct Case {
        const char* text;
        const char* folded;
    };
    // Folding can change the length: "ß" becomes "ss", and an invalid byte becomes the three bytes
    // of U+FFFD rather than being dropped. Precomposed and combining accents must give the same
    // result, so that either spelling finds the other.
    const Case cases[] = {
        {"Bárbara", "barbara"},
        {"espada de Santa Bárbara", "espada de santa barbara"},
        {"lança de São Jorge", "lanca de sao jorge"},
        {"ÅÄÖ åäö", "aao aao"},
        {"Crème Brûlée", "creme brulee"},
        {"Straße", "strasse"},
        {"İstanbul", "istanbul"},
        {"Ångström", "angstrom"},
        {"Ba\xcc\x81rbara", "barbara"},  // "á" written as "a" + U+0301
        {"Ørsted", "ørsted"},            // a letter of its own, not an accented o
        {"Spider Plant", "spider plant"},
        {"🌱 Ficus", "🌱 ficus"},
        {"", ""},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Locale::fold(c.text), c.folded) << c.text;
    }
    const Locale swedish("sv_SE");
    // Called through an object, but the function is static, so the Swedish locale has no say: Ä
    // folds to "a" even though Swedish sorts it as a separate letter.
    EXPECT_EQ(swedish.fold("Äpple"), "apple");
}

}  // namespace
}  // namespace quillow::platform
