#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillow::catalogue {
namespace {

using Ids = std::vector<std::int64_t>;

struct FavouritesTest : ::testing::Test {
    platform::Log log;
    platform::PreferencesStore store{log};
};

// What `loadFavourites` takes from the store: an array of integers as it is,
// in its order; anything else leaves the list it had.
TEST_F(FavouritesTest, LoadTakesAStoredArrayOfIdsAndNothingElse) {
    struct Case {
        const char* what;
        std::optional<platform::PreferenceValue> stored;
        std::vector<int> loaded;
        const char* logged;  // null: nothing logged
    };
    const std::vector<int> before{9};
    const Case cases[] = {
        {"no key", std::nullopt, before, nullptr},
        {"an empty array", platform::PreferenceValue(Ids{}), {}, "SaveId Array.count = 0"},
        {"ids in their order", platform::PreferenceValue(Ids{27, 6, 14}), {27, 6, 14}, "SaveId Array.count = 3"},
        {"ids no record has", platform::PreferenceValue(Ids{-5, 100000}), {-5, 100000}, "SaveId Array.count = 2"},
        {"a text", platform::PreferenceValue(std::string("14,6")), before, nullptr},
        {"a number", platform::PreferenceValue(std::int64_t{14}), before, nullptr},
        {"an id beyond int", platform::PreferenceValue(Ids{1, std::int64_t{1} << 40}), before, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Log caseLog;
        platform::PreferencesStore caseStore{caseLog};
        if (c.stored) caseStore.setValue("myArray1d_1", *c.stored);
        Favourites favourites(caseStore, caseLog);
        favourites.favouriteIds = before;
        caseLog.takeLines();
        favourites.loadFavourites();
        EXPECT_EQ(favourites.favouriteIds, c.loaded);
        EXPECT_FALSE(favourites.favouritesChanged) << "loading is no change of the user's";
        const auto lines = caseLog.takeLines();
        if (c.logged) {
            EXPECT_EQ(lines, std::vector<std::string>{c.logged});
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// `saveFavourites` writes the list whole, as it stands, and only when asked:
// adding and removing touch the memory alone.
TEST_F(FavouritesTest, SaveWritesTheWholeListAndOnlyWhenAsked) {
    store.setIntegerArray("myArray1d_1", {3, 4});
    Favourites favourites(store, log);
    favourites.addFavourite(14, nullptr);
    favourites.removeFavourite(3, nullptr);
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), (Ids{3, 4})) << "nothing written before the save";
    EXPECT_FALSE(log.contains("Save result to disk"));
    favourites.saveFavourites();
    // Not loaded first: the list in memory replaces what the store held.
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), Ids{14});
    EXPECT_TRUE(log.contains("Save result to disk"));
    favourites.addFavourite(6, nullptr);
    favourites.saveFavourites();
    Favourites restarted(store, log);
    restarted.loadFavourites();
    EXPECT_EQ(restarted.favouriteIds, (std::vector<int>{14, 6})) << "what is saved is what the next run loads";
    favourites.removeFavourite(6, nullptr);
    favourites.removeFavourite(14, nullptr);
    favourites.saveFavourites();
    EXPECT_EQ(store.integerArrayForKey("myArray1d_1"), Ids{}) << "an emptied list is stored empty, not left out";
}

// Adds and removals in order: the list, the change flag and the record's mark.
TEST_F(FavouritesTest, AddAndRemoveKeepTheMarkingOrderAndEachIdOnce) {
    struct Step {
        bool add;
        int id;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> ids;
        bool changed;  // by the last step
        int category;  // the last step's record, which starts at 5
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"one added", {{true, 14}}, {14}, true, 1, {"Save 1 - start for #14", "Save 1 - Ok"}},
        {"order of marking", {{true, 14}, {true, 6}, {true, 27}}, {14, 6, 27}, true, 1, {}},
        {"a removal keeps the others' order", {{true, 14}, {true, 6}, {true, 27}, {false, 6}}, {14, 27}, true, 0, {}},
        {"added again: nothing changes",
         {{true, 14}, {true, 14}},
         {14},
         false,
         5,
         {"Save 1 - start for #14", "Save 1 - Ok", "Save 1 - start for #14", "Ignore - already present"}},
        {"removed from an empty list: nothing at all", {{false, 5}}, {}, false, 5, {}},
        {"the last one removed", {{true, 14}, {false, 14}}, {}, true, 0, {}},
        {"removing an absent id still unmarks its record", {{true, 14}, {false, 5}}, {14}, true, 0, {}},
        {"removed and added back goes last", {{true, 14}, {true, 6}, {false, 14}, {true, 14}}, {6, 14}, true, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Log caseLog;
        platform::PreferencesStore caseStore{caseLog};
        Favourites favourites(caseStore, caseLog);
        core::PlantData record;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const bool last = i + 1 == c.steps.size();
            // The last step is watched: does it raise the flag, and what
            // does it do to its record (which starts at 5)?
            if (last) {
                favourites.favouritesChanged = false;
                record.category = 5;
            }
            if (c.steps[i].add) {
                favourites.addFavourite(c.steps[i].id, last ? &record : nullptr);
            } else {
                favourites.removeFavourite(c.steps[i].id, last ? &record : nullptr);
            }
        }
        EXPECT_EQ(favourites.favouriteIds, c.ids);
        EXPECT_EQ(favourites.favouritesChanged, c.changed);
        EXPECT_EQ(record.category, c.category);
        if (!c.log.empty()) {
            EXPECT_EQ(caseLog.takeLines(), c.log);
        }
    }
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

}  // namespace
}  // namespace quillow::catalogue
