#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

namespace quillow::catalogue {
namespace {

using Ids = std::vector<std::int64_t>;

struct FavouritesTest : ::testing::Test {
    platform::Log log;
    platform::PreferencesStore store{log};
};

TEST_F(FavouritesTest, FirstStartHasNoneAndSavesWhatIsAdded) {
    Favourites favourites(store, log);
    favourites.loadFavourites();
    EXPECT_TRUE(favourites.favouriteIds.empty());
    EXPECT_FALSE(log.contains("SaveId Array.count"));

    core::PlantData record;
    favourites.addFavourite(14, &record);
    favourites.saveFavourites();
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), Ids{14});
    EXPECT_EQ(record.category, 1);
    EXPECT_TRUE(favourites.favouritesChanged);
    EXPECT_TRUE(log.contains("Save 1 - start for #14"));
    EXPECT_TRUE(log.contains("Save 1 - Ok"));
    EXPECT_TRUE(log.contains("Save result to disk"));
}

// Every record shows its stored flag, whether a screen made it before the
// favourites loaded or after, and whichever screen that was.
TEST_F(FavouritesTest, LoadingGivesEveryRecordOfTheCatalogueItsFlag) {
    platform::InMemoryCatalogue l10n;
    platform::Locale locale{"en_US"};
    PlantCatalogue catalogue{l10n, log, locale};
    store.setIntegerArray("myArray1d_1", {14, 6, 27});
    Favourites favourites(store, log, &catalogue);
    const auto madeBefore = catalogue.entry(14);
    const auto notFavourite = catalogue.entry(5);
    madeBefore->category = 0;
    notFavourite->category = 1;  // a stale flag the load must put right
    favourites.loadFavourites();
    EXPECT_EQ(madeBefore->category, 1);
    EXPECT_EQ(notFavourite->category, 0);
    EXPECT_EQ(catalogue.entry(-11)->category, 0);
    EXPECT_EQ(catalogue.entry(27)->category, 1) << "made after the load";
    favourites.removeFavourite(6, nullptr);
    EXPECT_EQ(catalogue.entry(6)->category, 0) << "made after its removal";
}

TEST_F(FavouritesTest, OrderSurvivesRemovalSaveAndRestart) {
    {
        Favourites favourites(store, log);
        for (int id : {14, 6, 27}) favourites.addFavourite(id, nullptr);
        favourites.saveFavourites();
        EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), (Ids{14, 6, 27}));
        favourites.removeFavourite(6, nullptr);
        favourites.saveFavourites();
        EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), (Ids{14, 27}));
    }
    Favourites restarted(store, log);
    restarted.loadFavourites();
    EXPECT_EQ(restarted.favouriteIds, (std::vector<int>{14, 27}));
    EXPECT_FALSE(restarted.favouritesChanged);
    EXPECT_TRUE(log.contains("SaveId Array.count = 2"));
}

TEST_F(FavouritesTest, AddingAPresentIdChangesNothing) {
    Favourites favourites(store, log);
    favourites.addFavourite(14, nullptr);
    favourites.saveFavourites();
    favourites.favouritesChanged = false;

    core::PlantData record;
    favourites.addFavourite(14, &record);
    EXPECT_EQ(favourites.favouriteIds, std::vector<int>{14});
    EXPECT_FALSE(favourites.favouritesChanged);
    EXPECT_EQ(record.category, 0);
    EXPECT_TRUE(log.contains("Ignore - already present"));
    favourites.saveFavourites();
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), Ids{14});
}

TEST_F(FavouritesTest, RemovingAnAbsentIdStillUnmarksTheRecordUnlessTheListIsEmpty) {
    Favourites favourites(store, log);
    core::PlantData record;
    record.category = 1;
    favourites.removeFavourite(5, &record);  // empty list: nothing at all
    EXPECT_EQ(record.category, 1);
    EXPECT_FALSE(favourites.favouritesChanged);

    favourites.addFavourite(14, nullptr);
    favourites.favouritesChanged = false;
    favourites.removeFavourite(5, &record);
    EXPECT_EQ(favourites.favouriteIds, std::vector<int>{14});
    EXPECT_EQ(record.category, 0);
    EXPECT_TRUE(favourites.favouritesChanged);
}

TEST_F(FavouritesTest, AStoredValueOfAnotherTypeIsIgnored) {
    const platform::PreferenceValue foreign[] = {platform::PreferenceValue(std::string("14,6")),
                                                 platform::PreferenceValue(std::int64_t{14}),
                                                 platform::PreferenceValue(Ids{1, std::int64_t{1} << 40})};
    for (const auto& value : foreign) {
        store.setValue("myArray1d_1", value);
        Favourites favourites(store, log);
        favourites.loadFavourites();
        EXPECT_TRUE(favourites.favouriteIds.empty()) << value.typeName();
    }
}

}  // namespace
}  // namespace quillow::catalogue
