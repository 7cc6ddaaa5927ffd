// The plant list in its tab: sections per language, the refresh when the unit
// or hemisphere changed, the row's segue, and input a user should not send.
#include "tests/plants/PlantListApp.h"

#include "core/PreferenceKeys.h"

#include <gmock/gmock.h>

namespace quillow::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LanguageCase {
    const char* language;
    const char* region;
    std::vector<std::string> tail;  // the collation's last section titles
    const char* query;              // a common name of the language
    const char* findsTitle;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class PlantListLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PlantListLanguages, SectionsFollowTheLanguageAndSearchFindsItsNames) {
    const auto& c = GetParam();
    PlantListApp app(inLanguage(c.language, c.region));
    const auto& titles = app.list().collation.sectionTitles();
    ASSERT_GE(titles.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(titles.end() - static_cast<std::ptrdiff_t>(c.tail.size()), titles.end()),
              c.tail);
    // Every record sits in the section its title files under, in collation order.
    for (const auto& section : app.list().list_section_row) {
        for (const auto& record : section.arrayPlantData) {
            const auto& all = app.list().collation.sectionTitles();
            EXPECT_EQ(all[static_cast<std::size_t>(app.list().collation.sectionForText(record->title))], section.title);
        }
    }
    app.search(c.query);
    EXPECT_THAT(app.shownTitles(), Contains(c.findsTitle));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PlantListLanguages,
    ::testing::Values(LanguageCase{"en", "US", {"Y", "Z", "#"}, "bárbara", "Cylindrical Snake Plant"},
                      LanguageCase{"sv", "SE", {"Z", "Å", "Ä", "Ö", "#"}, "elefant", "Elefantfot"},
                      LanguageCase{"de", "DE", {"Y", "Z", "#"}, "glucksfeder", "Glücksfeder"}));

TEST(PlantListRefresh, AUnitOrHemisphereChangeReloadsAtTheSameScrollPosition) {
    for (const bool hemisphere : {false, true}) {
        PlantListApp app;
        auto& list = app.list();
        list.tableView.setContentOffset({0, 1234}, false);
        const auto reloads = list.tableView.reloadCount();
        app.app->gestures().selectTab(0);
        app.idle();
        if (hemisphere) app.prefs().setBool(core::PreferenceKey::southernHemisphere, true);
        else app.prefs().setString(core::PreferenceKey::unit, app.state().isUnitLux ? "unit_Fc" : "unit_Lux");
        app.app->gestures().selectTab(1);
        app.idle();
        EXPECT_TRUE(app.logged("Refresh data"));
        EXPECT_GT(list.tableView.reloadCount(), reloads);
        EXPECT_EQ(list.tableView.contentOffset(), (platform::Point{0, 1234}));
    }
}

// A Swedish or German label must not contain another's ("Medelstarkt ljus"
// held "starkt ljus"): each label finds exactly the plants of its light need.
TEST(PlantListLanguages, EachLightLabelFindsExactlyThePlantsOfItsNeed) {
    for (const auto& [language, region] : {std::pair{"en", "US"}, {"sv", "SE"}, {"de", "DE"}}) {
        PlantListApp app(inLanguage(language, region));
        for (const int light : {core::LightCode::Low, core::LightCode::Medium, core::LightCode::High}) {
            std::string label;
            std::vector<int> wanted;
            for (const auto& record : app.list().wheel_table) {
                if (record->light != light) continue;
                label = record->light_private_string;
                wanted.push_back(record->unique_id);
            }
            ASSERT_FALSE(wanted.empty()) << language << " " << light;
            app.search(label);
            EXPECT_THAT(app.shownIds(), ::testing::UnorderedElementsAreArray(wanted)) << language << ": " << label;
        }
    }
}

TEST(PlantListRefresh, NoChangeNoRefresh) {
    PlantListApp app;
    app.app->gestures().selectTab(0);
    app.idle();
    app.app->gestures().selectTab(1);
    app.idle();
    EXPECT_FALSE(app.logged("Refresh data"));
}

TEST(PlantListRefresh, AFavouriteChangedElsewhereRefiltersOnReturn) {
    PlantListApp app;
    app.scope(1);
    ASSERT_THAT(app.shownIds(), IsEmpty());
    app.app->gestures().selectTab(0);
    app.idle();
    auto record = app.app->catalogue.entry(14);
    app.app->favourites.addFavourite(14, record.get());
    app.app->gestures().selectTab(1);
    app.idle();
    EXPECT_THAT(app.shownIds(), ElementsAre(14));
    EXPECT_FALSE(app.app->favourites.favouritesChanged);
}

// A favourite removed under the "Favorites" scope, then a unit change: the
// refresh consumes the favourites' change, and must not leave the removed
// plant on display. A search is filtered again the same way.
TEST(PlantListRefresh, AFavouriteRemovedBeforeAUnitChangeLeavesTheFilteredList) {
    for (const bool searching : {false, true}) {
        PlantListApp app({}, {14, 6});
        app.scope(1);
        if (searching) app.search("fern");
        ASSERT_THAT(app.shownIds(), Contains(14));
        app.app->gestures().selectTab(3);
        app.idle();
        app.app->favourites.removeFavourite(14, app.app->catalogue.entry(14).get());
        app.prefs().setString(core::PreferenceKey::unit, app.state().isUnitLux ? "unit_Fc" : "unit_Lux");
        app.app->gestures().selectTab(1);
        app.idle();
        EXPECT_TRUE(app.logged("Refresh data"));
        EXPECT_THAT(app.shownIds(), ::testing::Not(Contains(14))) << (searching ? "searching" : "scope alone");
        if (!searching) {
            EXPECT_THAT(app.shownIds(), ElementsAre(6));
        }
        EXPECT_FALSE(app.app->favourites.favouritesChanged);
    }
}

// Tapping the Plants tab again while a plant is open goes back to the list,
// its row no longer selected.
TEST(PlantListSegue, TappingThePlantsTabAgainGoesBackToTheList) {
    PlantListApp app;
    EXPECT_TRUE(app.app->gestures().selectRow("tableView", 0, 0));
    app.advance(1);
    ASSERT_EQ(app.front(), "PlantDetailViewController");
    EXPECT_TRUE(app.app->gestures().selectTab(1));
    app.advance(1);
    EXPECT_EQ(app.front(), "MyTableViewController");
    EXPECT_FALSE(app.list().tableView.indexPathForSelectedRow());
    // Already at the list, the tab tapped again changes nothing.
    EXPECT_TRUE(app.app->gestures().selectTab(1));
    app.advance(1);
    EXPECT_EQ(app.front(), "MyTableViewController");
}

TEST(PlantListSegue, ARowWithoutADetailScreenLogsAndStays) {
    PlantListApp app;
    // A layout whose detail scene makes nothing.
    app.app->storyboard.registerScene(std::string(plants::kPlantDetailScene), nullptr);
    EXPECT_TRUE(app.app->gestures().selectRow("tableView", 0, 0));
    app.idle();
    EXPECT_EQ(app.front(), "MyTableViewController");
    EXPECT_TRUE(app.logged("ShowPlantDetails: no plant detail screen to show"));
    EXPECT_FALSE(app.list().tableView.indexPathForSelectedRow());
}

TEST(PlantListSegue, ARowOpensItsPlantAndBackReturns) {
    PlantListApp app;
    app.search("ficus");
    EXPECT_TRUE(app.app->gestures().selectRow("tableView", 0, 0));
    app.advance(1);
    EXPECT_EQ(app.front(), "PlantDetailViewController");
    EXPECT_TRUE(app.app->gestures().back());
    app.advance(1);
    EXPECT_EQ(app.front(), "MyTableViewController");
    EXPECT_FALSE(app.list().tableView.indexPathForSelectedRow());
}

TEST(PlantListGestures, RefusesRowsAndScopesTheTableLacks) {
    PlantListApp app;
    EXPECT_FALSE(app.app->gestures().selectRow("tableView", 99, 0));
    EXPECT_FALSE(app.app->gestures().selectRow("tableView", 0, -1));
    EXPECT_FALSE(app.app->gestures().scope(2));
    EXPECT_FALSE(app.app->gestures().scope(-1));
    EXPECT_TRUE(app.app->gestures().selectRow("noSuchTable", 0, 0).unknown);
}

// Text no keyboard would send: no crash, a result, and the field holds valid UTF-8.
TEST(PlantListBadInput, OddSearchTextsGiveAResult) {
    PlantListApp app;
    const std::vector<std::string> texts{std::string(10000, 'a'),
                                         std::string(10000, 'x') + "ficus",
                                         "fic\x01us\t\n",
                                         std::string("\xff\xfe fic \xc3"),
                                         "\xcc\x81",
                                         std::string("fi\0cus", 6)};
    for (const auto& text : texts) {
        app.search(text);
        const auto& field = app.list().searchController.searchBar().text();
        EXPECT_EQ(field, platform::validUtf8(field));
        app.app->log.takeLines();
    }
    // A lone combining mark folds to nothing: like an empty query, every plant.
    app.search("\xcc\x81");
    EXPECT_EQ(app.shownIds().size(), 133u);
    app.search(std::string(10000, 'a'));
    EXPECT_THAT(app.shownIds(), IsEmpty());
}

}  // namespace
}  // namespace quillow::testing
