// The plants tab in the desktop app: the list with its sections and index,
// the search field and scopes, and the keyboard.
#include "DesktopAppFixture.h"

#include "screens/plants/MyTableViewController.h"

namespace quillow::desktop {
namespace {

using testing::DesktopAppFixture;

class PlantListSceneTest : public DesktopAppFixture {
protected:
    // Opens the tab and waits for its rows. The trap lives only as long as this call, so it covers
    // opening the list and not what a test does afterwards.
    void toPlants() {
        testing::WarningTrap trap;
        toMeasurement();
        click(QStringLiteral("tabButton1"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("plantList")); }));
        // A loose bound that tells a filled list from one still loading; the exact count is left
        // to the tests.
        ASSERT_TRUE(waitFor([&] { return listCount() > 100; }));
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
    }
    // A missing list gives -1 and not 0, so that the wait for an empty favourites list cannot
    // succeed just because no list is there.
    int listCount() {
        auto* list = item(QStringLiteral("plantList"));
        return list ? list->property("count").toInt() : -1;
    }
    plants::MyTableViewController* screen() {
        return dynamic_cast<plants::MyTableViewController*>(app->app().screenNamed("MyTableViewController"));
    }
};

TEST_F(PlantListSceneTest, ShowsSectionsIndexAndRows) {
    startApp();
    toPlants();
    EXPECT_EQ(listCount(), 133);
    EXPECT_TRUE(shown(QStringLiteral("plantIndex_A")));
    // The index is expected to leave out a letter without plants, so the X entry must not exist at
    // all, rather than be hidden.
    EXPECT_FALSE(item(QStringLiteral("plantIndex_X")));
    EXPECT_TRUE(shown(QStringLiteral("plantRow_0_0")));
    EXPECT_EQ(text(QStringLiteral("plantListTitle")), QStringLiteral("Plants"));
    EXPECT_EQ(item(QStringLiteral("plantSearchField"))->property("placeholderText").toString(),
              QStringLiteral("Search for plants"));
    shoot(QStringLiteral("plant-list.png"));
}

TEST_F(PlantListSceneTest, TypingSearchesAndEscapeCancels) {
    startApp();
    toPlants();
    // The focus is put on the list, not on the search field, so the typed letters have to find
    // their own way into the search.
    item(QStringLiteral("plantList"))->forceActiveFocus();
    for (const char key : {'f', 'i', 'c', 'u', 's'}) QTest::keyClick(app->window(), key);
    ASSERT_TRUE(waitFor([&] { return listCount() == 5; }));
    EXPECT_EQ(screen()->searchController.searchBar().text(), "ficus");
    // Escape must both bring back all 133 rows and empty the search text.
    QTest::keyClick(app->window(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return listCount() == 133; }));
    EXPECT_EQ(screen()->searchController.searchBar().text(), "");
}

TEST_F(PlantListSceneTest, FavouritesScopeRoundTrip) {
    startApp();
    toPlants();
    click(QStringLiteral("plantScope1"));
    // Nothing has been marked as a favourite in this test, so the scope starts empty and the list
    // shows its message instead.
    ASSERT_TRUE(waitFor([&] { return listCount() == 0; }));
    EXPECT_TRUE(shown(QStringLiteral("plantListEmpty")));
    click(QStringLiteral("plantScope0"));
    EXPECT_TRUE(waitFor([&] { return listCount() == 133; }));
}

TEST_F(PlantListSceneTest, TheIndexJumpsToItsSection) {
    startApp();
    toPlants();
    click(QStringLiteral("plantIndex_W"));
    EXPECT_TRUE(waitFor([&] {
        // Rows are named by section and row. W is taken to be the last title but one: with 24
        // titles its section is 22 and the row waited for is plantRow_22_0. A change in the
        // letters after W changes this sum.
        return shown(QStringLiteral("plantRow_") +
                     QString::number(screen()->tableView.sectionIndexTitles().size() - 2) + QStringLiteral("_0"));
    }));
}

TEST_F(PlantListSceneTest, EnterOpensThePlantAndBackReturns) {
    startApp();
    toPlants();
    if (!app->app().storyboard.hasScene(plants::kPlantDetailScene)) GTEST_SKIP() << "no detail screen yet";
    item(QStringLiteral("plantList"))->forceActiveFocus();
    QTest::keyClick(app->window(), Qt::Key_Down);
    QTest::keyClick(app->window(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("PlantDetailViewController"); }));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("navigationBack")); }));
    click(QStringLiteral("navigationBack"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("MyTableViewController"); }));
}

// The row a user opened is marked while its plant shows; back at the list,
// by the back button or by tapping the Plants tab again, no row stays marked.
TEST_F(PlantListSceneTest, BackAtTheListNoRowStaysMarked) {
    startApp();
    toPlants();
    // The row is looked up afresh on each call instead of keeping a pointer, since a list may
    // rebuild its rows. A row that is not found counts as unmarked.
    const auto marked = [&] {
        auto* row = item(QStringLiteral("plantRow_0_0"));
        return row && row->property("current").toBool();
    };
    // Both ways back run in one app, so the second pass starts from the list the first one
    // returned to. That is why the return is asserted before the loop goes on.
    for (const char* way : {"navigationBack", "tabButton1"}) {
        click(QStringLiteral("plantRow_0_0"));
        ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("PlantDetailViewController"); }));
        EXPECT_TRUE(marked());
        ASSERT_TRUE(waitFor([&] { return shown(QLatin1String(way)); })) << way;
        click(QLatin1String(way));
        ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("MyTableViewController"); })) << way;
        EXPECT_TRUE(waitFor([&] { return !marked(); })) << way;
    }
}

}  // namespace
}  // namespace quillow::desktop
