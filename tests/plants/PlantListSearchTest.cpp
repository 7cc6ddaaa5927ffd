// The plant list's search and scopes, driven through the app as a user does.
#include "tests/plants/PlantListApp.h"

#include "platform/ui/NavigationController.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace quillow::testing {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

struct SearchCase {
    const char* query;
    std::vector<int> exactIds;          // when set: exactly these records
    std::vector<std::string> includes;  // titles that must be among the results
    bool none = false;
    bool everyHighLight = false;  // exactly the records of light code 4
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << '"' << c.query << '"'; }

class PlantSearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PlantSearchCases, FindsWhatTheUserMeans) {
    const auto& c = GetParam();
    PlantListApp app;
    app.search(c.query);
    const auto ids = app.shownIds();
    if (c.none) {
        EXPECT_THAT(ids, IsEmpty());
    }
    if (!c.exactIds.empty()) {
        EXPECT_THAT(ids, UnorderedElementsAreArray(c.exactIds));
    }
    for (const auto& title : c.includes) EXPECT_THAT(app.shownTitles(), Contains(title));
    if (c.everyHighLight) {
        std::vector<int> high;
        for (const auto& record : app.list().wheel_table) {
            if (record->light == core::LightCode::High) high.push_back(record->unique_id);
        }
        ASSERT_FALSE(high.empty());
        EXPECT_THAT(ids, UnorderedElementsAreArray(high));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PlantSearchCases,
    ::testing::Values(
        SearchCase{"ficus", {12, 13, 26, 62, 73}, {}}, SearchCase{"FICUS", {12, 13, 26, 62, 73}, {}},
        SearchCase{"barbara", {}, {"Cylindrical Snake Plant"}}, SearchCase{"high light", {}, {}, false, true},
        SearchCase{"babys tears", {}, {}, true}, SearchCase{"baby tears", {}, {"Baby\u2019s Tears"}},
        SearchCase{"baby\u2019s", {}, {"Baby\u2019s Tears"}}, SearchCase{"baby's", {}, {"Baby\u2019s Tears"}},
        SearchCase{"Bird's Nest", {}, {"Bird\u2019s Nest Fern"}}, SearchCase{"  ficus", {12, 13, 26, 62, 73}, {}},
        SearchCase{"ficus \t", {12, 13, 26, 62, 73}, {}},
        SearchCase{"\u00a0baby tears\u00a0", {}, {"Baby\u2019s Tears"}}, SearchCase{"croton variegated", {}, {}, true},
        SearchCase{"variegated", {}, {"Croton - Variegated"}}, SearchCase{"VARIEGATED", {}, {"Croton - Variegated"}},
        SearchCase{"no such plant", {}, {}, true}));

TEST(PlantList, UpperCaseFindsWhatLowerCaseFinds) {
    for (const char* query : {"fern", "palm", "snake"}) {
        PlantListApp lower;
        lower.search(query);
        std::string upper(query);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(c)); });
        PlantListApp shouting;
        shouting.search(upper);
        EXPECT_EQ(lower.shownIds(), shouting.shownIds()) << query;
        EXPECT_FALSE(lower.shownIds().empty()) << query;
    }
}

TEST(PlantList, AllScopeWithoutTextShowsTheRegionalListInSections) {
    PlantListApp app;
    EXPECT_EQ(app.shownIds().size(), app.list().wheel_table.size());
    EXPECT_EQ(app.list().wheel_table.size(), 133u);
    const auto sections = app.list().tableView.sections();
    const auto index = app.sectionTitles();
    ASSERT_EQ(sections.size(), index.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].title, index[i]);
        EXPECT_FALSE(sections[i].rows.empty()) << index[i];  // letters without plants are left out
    }
    EXPECT_THAT(index, Contains("A"));
    EXPECT_THAT(index, ::testing::Not(Contains("X")));
}

TEST(PlantList, FavoritesScopeShowsTheFavouritesInTheirSections) {
    PlantListApp app({}, {14, 6, 27});
    app.scope(1);
    EXPECT_THAT(app.shownIds(), UnorderedElementsAreArray({14, 6, 27}));
    EXPECT_TRUE(app.logged("FOUND 14 - Favorite"));
    // A search narrows the favourites further.
    app.search("zzz");
    EXPECT_THAT(app.shownIds(), IsEmpty());
}

TEST(PlantList, FavoritesScopeWithoutFavouritesIsEmpty) {
    PlantListApp app;
    app.scope(1);
    EXPECT_THAT(app.shownIds(), IsEmpty());
    EXPECT_THAT(app.list().tableView.sections(), IsEmpty());
    EXPECT_TRUE(app.logged("applyFavCategoryFlag: count 0"));
}

TEST(PlantList, CancelShowsTheListOfTheCurrentScopeAgain) {
    PlantListApp app({}, {14, 6});
    app.search("fic");
    ASSERT_FALSE(app.shownIds().empty());
    EXPECT_TRUE(app.app->gestures().cancelSearch());
    app.idle();
    EXPECT_EQ(app.shownIds().size(), 133u);

    app.scope(1);
    app.search("a");
    EXPECT_TRUE(app.app->gestures().cancelSearch());
    app.idle();
    EXPECT_THAT(app.shownIds(), UnorderedElementsAreArray({14, 6}));
    EXPECT_EQ(app.list().searchController.searchBar().text(), "");
}

TEST(PlantList, SearchLogsItsPassAndQueuesASecondReload) {
    PlantListApp app;
    const auto reloads = app.list().tableView.reloadCount();
    EXPECT_TRUE(app.app->gestures().search("fern"));
    EXPECT_EQ(app.list().tableView.reloadCount(), reloads + 1);
    app.idle();
    EXPECT_EQ(app.list().tableView.reloadCount(), reloads + 2);
    EXPECT_TRUE(app.logged("--> Filter -- category == 0"));
    EXPECT_TRUE(app.logged("# RESULT: "));
}

// The keys folded once give the same answer as folding every text anew, for
// every record and query.
TEST(PlantList, CachedKeysMatchFoldingAnewForEveryRecord) {
    PlantListApp app;
    auto& list = app.list();
    for (const char* query : {"",
                              "a",
                              "fic",
                              "ficus",
                              "baby tears",
                              "baby\u2019s",
                              "b\u00e1rbara",
                              "bird nest",
                              "high light",
                              "low",
                              "-",
                              "\u2019",
                              "'",
                              "; ",
                              "  ",
                              "variegated",
                              "croton variegated",
                              "zz",
                              "\u00c4",
                              "xyzzy"}) {
        const std::string folded = plants::searchQuery(query);
        for (const auto& record : list.wheel_table) {
            EXPECT_EQ(plants::keysContain(plants::makeSearchKeys(*record), folded),
                      plants::recordContainsFoldingAnew(*record, folded))
                << query << " / " << record->title;
        }
        list.searchController.searchBar().setText(query);
        list.filterSections(query, 0, plants::MyTableViewController::KeyUse::Cached);
        const auto cached = list.filter_section_row;
        list.filterSections(query, 0, plants::MyTableViewController::KeyUse::FoldAnew);
        ASSERT_EQ(cached.size(), list.filter_section_row.size()) << query;
        for (std::size_t s = 0; s < cached.size(); ++s) {
            EXPECT_EQ(cached[s].title, list.filter_section_row[s].title);
            EXPECT_EQ(cached[s].arrayPlantData, list.filter_section_row[s].arrayPlantData) << query;
        }
    }
}

TEST(PlantList, RowsShowNameScienceNamesLightAndCursor) {
    PlantListApp app;
    auto& list = app.list();
    app.search("ficus");
    for (std::size_t s = 0; s < list.filter_section_row.size(); ++s) {
        for (std::size_t r = 0; r < list.filter_section_row[s].arrayPlantData.size(); ++r) {
            const auto& record = *list.filter_section_row[s].arrayPlantData[r];
            auto* cell = dynamic_cast<plants::PlantTableViewCell*>(
                list.tableView.cellForRowAtIndexPath({static_cast<int>(s), static_cast<int>(r)}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->reuseIdentifier(), "PlantTableCell");
            EXPECT_EQ(cell->label_plant_name.text(), record.title);
            EXPECT_EQ(cell->label_plant_science.text(), record.science_name);
            EXPECT_EQ(cell->label_plant_text.text(), record.synonyme);
            EXPECT_EQ(cell->label_plant_image.image().name, record.image_name);
            const double expected = record.light == 2 ? 28 : record.light == 3 ? 60 : 100;
            EXPECT_EQ(cell->con_cursor_lead.constant(), expected) << record.title;
            EXPECT_EQ(cell->label_plant_light.text(), record.light == 2   ? "Low Light"
                                                      : record.light == 3 ? "Medium Light"
                                                                          : "High Light");
        }
    }
}

TEST(PlantList, LoadSetsUpTheSearchAndTheTable) {
    PlantListApp app;
    auto& list = app.list();
    const auto& bar = list.searchController.searchBar();
    EXPECT_EQ(bar.placeholder(), "Search for plants");
    EXPECT_EQ(bar.scopeButtonTitles(), (std::vector<std::string>{"All", "Favorites"}));
    EXPECT_TRUE(bar.showsScopeBar());
    EXPECT_FALSE(list.searchController.obscuresBackgroundDuringPresentation());
    EXPECT_EQ(list.tableView.estimatedRowHeight(), 400);
    EXPECT_EQ(list.navigationItem.searchController(), &list.searchController);
    EXPECT_FALSE(list.navigationItem.hidesSearchBarWhenScrolling());
    auto* stack = platform::NavigationController::enclosing(list);
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->navigationBar.prefersLargeTitles());
    EXPECT_TRUE(app.logged("Loading table controller..."));
    EXPECT_TRUE(app.logged("Loaded: table controller"));
}

}  // namespace
}  // namespace quillow::testing
