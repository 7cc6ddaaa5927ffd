// The app's voice in its translations: German speaks to the user as "du"
// everywhere, and every language writes a unit after a number the way the
// measurement screen writes it.

#include "catalogue/LightLabels.h"
#include "core/IntensityClass.h"
#include "core/Units.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/l10n/L10nTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace quillow::shell {
namespace {

using platform::testing::kTranslationsDir;
using platform::testing::readPoFile;

std::u32string decoded(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
        out += point;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// The formal forms of address that appear in the text: "Sie", "Ihnen", "Ihr…".
// A capital "Sie" or "Ihr" opening a sentence may be "they" or "its", which
// the plant texts say often; `sentenceStartsCount` says whether those count.
std::vector<std::string> formalAddress(const std::string& text, bool sentenceStartsCount) {
    static const std::set<std::u32string> formal{U"Sie",   U"Ihnen", U"Ihr",   U"Ihre",
                                                 U"Ihrem", U"Ihren", U"Ihrer", U"Ihres"};
    const std::u32string s = decoded(text);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < s.size();) {
        if (!isLetter(s[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && isLetter(s[end])) ++end;
        const std::u32string word = s.substr(i, end - i);
        if (formal.contains(word)) {
            // Back over blanks, quotes, bullets and emoji to what precedes the word.
            std::size_t before = i;
            while (before > 0 && !isLetter(s[before - 1]) && (s[before - 1] < U'0' || s[before - 1] > U'9') &&
                   std::u32string_view(U".!?:\n").find(s[before - 1]) == std::u32string_view::npos) {
                --before;
            }
            const bool opensSentence = before == 0 || !isLetter(s[before - 1]);
            if (sentenceStartsCount || !opensSentence) {
                std::string shown;
                for (char32_t c : word) shown += static_cast<char>(c);
                found.push_back(shown);
            }
        }
        i = end;
    }
    return found;
}

TEST(Wording, TheFormalAddressFinderTellsYouFromTheyAndIts) {
    struct Case {
        const char* text;
        bool sentenceStartsCount;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"Geben Sie eine Zahl ein", false, {"Sie"}},
        {"Sag uns, was für Ihre Pflanzen gut ist.", false, {"Ihre"}},
        {"Sie mögen helles Licht. Ihr Saft ist giftig.", false, {}},
        {"Sie mögen helles Licht.", true, {"Sie"}},
        {"🌱🌱 Sie bevorzugen Wärme: Sie sind empfindlich.\n„Ihre“ Blätter", false, {}},
        {"die sie nachts zusammenlegt, ihre Blätter", true, {}},
        {"Möchten Sie ein Problem melden?", false, {"Sie"}},
    };
    for (const Case& c : cases) EXPECT_EQ(formalAddress(c.text, c.sentenceStartsCount), c.found) << c.text;
}

// The interface and the FAQ speak to the user and never of a plant as "Sie";
// the plant texts may open a sentence with "Sie" (they) or "Ihr" (its).
TEST(Wording, GermanAddressesTheUserAsDu) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::path, bool>> files{{fs::path(kTranslationsDir) / "de.po", true}};
    for (const auto& entry : fs::directory_iterator(fs::path(kTranslationsDir) / "content")) {
        const auto name = entry.path().filename().string();
        if (name.starts_with("de-")) files.emplace_back(entry.path(), name == "de-faq.po");
    }
    ASSERT_GE(files.size(), 3u);
    for (const auto& [file, speaksToTheUser] : files) {
        for (const auto& [id, text] : readPoFile(file.string())) {
            const auto found = formalAddress(text, speaksToTheUser);
            EXPECT_TRUE(found.empty()) << file.filename() << ": \"" << text << "\" says " << found.front();
        }
    }
}

// The unit words the app writes itself, after a number or a placeholder.
std::vector<std::string> unitWordsAfterNumbers(const std::string& text) {
    static const std::regex unit(R"((?:\d|%\d)\s+(lux|Lux|LUX|fc|Fc|FC)\b)");
    std::vector<std::string> words;
    for (std::sregex_iterator it(text.begin(), text.end(), unit), end; it != end; ++it) words.push_back((*it)[1]);
    return words;
}

TEST(Wording, TheAppsOwnTextsSpellTheUnitsAsTheMeasurementScreenDoes) {
    // The class ranges and the plants' light labels keep the wording they
    // were given ("Below 50 fc"): the app's own texts follow the reading.
    std::set<std::string> givenTexts;
    for (int cls = 1; cls <= 4; ++cls) {
        const auto& texts = core::intensityTexts(static_cast<core::IntensityClass>(cls));
        givenTexts.emplace(texts.luxRange);
        givenTexts.emplace(texts.footCandleRange);
    }
    for (int light = 2; light <= 4; ++light) {
        for (bool lux : {true, false}) givenTexts.emplace(*catalogue::longLightLabelKey(light, lux));
    }
    const auto interfaceTexts = readPoFile(std::string(kTranslationsDir) + "/sv.po");
    ASSERT_GT(interfaceTexts.size(), 100u);
    std::size_t checked = 0;
    for (const char* language : {"en", "sv", "de"}) {
        const platform::GettextLocalization l10n(language, QUILLOW_LOCALE_DIR);
        const std::string luxWord = l10n.localized(core::kLuxUnitKey, core::kLuxUnitComment);
        const std::string fcWord = l10n.localized(core::kFootCandleUnitKey, core::kFootCandleUnitComment);
        for (const auto& [id, unused] : interfaceTexts) {
            if (givenTexts.contains(id)) continue;
            const std::string text = l10n.localized(id);
            for (const auto& word : unitWordsAfterNumbers(text)) {
                ++checked;
                const bool isLux = word[0] == 'l' || word[0] == 'L';
                EXPECT_EQ(word, isLux ? luxWord : fcWord) << language << ": \"" << text << "\"";
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

// Keys that read differently from the English shown for them.
TEST(Wording, EnglishWritesOkInCapitals) {
    const platform::GettextLocalization english("en", QUILLOW_LOCALE_DIR);
    EXPECT_EQ(english.localized("Ok", "Affirmative Button for Alert Dialog Box"), "OK");
}

}  // namespace
}  // namespace quillow::shell
