/*
 * Reads the sources that localization tests compare with: the plant catalogue and the PO files.
 * Both parsers get their lines from readLines and recognise them by prefix, passing over what they
 * do not know. A file that cannot be read is reported as a test failure but still yields an empty
 * result, so callers carry on with no entries. The paths are macros the build has to define.
 */
#pragma once

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quillow::platform::testing {

inline constexpr const char* kLocaleDir = QUILLOW_LOCALE_DIR;
inline constexpr const char* kCatalogueFile = QUILLOW_CATALOGUE_FILE;
inline constexpr const char* kTranslationsDir = QUILLOW_L10N_SOURCE_DIR;

inline std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Moving is fine because getline clears the string before it fills it again.
        lines.push_back(std::move(line));
    }
    return lines;
}

// The plant catalogue as the translations see it: every title, and every
// short key with the English body it stands for.
struct CatalogueKeys {
    std::vector<std::string> titles;
    std::map<std::string, std::string> shortKeys;
};

inline CatalogueKeys readCatalogueKeys(const std::string& path = kCatalogueFile) {
    CatalogueKeys keys;
    std::string descriptionKey;
    std::string namesKey;
    const auto lines = readLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Keys hold for one record only; otherwise a body without a key would be stored under the
        // previous record's.
        if (line.rfind("@record ", 0) == 0) {
            descriptionKey.clear();
            namesKey.clear();
        } else if (line.rfind("title: ", 0) == 0) {
            keys.titles.push_back(line.substr(7));
        } else if (line.rfind("description: key ", 0) == 0) {
            descriptionKey = line.substr(17);
        } else if (line.rfind("names: key ", 0) == 0) {
            namesKey = line.substr(11);
        } else if (line == "@description" || line == "@names") {
            std::vector<std::string> body;
            // Stops in front of the next '@' line so the outer loop still sees it. A body
            // therefore cannot contain a line that starts with '@'.
            while (i + 1 < lines.size() && lines[i + 1].rfind('@', 0) != 0) {
                body.push_back(lines[++i]);
            }
            // Blank lines at the end only separate sections; those inside the body are kept.
            while (!body.empty() && body.back().empty()) {
                body.pop_back();
            }
            std::string text;
            for (std::size_t j = 0; j < body.size(); ++j) {
                text += (j > 0 ? "\n" : "") + body[j];
            }
            const std::string& key = line == "@description" ? descriptionKey : namesKey;
            if (!key.empty()) {
                // When a key occurs again, the first text stays.
                keys.shortKeys.emplace(key, text);
            }
        }
    }
    return keys;
}

// msgid -> msgstr of a PO file, header left out. Enough of the format for
// our own catalogues: no plurals, no contexts.
inline std::map<std::string, std::string> readPoFile(const std::string& path) {
    auto unquote = [](const std::string& quoted) {
        std::string text;
        // Starts after the opening quote and ends before the closing one.
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            char c = quoted[i];
            // The bound keeps a backslash from taking the closing quote as its escaped character.
            if (c == '\\' && i + 2 < quoted.size()) {
                const char next = quoted[++i];
                c = next == 'n' ? '\n' : next == 't' ? '\t' : next;
            }
            text += c;
        }
        return text;
    };
    std::map<std::string, std::string> entries;
    std::string msgid;
    std::string msgstr;
    // Never stored; it gives continuation lines after msgid_plural somewhere to go.
    std::string plural;
    // The string that a continuation line extends, null until the first msgid.
    std::string* current = nullptr;
    auto flush = [&] {
        // Only an entry that got as far as its msgstr is stored, and the empty msgid, the header,
        // is dropped.
        if (current == &msgstr && !msgid.empty()) {
            EXPECT_TRUE(entries.emplace(msgid, msgstr).second) << "duplicate msgid in " << path << ": " << msgid;
        }
        msgid.clear();
        msgstr.clear();
        current = nullptr;
    };
    for (const auto& line : readLines(path)) {
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            msgid = unquote(line.substr(6));
            current = &msgid;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            current = &plural;
            plural = unquote(line.substr(13));
        } else if (line.rfind("msgstr ", 0) == 0) {
            msgstr = unquote(line.substr(7));
            current = &msgstr;
        } else if (line.rfind("msgstr[", 0) == 0) {
            // A plural entry: its forms, one a line, under the singular's msgid.
            if (current == &msgstr) msgstr += '\n';
            // Skips past "msgstr[0] ". The forms end up joined by newlines, as in "{count}
            // mätning\n{count} mätningar".
            msgstr += unquote(line.substr(line.find(' ') + 1));
            current = &msgstr;
        } else if (line.rfind('"', 0) == 0 && current != nullptr) {
            *current += unquote(line);
        }
    }
    // No further msgid follows the last entry to store it.
    flush();
    return entries;
}

using quillow::testing::ScopedEnvironment;

}  // namespace quillow::platform::testing
