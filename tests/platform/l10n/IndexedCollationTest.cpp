// Alphabetical sections per language on ICU's alphabetic index.
#include "platform/l10n/IndexedCollation.h"
#include "platform/l10n/Locale.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace quillow::platform {
namespace {

// The section is given by its title rather than its index, because indexes shift with the
// language's alphabet.
struct FilingCase {
    const char* locale;
    const char* text;
    const char* section;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilingCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FilingCase& c, std::ostream* os) { *os << c.locale << " " << c.text; }

class SectionOfText : public ::testing::TestWithParam<FilingCase> {};

TEST_P(SectionOfText, FilesUnderTheLanguagesLetter) {
    const auto& c = GetParam();
    Locale locale(c.locale);
    IndexedCollation collation(locale);
    const int section = collation.sectionForText(c.text);
    // These two must be ASSERTs: the index is used as a subscript below.
    ASSERT_GE(section, 0);
    ASSERT_LT(section, static_cast<int>(collation.sectionTitles().size()));
    EXPECT_EQ(collation.sectionTitles()[static_cast<std::size_t>(section)], c.section);
}

// Digits, symbols, the empty text and letters of another script, such as the Greek "Ω", go under
// "#". An accented letter goes under its base letter unless the language counts it as its own:
// "Äpfel" is under A in German, "Äppelträd" under Ä in Swedish.
INSTANTIATE_TEST_SUITE_P(Languages, SectionOfText,
                         ::testing::Values(FilingCase{"en_US", "aloe", "A"}, FilingCase{"en_US", "Zebra Plant", "Z"},
                                           FilingCase{"en_US", "Élan", "E"}, FilingCase{"en_US", "3D fern", "#"},
                                           FilingCase{"en_US", "★ star", "#"}, FilingCase{"en_US", "Ωmega", "#"},
                                           FilingCase{"en_US", "", "#"}, FilingCase{"sv_SE", "Äppelträd", "Ä"},
                                           FilingCase{"sv_SE", "Ölandstok", "Ö"}, FilingCase{"sv_SE", "Ålandsros", "Å"},
                                           FilingCase{"sv_SE", "Zinnia", "Z"}, FilingCase{"de_DE", "Ölbaum", "O"},
                                           FilingCase{"de_DE", "Übertopf", "U"}, FilingCase{"de_DE", "Äpfel", "A"},
                                           FilingCase{"de_DE", "100 Tage", "#"}));

TEST(IndexedCollation, TitlesInTheLanguagesOrderWithOthersLast) {
    Locale english("en_US");
    IndexedCollation english_index(english);
    const auto& en = english_index.sectionTitles();
    // The 26 letters plus "#", which puts Z at index 25.
    ASSERT_EQ(en.size(), 27u);
    EXPECT_EQ(en.front(), "A");
    EXPECT_EQ(en[25], "Z");
    EXPECT_EQ(en.back(), "#");

    Locale swedish("sv_SE");
    IndexedCollation sv(swedish);
    const auto& titles = sv.sectionTitles();
    ASSERT_GE(titles.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(titles.end() - 5, titles.end()),
                ::testing::ElementsAre("Z", "Å", "Ä", "Ö", "#"));

    Locale german("de_DE");
    // Copied by plain auto, so the titles outlive the temporary collation they come from.
    const auto de = IndexedCollation(german).sectionTitles();
    EXPECT_THAT(de, ::testing::Not(::testing::Contains("Ä")));
    EXPECT_EQ(de.back(), "#");
}

TEST(IndexedCollation, SortsByTheLanguagesCollationKeepingEqualsInOrder) {
    Locale swedish("sv_SE");
    IndexedCollation sv(swedish);
    // Each number is the item's starting position. The two "Ask" entries must stay as 2 before 3,
    // and Swedish puts Ä and Ö after Z, which gives Ask, Ask, Zon, Äng, Ört.
    std::vector<std::pair<std::string, int>> items{{"Ört", 0}, {"Zon", 1}, {"Ask", 2}, {"Ask", 3}, {"Äng", 4}};
    sv.sort(items, [](const auto& item) -> const std::string& { return item.first; });
    std::vector<int> order;
    for (const auto& item : items) order.push_back(item.second);
    EXPECT_THAT(order, ::testing::ElementsAre(2, 3, 1, 4, 0));

    Locale german("de_DE");
    IndexedCollation de(german);
    // The same pair compares in opposite ways: Ä sorts with A in German but after Z in Swedish.
    EXPECT_LT(de.compare("Ähre", "Bach"), 0);
    EXPECT_GT(sv.compare("Ähre", "Bach"), 0);
}

TEST(IndexedCollation, InvalidUtf8AndTheRootLocaleStillFile) {
    Locale root("C");
    IndexedCollation collation(root);
    EXPECT_FALSE(collation.sectionTitles().empty());
    EXPECT_EQ(collation.sectionTitles().back(), "#");
    // The bytes FF and FE never occur in UTF-8. Which section they land in is left open; it only
    // has to be a valid index.
    const int section = collation.sectionForText("\xff\xfe broken");
    EXPECT_GE(section, 0);
    EXPECT_LT(section, static_cast<int>(collation.sectionTitles().size()));
}

}  // namespace
}  // namespace quillow::platform
