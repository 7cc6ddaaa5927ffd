#pragma once

#include "catalogue/CatalogueContent.h"
#include "core/PlantData.h"

#include <functional>
#include <map>
#include <mutex>
#include <string_view>

namespace quillow::platform {
class Locale;
class Localization;
class Log;
}  // namespace quillow::platform

namespace quillow::catalogue {

// Which plants a language's users see, chosen by the "LocUS" translation.
enum class RegionalList { Short, Medium, Full };

// The plant catalogue of one app: each entry is created on first use, with its
// texts looked up in the language active then, and shared by every list that
// holds it until the app ends.
class PlantCatalogue {
public:
    static constexpr int allPlantsId = 32;

    PlantCatalogue(const platform::Localization& localization, platform::Log& log, const platform::Locale& locale,
                   const CatalogueContent& content = builtInCatalogueContent());

    // The shared entry with this id; null for an id the catalogue lacks.
    core::PlantRef entry(int id);

    // The list picked by the "LocUS" marker: "LocSE" short, "LocDE" medium,
    // anything else full. A new array of the shared entries, in file order.
    core::PlantList regionalPlantList();
    core::PlantList plantList(RegionalList which);
    RegionalList regionalListChoice() const;

    // The general advice records for the reading classes 1 to 4, in that order.
    core::PlantList intensityAdviceRecords();
    core::PlantRef allPlantsEntry();

    // Where the records' favourite flags come from: an entry made from now on
    // takes its flag from `isFavourite`, so a screen that makes a record first
    // (a spot's page, say) already sees it. Empty: every entry starts as no favourite.
    void setFavouriteTest(std::function<bool(int id)> isFavourite);
    // Sets the favourite flag of every entry made so far from that test.
    void syncFavouriteFlags();

    // The locale that sorts this catalogue's titles.
    const platform::Locale& locale() const { return locale_; }

private:
    const platform::Localization& localization_;
    platform::Log& log_;
    const platform::Locale& locale_;
    const CatalogueContent& content_;
    std::mutex mutex_;  // creation on first use happens once even if two threads ask
    std::map<int, core::PlantRef> entries_;
    std::function<bool(int)> isFavourite_;
};

// Whether a plant id belongs to a regional list (ids 1 to 4 and 32 belong to none).
bool isInRegionalList(int id, RegionalList which);

}  // namespace quillow::catalogue
