// The catalogue in Swedish and German: every record of a language's list
// reads in that language with the English text's shape, and the hemisphere
// rewrite turns its directions and headings for southern readers.

#include "catalogue/HemisphereRewrite.h"
#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/l10n/Locale.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quillow::catalogue {
namespace {

struct Texts {
    std::string title;
    std::string text;
    std::string names;
    int light = 0;
};

// Every record a language shows (its list and the four advice texts), read
// through that language's catalogue. Gettext's language is process-wide, so
// the texts are copied out before the next language is read.
std::map<int, Texts> readTexts(const char* language, const char* locale) {
    platform::GettextLocalization l10n(language, QUILLOW_LOCALE_DIR);
    platform::Log log;
    platform::Locale place(locale);
    PlantCatalogue catalogue(l10n, log, place);
    std::map<int, Texts> texts;
    auto records = catalogue.regionalPlantList();
    for (const auto& advice : catalogue.intensityAdviceRecords()) records.push_back(advice);
    for (const auto& record : records) {
        if (record && record->light != core::LightCode::AllPlants) {
            texts[record->unique_id] = {record->title, record->text, record->synonyme, record->light};
        }
    }
    return texts;
}

// A text's shape: per line, blank or the marker it starts with (a bullet or
// an emoji), so translations keep the English layout line by line.
std::vector<std::string> shape(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            lines.push_back("blank");
        } else if (line.rfind("· ", 0) == 0) {
            lines.push_back("bullet");
        } else if (static_cast<unsigned char>(line[0]) >= 0xE2) {
            lines.push_back(line.substr(0, line.find(' ')));  // 🌱, 🌱🌱, ✔️ …
        } else {
            lines.push_back("text");
        }
    }
    return lines;
}

int count(const std::string& text, std::string_view part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

struct LanguageCase {
    const char* language;
    const char* locale;
    const HemisphereLanguage* words;
    const char* northWindow;  // how the texts name a window facing north…
    const char* southWindow;  // …and one facing south
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class TranslatedCatalogue : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TranslatedCatalogue, EveryRecordOfTheListReadsInTheLanguageWithTheEnglishShape) {
    const auto& c = GetParam();
    const auto english = readTexts("en", "en_US");
    const auto translated = readTexts(c.language, c.locale);
    ASSERT_GT(translated.size(), 20u);
    for (const auto& [id, texts] : translated) {
        const auto& source = english.at(id);
        EXPECT_NE(texts.text, source.text) << c.language << " record " << id << " has no translated description";
        EXPECT_EQ(shape(texts.text), shape(source.text)) << c.language << " record " << id;
        const bool advice = id >= 1 && id <= 4;
        const auto& heading = advice ? c.words->advice.northern : c.words->description.northern;
        EXPECT_EQ(count(texts.text, heading), 1) << c.language << " record " << id << " lacks \"" << heading << "\"";
        if (!source.names.empty() && !advice) {
            EXPECT_NE(texts.names, source.names) << c.language << " record " << id << " has English common names";
        }
        // Metric only: the imperial figures of the English are dropped.
        for (const char* imperial : {"°F", " ft)", " feet", " inches"}) {
            EXPECT_EQ(texts.text.find(imperial), std::string::npos) << c.language << " record " << id;
        }
    }
}

TEST_P(TranslatedCatalogue, SouthernReadersGetTheDirectionsAndHeadingsTurned) {
    const auto& c = GetParam();
    int turned = 0;
    for (const auto& [id, texts] : readTexts(c.language, c.locale)) {
        const bool advice = id >= 1 && id <= 4;
        const auto& headings = advice ? c.words->advice : c.words->description;
        ASSERT_EQ(&hemisphereLanguageOf(texts.text), c.words) << c.language << " record " << id;
        const std::string south = rewriteHemisphereText(texts.text, true, headings, *c.words);
        EXPECT_EQ(count(south, headings.southern), 1) << c.language << " record " << id;
        EXPECT_EQ(rewriteHemisphereText(south, false, headings, *c.words), texts.text) << c.language << " " << id;
        // Windows facing north face south for a southern reader, and the other way round.
        const int north = count(texts.text, c.northWindow), southWindows = count(texts.text, c.southWindow);
        EXPECT_EQ(count(south, c.southWindow), north) << c.language << " record " << id;
        EXPECT_EQ(count(south, c.northWindow), southWindows) << c.language << " record " << id;
        turned += north;
    }
    EXPECT_GE(turned, 3) << "the texts name directions with the words the rewrite knows";
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedCatalogue,
                         ::testing::Values(LanguageCase{"sv", "sv_SE", &kSwedishHemisphere, "mot norr", "mot söder"},
                                           LanguageCase{"de", "de_DE", &kGermanHemisphere, "Nordfenster",
                                                        "Südfenster"}),
                         [](const auto& param) { return std::string(param.param.language); });

}  // namespace
}  // namespace quillow::catalogue
