#include "platform/l10n/GettextLocalization.h"
#include "tests/platform/l10n/L10nTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Checks the translation sources against what looks texts up in them: the
// plant catalogue and the desktop app's QML scenes. A renamed title or a new
// scene text shows up here rather than as an untranslated screen.

namespace quillow::platform {
namespace {

using testing::kLocaleDir;
using testing::kTranslationsDir;
using testing::readCatalogueKeys;
using testing::readPoFile;

constexpr const char* kQmlDir = QUILLOW_QML_SOURCE_DIR;
constexpr const char* kTranslatedLanguages[] = {"sv", "de"};

std::map<std::string, std::string> readTranslations(std::string_view language) {
    return readPoFile(std::string(kTranslationsDir) + "/" + std::string(language) + ".po");
}

TEST(TranslationCatalogues, EveryCatalogueTitleIsTranslated) {
    const auto keys = readCatalogueKeys();
    ASSERT_EQ(keys.titles.size(), 138u);
    for (const char* language : kTranslatedLanguages) {
        const auto entries = readTranslations(language);
        for (const auto& title : keys.titles) {
            const auto found = entries.find(title);
            ASSERT_NE(found, entries.end()) << language << ".po has no entry for the title \"" << title << "\"";
            EXPECT_FALSE(found->second.empty()) << language << ".po leaves \"" << title << "\" untranslated";
        }
    }
}

// The range labels ("500 to 2,700 lux", "Medium Light Plant – 2,700 à 10,000
// lux") join their numbers with the word the language uses for "to", English
// included: a key may read otherwise, the text shown may not.
TEST(TranslationCatalogues, RangeLabelsJoinTheirNumbersWithTheLanguagesWordForTo) {
    const std::regex range(R"(\d (to|à) \d)");
    std::vector<std::string> keys;
    for (const auto& entry : readTranslations("sv")) {
        if (std::regex_search(entry.first, range)) keys.push_back(entry.first);
    }
    ASSERT_FALSE(keys.empty());
    for (const char* language : {"en", "sv", "de"}) {
        const GettextLocalization localization(language, kLocaleDir);
        const std::string joiner = " " + localization.localized("to") + " ";
        for (const auto& key : keys) {
            EXPECT_NE(localization.localized(key).find(joiner), std::string::npos)
                << language << ": \"" << localization.localized(key) << "\" (key \"" << key << "\") lacks \"" << joiner
                << "\"";
        }
    }
}

// One text a QML scene looks up: the first argument of a qsTr("…") or
// L10n.tr("…") call, its string literals joined where the call adds them up
// with +. `literal` is false when the argument mixes literals with anything
// else: no catalogue entry can match such a text.
struct QmlLookup {
    std::string id;
    int line = 0;
    bool literal = true;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; }

void appendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Walks a QML file as JavaScript: comments and strings outside the lookups are
// skipped, so a call quoted in either is not taken for a real one.
class QmlScanner {
public:
    explicit QmlScanner(std::string_view source) : s_(source) {}

    std::vector<QmlLookup> lookups() {
        std::vector<QmlLookup> found;
        while (i_ < s_.size()) {
            if (skipComment()) continue;
            if (atQuote()) {
                readLiteral();
            } else if (const std::size_t length = callAt(); length > 0) {
                i_ += length;
                if (auto lookup = readArgument()) found.push_back(std::move(*lookup));
            } else {
                ++i_;
            }
        }
        return found;
    }

private:
    bool startsWith(std::string_view text) const { return s_.substr(i_, text.size()) == text; }
    bool atQuote() const { return i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'' || s_[i_] == '`'); }

    bool skipComment() {
        if (startsWith("//")) {
            i_ = std::min(s_.find('\n', i_), s_.size());
            return true;
        }
        if (startsWith("/*")) {
            const std::size_t end = s_.find("*/", i_ + 2);
            i_ = end == std::string_view::npos ? s_.size() : end + 2;
            return true;
        }
        return false;
    }

    void skipBlanks() {
        while (i_ < s_.size()) {
            if (std::isspace(static_cast<unsigned char>(s_[i_])) != 0) {
                ++i_;
            } else if (!skipComment()) {
                return;
            }
        }
    }

    // Length of `qsTr(` or `L10n.tr(` (blanks allowed before the parenthesis)
    // starting here, else 0.
    std::size_t callAt() const {
        if (i_ > 0 && isIdentifierChar(s_[i_ - 1])) return 0;
        for (const std::string_view name : {"qsTr", "L10n.tr", "L10n.trn"}) {
            if (!startsWith(name)) continue;
            std::size_t j = i_ + name.size();
            while (j < s_.size() && std::isspace(static_cast<unsigned char>(s_[j])) != 0) ++j;
            if (j < s_.size() && s_[j] == '(') return j + 1 - i_;
        }
        return 0;
    }

    static bool isHex(std::string_view text, std::size_t digits) {
        return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
                   return std::isxdigit(static_cast<unsigned char>(c)) != 0;
               });
    }

    int lineAt(std::size_t position) const {
        return 1 + static_cast<int>(std::count(s_.begin(), s_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
    }

    // The text of the string literal starting here, with its escapes resolved.
    std::string readLiteral() {
        const char quote = s_[i_++];
        std::string text;
        while (i_ < s_.size() && s_[i_] != quote) {
            const char c = s_[i_++];
            if (c != '\\' || i_ >= s_.size()) {
                text += c;
                continue;
            }
            const char escaped = s_[i_++];
            const std::size_t digits = escaped == 'u' ? 4 : escaped == 'x' ? 2 : 0;
            if (digits > 0 && isHex(s_.substr(i_, digits), digits)) {
                appendUtf8(text, static_cast<unsigned>(std::stoul(std::string(s_.substr(i_, digits)), nullptr, 16)));
                i_ += digits;
            } else if (escaped == 'n') {
                text += '\n';
            } else if (escaped == 't') {
                text += '\t';
            } else if (escaped != '\n') {  // a backslash before a line end continues the line
                text += escaped;
            }
        }
        if (i_ < s_.size()) ++i_;  // the closing quote
        return text;
    }

    // After the opening parenthesis. A computed text (a variable, a call) is
    // not a catalogue key and gives nothing.
    std::optional<QmlLookup> readArgument() {
        skipBlanks();
        if (!atQuote()) return std::nullopt;
        QmlLookup lookup;
        lookup.line = lineAt(i_);
        for (;;) {
            lookup.id += readLiteral();
            skipBlanks();
            if (i_ < s_.size() && s_[i_] == '+') {
                ++i_;
                skipBlanks();
                if (atQuote()) continue;
                lookup.literal = false;
            } else if (i_ >= s_.size() || (s_[i_] != ')' && s_[i_] != ',')) {
                lookup.literal = false;
            }
            return lookup;
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

std::vector<QmlLookup> qmlLookups(std::string_view source) { return QmlScanner(source).lookups(); }

TEST(QmlLookups, ReadsTheLiteralTextOfEachLookupAndNothingElse) {
    struct Case {
        const char* source;
        std::vector<std::pair<std::string, bool>> expected;  // text, made of literals only
    };
    const Case cases[] = {
        {R"(text: qsTr("Close"))", {{"Close", true}}},
        {"body: qsTr(\"Aim at a leaf. \"\n           + \"Quillow reads it.\")",
         {{"Aim at a leaf. Quillow reads it.", true}}},
        {R"(text: L10n.tr("Ok", "button") + L10n.tr ( 'It\'s \u00e9\n' ))", {{"Ok", true}, {"It's \u00e9\n", true}}},
        {R"(text: qsTr("Illuminance: %1 lux").arg(Math.round(lux)))", {{"Illuminance: %1 lux", true}}},
        {R"(text: L10n.trn("Show all {count}", "Show all {count}", n, "button"))", {{"Show all {count}", true}}},
        {"// qsTr(\"a comment\")\n/* L10n.tr(\"a block\") */ text: \"qsTr('a string')\"", {}},
        {R"(a: qsTr(caption); b: myqsTr("x"); c: L10n.translate("y"); d: L10n.tr(key))", {}},
        {R"(text: qsTr("Light " + level) + qsTr("a" /* why */ + 'b'))", {{"Light ", false}, {"ab", true}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, bool>> found;
        for (const QmlLookup& lookup : qmlLookups(c.source)) found.emplace_back(lookup.id, lookup.literal);
        EXPECT_EQ(found, c.expected) << c.source;
    }
    EXPECT_EQ(qmlLookups("x: 1\n\ny: qsTr(\n  \"Late\")").at(0).line, 4);
}

std::vector<std::string> placeholders(const std::string& text) {
    static const std::regex placeholder("%[0-9]+|\\{[a-z]+\\}");
    std::vector<std::string> found(std::sregex_token_iterator(text.begin(), text.end(), placeholder),
                                   std::sregex_token_iterator());
    std::sort(found.begin(), found.end());
    // A plural entry holds each form: the same placeholders once each.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

TEST(TranslationCatalogues, EveryTextOfTheQmlScenesIsTranslated) {
    namespace fs = std::filesystem;
    std::vector<fs::path> scenes;
    for (const auto& entry : fs::recursive_directory_iterator(kQmlDir)) {
        if (entry.path().extension() == ".qml") scenes.push_back(entry.path());
    }
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty()) << "no QML scenes under " << kQmlDir;

    std::vector<std::pair<const char*, std::map<std::string, std::string>>> catalogues;
    for (const char* language : kTranslatedLanguages) catalogues.emplace_back(language, readTranslations(language));

    std::size_t checked = 0;
    for (const auto& scene : scenes) {
        std::ifstream in(scene, std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const QmlLookup& lookup : qmlLookups(source)) {
            const std::string where = scene.lexically_relative(kQmlDir).string() + ":" + std::to_string(lookup.line);
            if (!lookup.literal) {
                ADD_FAILURE() << where << ": the text looked up is not made of string literals only, so no "
                              << "catalogue entry can match it (it starts \"" << lookup.id << "\")";
                continue;
            }
            ++checked;
            for (const auto& [language, entries] : catalogues) {
                const auto found = entries.find(lookup.id);
                if (found == entries.end() || found->second.empty()) {
                    ADD_FAILURE() << where << ": " << language << ".po does not translate \"" << lookup.id << "\"";
                    continue;
                }
                EXPECT_EQ(placeholders(found->second), placeholders(lookup.id))
                    << where << ": " << language << ".po changes the placeholders of \"" << lookup.id << "\"";
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no qsTr or L10n.tr lookups found under " << kQmlDir;
}

}  // namespace
}  // namespace quillow::platform
