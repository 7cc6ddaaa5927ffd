/*
 * Checks which plants each regional list holds, how their records are made and shared, and how
 * they are sorted by title. A recording translator sits between the catalogue and its table, so
 * the tests can see the keys and comments asked for as well as the resulting texts. A record is
 * built the first time its id is wanted and handed out again afterwards, whichever list or call
 * asks. Lookups therefore belong to creation, and a change to a record shows in every list that
 * holds it.
 */
#include "catalogue/PlantCatalogue.h"
#include "catalogue/PlantSort.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quillow::catalogue {
namespace {

using platform::InMemoryCatalogue;

// Remembers each lookup, to check the keys and translator comments used.
class RecordingLocalization final : public platform::Localization {
public:
    explicit RecordingLocalization(InMemoryCatalogue table = {}) : table_(std::move(table)) {}
    // The lookup is noted before the table answers, so keys without a translation are recorded as
    // well.
    std::string localized(std::string_view key, std::string_view comment) const override {
        lookups.emplace_back(key, comment);
        return table_.localized(key, comment);
    }
    // Mutable because `localized` is const in the interface and still has to add to it.
    mutable std::vector<std::pair<std::string, std::string>> lookups;

private:
    InMemoryCatalogue table_;
};

std::vector<int> ids(const core::PlantList& list) {
    std::vector<int> out;
    for (const auto& plant : list) out.push_back(plant->unique_id);
    return out;
}

// Members are initialized in the order they are declared, so the translator, log and locale must
// stay above the catalogue that is built from them.
struct Fixture {
    explicit Fixture(InMemoryCatalogue table = {}) : l10n(std::move(table)) {}
    RecordingLocalization l10n;
    platform::Log log;
    platform::Locale locale{"en_US"};
    PlantCatalogue catalogue{l10n, log, locale};
};

TEST(PlantCatalogue, RegionalListFollowsTheLocUSMarkerExactly) {
    struct Case {
        std::optional<std::string> marker;
        std::size_t size;
    };
    // Only the exact texts "LocSE" and "LocDE" shorten the list. Another letter case, a trailing
    // space, an empty or an unknown marker all fall back to 133. Without a marker the lookup
    // returns its own key, "LocUS", which leads to the same full size.
    const Case cases[] = {{"LocSE", 29}, {"LocDE", 110}, {std::nullopt, 133}, {"LocUS", 133},
                          {"", 133},     {"locse", 133}, {"LocSE ", 133},     {"LocFR", 133}};
    for (const Case& c : cases) {
        InMemoryCatalogue table;
        if (c.marker) table.add("LocUS", *c.marker);
        // A new catalogue and translator for each case keep the lookups of one marker out of the
        // next.
        Fixture f(std::move(table));
        const core::PlantList list = f.catalogue.regionalPlantList();
        EXPECT_EQ(list.size(), c.size) << c.marker.value_or("(none)");
        const auto got = ids(list);
        EXPECT_NE(std::find(got.begin(), got.end(), -11), got.end()) << "False Aralia in every list";
        // Ids 1 to 4 are the advice records and 32 is the entry for all plants; both are fetched
        // through calls of their own.
        for (int excluded : {1, 2, 3, 4, 32, 33, 93, 110, 117, 122})
            EXPECT_EQ(std::find(got.begin(), got.end(), excluded), got.end()) << excluded;
        EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size()) << "no duplicates";
        EXPECT_NE(std::find(f.l10n.lookups.begin(), f.l10n.lookups.end(),
                            std::pair<std::string, std::string>{"LocUS", "button label"}),
                  f.l10n.lookups.end());
    }
}

TEST(PlantCatalogue, ListMembersMatchTheRegionalRules) {
    Fixture f;
    const auto shortIds = ids(f.catalogue.plantList(RegionalList::Short));
    std::vector<int> expectedShort{-11, 34};
    // Ids 5 to 31 are 27 plants, and with -11 and 34 that makes 29, the size expected for "LocSE"
    // above. Sets are compared, so the order is left out of this check.
    for (int id = 5; id <= 31; ++id) expectedShort.push_back(id);
    EXPECT_EQ(std::set<int>(shortIds.begin(), shortIds.end()),
              std::set<int>(expectedShort.begin(), expectedShort.end()));

    const auto medium = ids(f.catalogue.plantList(RegionalList::Medium));
    // The ids are chosen at the edges: 48 and 56 belong to the list while 49 and 55 do not, and
    // 126 belongs while 127 does not.
    for (int id : {49, 55, 127, 142}) EXPECT_EQ(std::find(medium.begin(), medium.end(), id), medium.end()) << id;
    for (int id : {48, 56, 126, 34}) EXPECT_NE(std::find(medium.begin(), medium.end(), id), medium.end()) << id;
}

TEST(PlantCatalogue, EntriesAreSharedInstancesCreatedOnceWithLocalizedTexts) {
    const auto& content = builtInCatalogueContent();
    // The names key is optional and is dereferenced unchecked, so plant 5 must keep one in the
    // built-in content.
    InMemoryCatalogue table{{"Chinese evergreen", "Kinesisk vintergrön"},
                            {*content.find(5)->namesKey, "Vanliga namn: aglaonema"},
                            {"Low Light", "Lite ljus"},
                            {"textA4", "Mycket ljus"}};
    Fixture f(std::move(table));

    const core::PlantRef first = f.catalogue.entry(5);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "Kinesisk vintergrön");
    EXPECT_EQ(first->synonyme, "Vanliga namn: aglaonema");
    EXPECT_EQ(first->science_name, "Aglaonema commutatum");
    EXPECT_EQ(first->light_private_string, "Lite ljus");
    EXPECT_TRUE(first->is_north);
    EXPECT_EQ(first->category, 0);
    EXPECT_TRUE(f.log.contains("Creating plantData number 5"));

    // Each lookup used its own translator comment.
    using Lookup = std::pair<std::string, std::string>;
    // A reference, so it also shows lookups made later. The count taken further down is a copy and
    // stays put for comparison.
    const auto& lookups = f.l10n.lookups;
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), Lookup{"Chinese evergreen", "title"}), lookups.end());
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), Lookup{content.find(5)->descriptionKey, "plant description"}),
              lookups.end());
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), Lookup{*content.find(5)->namesKey, "synonyme"}), lookups.end());
    EXPECT_NE(std::find(lookups.begin(), lookups.end(), Lookup{"Low Light", "label, light intensity"}), lookups.end());

    const std::size_t lookupsAfterCreation = lookups.size();
    // Shared pointers compare by address, so this asks for the very same record, not one with
    // equal fields.
    EXPECT_EQ(f.catalogue.entry(5), first);
    EXPECT_EQ(lookups.size(), lookupsAfterCreation) << "texts are looked up once, at creation";

    // A change through one list is seen through another.
    const auto shortList = f.catalogue.plantList(RegionalList::Short);
    const auto fullList = f.catalogue.plantList(RegionalList::Full);
    // Plant -11 is used because both the short and the full list contain it.
    const auto inShort = std::find_if(shortList.begin(), shortList.end(), [](auto& p) { return p->unique_id == -11; });
    const auto inFull = std::find_if(fullList.begin(), fullList.end(), [](auto& p) { return p->unique_id == -11; });
    ASSERT_NE(inShort, shortList.end());
    ASSERT_NE(inFull, fullList.end());
    (*inShort)->category = 1;
    EXPECT_EQ((*inFull)->category, 1);

    // Advice records: ids 1..4 in order, keyed description for id 4, names of id 5.
    const auto advice = f.catalogue.intensityAdviceRecords();
    EXPECT_EQ(ids(advice), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(advice[3]->text, "Mycket ljus");
    for (const auto& record : advice) {
        EXPECT_EQ(record->light, 2);
        EXPECT_EQ(record->light_private_string, "Lite ljus");
        EXPECT_EQ(record->synonyme, "Vanliga namn: aglaonema");
    }
    // An unknown id gives null, so callers have to check before using the result.
    EXPECT_EQ(f.catalogue.entry(999), nullptr);
}

TEST(PlantCatalogue, AllPlantsEntryHasNoLightAndNoNames) {
    Fixture f;
    const core::PlantRef all = f.catalogue.allPlantsEntry();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->unique_id, 32);
    EXPECT_EQ(all->light, 0);
    EXPECT_EQ(all->light_private_string, "n/a");
    EXPECT_EQ(all->science_name, " ");
    EXPECT_EQ(all->synonyme, "");
    // This must run before the ivy is fetched, while the recorded lookups still come from entry 32
    // alone.
    for (const auto& [key, comment] : f.l10n.lookups) EXPECT_NE(comment, "synonyme") << "empty names need no lookup";

    // Generic descriptions are looked up by their shared English text.
    const core::PlantRef ivy = f.catalogue.entry(15);
    EXPECT_EQ(ivy->text, builtInCatalogueContent().genericLow);
}

TEST(SortPlantsByTitle, IgnoresCaseFollowsTheLocaleAndKeepsEqualTitlesInOrder) {
    auto plant = [](std::string title, int id) {
        auto p = std::make_shared<core::PlantData>();
        p->title = std::move(title);
        p->unique_id = id;
        return p;
    };
    // Three titles differ only in case and are given as ids 3, 5, 6; that order must survive,
    // which needs a stable sort. In English "ärtväxt" sorts as if it began with a plain "a", after
    // "aloe" and before "Basil", giving 3, 5, 6, 1, 4, 2.
    core::PlantList list{plant("ärtväxt", 1), plant("Zamia", 2), plant("aloe", 3),
                         plant("Basil", 4),   plant("ALOE", 5),  plant("Aloe", 6)};

    // Each locale sorts its own copy, so the second result does not depend on the order the first
    // one left.
    core::PlantList english = list;
    sortPlantsByTitle(english, platform::Locale("en_US"));
    EXPECT_EQ(ids(english), (std::vector<int>{3, 5, 6, 1, 4, 2}));

    // Swedish sorts "ä" after "z".
    core::PlantList swedish = list;
    sortPlantsByTitle(swedish, platform::Locale("sv_SE"));
    EXPECT_EQ(ids(swedish), (std::vector<int>{3, 5, 6, 4, 2, 1}));
}

}  // namespace
}  // namespace quillow::catalogue
