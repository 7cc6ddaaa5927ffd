#include "catalogue/CatalogueContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::catalogue {
namespace {

const std::string kGenerics = "@generic low\nLow text\n@end\n"
                              "@generic medium\nMedium text\n@end\n"
                              "@generic high\nHigh text\n@end\n";

const std::string kRecord5 = "@record 5\n"
                             "title: Chinese evergreen\n"
                             "science: \"Aglaonema \\\"x\\\"\\\\\\n\"\n"
                             "light: 2\n"
                             "image: 00_stock_Aglaonema.png\n"
                             "description: own\n"
                             "names: own\n"
                             "@description\n"
                             "Exposure: low\n"
                             "\n"
                             "# not a comment inside a text\n"
                             "\n"
                             "\n"
                             "@names\n"
                             "Common names: a, b\n"
                             "@end\n";

TEST(CatalogueContent, ReadsFieldsBodiesAndResolvesEveryKindOfKey) {
    const std::string text =
        "# comment\n\n" + kRecord5 +
        "@record 1\ntitle: A1\nscience: \" \"\nlight: 2\nimage: i\n"
        "description: key textA1\nnames: as 5\n@description\nAdvice\n@end\n"
        "@record 6\ntitle: T\nscience: \"S\"\nlight: 4\nimage: j\n"
        "description: generic high\nnames: key plant555 Pleomele syno\n@names\nCommon name: x\n@end\n"
        "@record 32\ntitle: All plants\nscience: \" \"\nlight: 0\nimage: k\n"
        "description: placeholder\nnames: empty\n@description\nAll plants\n@end\n" +
        kGenerics;
    const CatalogueContent content = parseCatalogueContent(text);
    ASSERT_EQ(content.records.size(), 4u);

    const ContentRecord& r5 = *content.find(5);
    EXPECT_EQ(r5.title, "Chinese evergreen");
    EXPECT_EQ(r5.science, "Aglaonema \"x\"\\\n");
    EXPECT_EQ(r5.light, 2);
    // Empty lines inside a text stay, trailing ones go; '#' inside a text is text.
    EXPECT_EQ(r5.descriptionKey, "Exposure: low\n\n# not a comment inside a text");
    EXPECT_EQ(r5.namesKey, "Common names: a, b");

    const ContentRecord& r1 = *content.find(1);
    EXPECT_EQ(r1.descriptionSource, DescriptionSource::ShortKey);
    EXPECT_EQ(r1.descriptionKey, "textA1");
    EXPECT_EQ(r1.namesKey, "Common names: a, b");  // "as 5" takes record 5's key

    const ContentRecord& r6 = *content.find(6);
    EXPECT_EQ(r6.descriptionKey, "High text");
    EXPECT_EQ(r6.namesKey, "plant555 Pleomele syno");

    const ContentRecord& r32 = *content.find(32);
    EXPECT_EQ(r32.light, 0);
    EXPECT_EQ(r32.descriptionKey, "All plants");
    EXPECT_FALSE(r32.namesKey.has_value());
    EXPECT_EQ(content.find(99), nullptr);
}

TEST(CatalogueContent, MalformedFilesAreRejectedWithTheFaultyLine) {
    const std::string minimal = "@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\n"
                                "description: generic low\nnames: empty\n@end\n";
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"hello\n" + kGenerics, 1, "expected \"@record"},
        {"@record x\n" + kGenerics, 1, "record id must be an integer"},
        {"@record 7\ntitle: T\n", 1, "not closed"},
        {minimal + minimal + kGenerics, 9, "record 7 is given twice"},
        {"@record 7\ntitle: T\ncolour: red\nscience: \"S\"\nlight: 3\nimage: i\ndescription: generic low\nnames: "
         "empty\n@end\n" +
             kGenerics,
         3, "unknown field \"colour\""},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\ndescription: generic low\nnames: empty\n@end\n" + kGenerics, 1,
         "no \"image:\" field"},
        {"@record 7\ntitle: T\ntitle: U\n@end\n", 3, "given twice"},
        {"@record 7\ntitle: T\nscience: S\nlight: 3\nimage: i\ndescription: generic low\nnames: empty\n@end\n" +
             kGenerics,
         3, "double quotes"},
        {"@record 7\ntitle: T\nscience: \"a\\tb\"\nlight: 3\nimage: i\ndescription: generic low\nnames: empty\n@end\n" +
             kGenerics,
         3, "unknown escape"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 1\nimage: i\ndescription: generic low\nnames: empty\n@end\n" +
             kGenerics,
         4, "light code"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: mine\nnames: empty\n@end\n" + kGenerics,
         6, "unknown description"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: own\nnames: empty\n@end\n" + kGenerics,
         6, "needs a @description"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: generic low\nnames: empty\n"
         "@names\nx\n@end\n" +
             kGenerics,
         7, "must not have a @names"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: own\nnames: empty\n"
         "@description\n\nx\n@end\n" +
             kGenerics,
         9, "must not start with an empty line"},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: own\nnames: empty\n"
         "@description\n@end\n" +
             kGenerics,
         8, "is empty"},
        {"@record 7\ntitle: T\n@banana\n@end\n", 3, "unexpected \"@banana\""},
        {"@record 7\ntitle: T\nscience: \"S\"\nlight: 3\nimage: i\ndescription: generic low\nnames: as 5\n@end\n" +
             kGenerics,
         1, "needs record 5"},
        {minimal + "@generic low\nL\n@end\n@generic high\nH\n@end\n", 14, "generic medium text is missing"},
        {minimal + "@generic dim\nL\n@end\n", 9, "unknown generic level"},
        {minimal + "@generic low\nL\n", 9, "not closed"},
    };
    for (const Case& c : cases) {
        try {
            parseCatalogueContent(c.text);
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(CatalogueContent, TheBuiltInFileHoldsTheWholeCatalogue) {
    const CatalogueContent& content = builtInCatalogueContent();
    ASSERT_EQ(content.records.size(), 138u);
    EXPECT_EQ(&content, &builtInCatalogueContent());  // parsed once

    for (int unused : {33, 93, 110, 117, 122}) EXPECT_EQ(content.find(unused), nullptr) << unused;
    for (int id = 1; id <= 4; ++id) {
        const ContentRecord& advice = *content.find(id);
        EXPECT_EQ(advice.title, "A" + std::to_string(id));
        EXPECT_EQ(advice.image, "00_stock_Aglaonema.png");
        EXPECT_EQ(advice.namesKey, content.find(5)->namesKey);
    }
    EXPECT_EQ(content.find(4)->descriptionKey, "textA4");
    EXPECT_EQ(content.find(-11)->title, "False Aralia");
    EXPECT_EQ(content.find(-11)->namesKey, "syno7");
    EXPECT_EQ(content.find(32)->science, " ");
    EXPECT_EQ(content.find(32)->image, "00_stock_Aglaonema");
    EXPECT_EQ(content.find(52)->science, "\n\n");
    EXPECT_EQ(content.find(140)->science, "\n");
    EXPECT_EQ(content.find(63)->title, "Baby\u2019s Tears");
    EXPECT_EQ(content.find(15)->descriptionKey, content.genericLow);
    EXPECT_EQ(content.genericLow.rfind("Exposure: low light, with no direct sunlight", 0), 0u);
    EXPECT_EQ(content.genericMedium.rfind("Exposure: medium light, with no direct sunlight", 0), 0u);
    EXPECT_EQ(content.genericHigh.rfind("Exposure: high light", 0), 0u);
    for (const ContentRecord& r : content.records) {
        if (r.id == 32) continue;
        const bool advice = r.id >= 1 && r.id <= 4;
        EXPECT_TRUE(advice ? r.light == 2 : (r.light >= 2 && r.light <= 4)) << r.id;
    }
}

// The texts of the built-in file as a reader sees them. The parsed records
// hold only the key of a short-keyed text, so its English body is read here.
struct Bodies {
    std::string description;
    std::string names;
};

std::map<int, Bodies> englishBodies(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::map<int, Bodies> bodies;
    int id = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("@record ", 0) == 0) {
            id = std::stoi(lines[i].substr(8));
        } else if (lines[i] == "@description" || lines[i] == "@names") {
            std::string& target = lines[i] == "@names" ? bodies[id].names : bodies[id].description;
            std::vector<std::string> body;
            while (i + 1 < lines.size() && lines[i + 1].rfind('@', 0) != 0) body.push_back(lines[++i]);
            while (!body.empty() && body.back().empty()) body.pop_back();
            target.clear();
            for (std::size_t j = 0; j < body.size(); ++j) target += (j > 0 ? "\n" : "") + body[j];
        }
    }
    return bodies;
}

bool isPlant(const ContentRecord& r) { return r.id != 32 && (r.id < 1 || r.id > 4); }

// The English description a plant shows.
std::string englishDescription(const CatalogueContent& content, const std::map<int, Bodies>& bodies,
                               const ContentRecord& r) {
    switch (r.descriptionSource) {
        case DescriptionSource::GenericLow: return content.genericLow;
        case DescriptionSource::GenericMedium: return content.genericMedium;
        case DescriptionSource::GenericHigh: return content.genericHigh;
        default: return bodies.at(r.id).description;
    }
}

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A heading line without the older entries' "· " prefix.
std::string withoutDot(const std::string& line) {
    const std::string dot = "\u00B7 ";
    return line.rfind(dot, 0) == 0 ? line.substr(dot.size()) : line;
}

TEST(CatalogueContent, EveryPlantDescriptionAgreesWithItsLightCode) {
    const CatalogueContent& content = builtInCatalogueContent();
    const auto bodies = englishBodies(builtInCatalogueText());
    const std::map<int, std::string> exposure = {{2, "low"}, {3, "medium"}, {4, "high"}};
    for (const ContentRecord& r : content.records) {
        if (!isPlant(r)) continue;
        const std::string text = englishDescription(content, bodies, r);
        const std::vector<std::string> lines = split(text, "\n");
        const std::string expected = "Exposure: " + exposure.at(r.light) + " light, with ";
        EXPECT_EQ(withoutDot(lines.front()).rfind(expected, 0), 0u)
            << r.id << " " << r.title << " (light " << r.light << ") opens \"" << lines.front() << "\"";
        const auto positioning = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return withoutDot(line).rfind("Suggested positioning:", 0) == 0;
        });
        EXPECT_EQ(positioning, 1) << r.id << " " << r.title;
    }
}

// " cast iron plant " for "Cast-iron plant": lower case, words only, padded so
// that a search finds whole words.
std::string searchForm(std::string_view text) {
    std::string out = " ";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) != 0) {
            out += static_cast<char>(std::tolower(u));
        } else if (out.back() != ' ') {
            out += ' ';
        }
    }
    if (out.back() != ' ') out += ' ';
    return out;
}

// Ids 1 and 2 (Very Low, Low) may name low-light plants as examples, id 3
// medium-light ones and id 4 high-light ones. A plant is known by its title
// and its common names; a name several plants share counts if one fits.
TEST(CatalogueContent, AdviceTextsNameOnlyPlantsOfTheirOwnClass) {
    const CatalogueContent& content = builtInCatalogueContent();
    const auto bodies = englishBodies(builtInCatalogueText());
    std::map<std::string, std::set<int>> lightsByName;
    for (const ContentRecord& r : content.records) {
        if (!isPlant(r)) continue;
        std::vector<std::string> names = {r.title};
        std::string common = r.namesSource == NamesSource::Own        ? *r.namesKey
                             : r.namesSource == NamesSource::ShortKey ? bodies.at(r.id).names
                                                                      : std::string();
        if (const auto colon = common.find(": "); colon != std::string::npos) {
            for (const auto& name : split(common.substr(colon + 2), ", ")) names.push_back(name);
        }
        for (const auto& name : names) lightsByName[searchForm(name)].insert(r.light);
    }

    int named = 0;
    for (int id = 1; id <= 4; ++id) {
        const int light = std::max(id, 2);
        const std::string advice = searchForm(bodies.at(id).description);
        for (const auto& [name, lights] : lightsByName) {
            if (advice.find(name) == std::string::npos) continue;
            ++named;
            EXPECT_TRUE(lights.contains(light)) << "A" << id << " names \"" << name.substr(1, name.size() - 2)
                                                << "\", which is not a plant of light code " << light;
        }
    }
    EXPECT_GT(named, 0) << "no plant named in any advice text: the names were not read";
}

// Copying a paragraph from one text into another is how a plant ends up with
// another plant's care notes. The heading lines of a plant text may repeat.
TEST(CatalogueContent, NoTwoTextsShareAParagraph) {
    const CatalogueContent& content = builtInCatalogueContent();
    const auto bodies = englishBodies(builtInCatalogueText());
    std::vector<std::pair<std::string, std::string>> texts = {{"generic low", content.genericLow},
                                                              {"generic medium", content.genericMedium},
                                                              {"generic high", content.genericHigh}};
    for (const ContentRecord& r : content.records) {
        const bool ownText =
            r.descriptionSource == DescriptionSource::Own || r.descriptionSource == DescriptionSource::ShortKey;
        if (ownText) texts.emplace_back(std::to_string(r.id) + " " + r.title, bodies.at(r.id).description);
    }
    std::map<std::string, std::string> firstSeenIn;
    for (const auto& [where, text] : texts) {
        auto paragraphs = split(text, "\n\n");
        if (withoutDot(paragraphs.front()).rfind("Exposure:", 0) == 0) paragraphs.erase(paragraphs.begin());
        for (const auto& paragraph : paragraphs) {
            const auto [seen, isNew] = firstSeenIn.emplace(paragraph, where);
            EXPECT_TRUE(isNew) << where << " repeats a paragraph of " << seen->second << ": " << paragraph;
        }
    }
}

}  // namespace
}  // namespace quillow::catalogue
