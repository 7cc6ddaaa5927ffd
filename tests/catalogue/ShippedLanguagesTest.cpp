// The catalogue read through the compiled translation catalogues. gettext's
// language is process-wide: every case sets its own, and CTest runs each case
// in a process of its own.

#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/l10n/Locale.h"

#include <gtest/gtest.h>

namespace quillow::catalogue {
namespace {

struct LanguageCase {
    const char* language;
    const char* locale;
    std::size_t regionalSize;
    const char* africanVioletTitle;
    const char* africanVioletExposure;  // how its description starts
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class ShippedLanguage : public ::testing::TestWithParam<LanguageCase> {};

// Titles are translated everywhere; texts read in the language for the plants
// of its own list (the violet is on the German list, not on the Swedish one).
TEST_P(ShippedLanguage, TitlesAndTextsReadInTheLanguageOfItsList) {
    const auto& c = GetParam();
    platform::GettextLocalization l10n(c.language, QUILLOW_LOCALE_DIR);
    platform::Log log;
    platform::Locale locale(c.locale);
    PlantCatalogue catalogue(l10n, log, locale);

    EXPECT_EQ(catalogue.regionalPlantList().size(), c.regionalSize);
    const auto violet = catalogue.entry(36);  // its description has a short key
    ASSERT_NE(violet, nullptr);
    EXPECT_EQ(violet->title, c.africanVioletTitle);
    EXPECT_EQ(violet->text.rfind(c.africanVioletExposure, 0), 0u) << violet->text.substr(0, 40);
    EXPECT_EQ(violet->light_private_string.empty(), false);
    // The advice record keyed by a short key reads in English too.
    EXPECT_NE(catalogue.intensityAdviceRecords()[3]->text, "textA4");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage,
                         ::testing::Values(LanguageCase{"en", "en_US", 133, "African Violet", "· Exposure:"},
                                           LanguageCase{"sv", "sv_SE", 29, "Saintpaulia", "· Exposure:"},
                                           LanguageCase{"de", "de_DE", 110, "Usambaraveilchen", "· Licht:"}));

}  // namespace
}  // namespace quillow::catalogue
