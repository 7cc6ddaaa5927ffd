#include "catalogue/PlantCatalogue.h"

#include "catalogue/MakePlantData.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

namespace quillow::catalogue {

bool isInRegionalList(int id, RegionalList which) {
    const bool isPlant = id == -11 || (id >= 5 && id != PlantCatalogue::allPlantsId && id <= 142);
    if (!isPlant) return false;
    switch (which) {
        case RegionalList::Short: return id == -11 || id == 34 || (id >= 5 && id <= 31);
        case RegionalList::Medium: return !(id >= 49 && id <= 55) && !(id >= 127 && id <= 142);
        case RegionalList::Full: return true;
    }
    return false;
}

PlantCatalogue::PlantCatalogue(const platform::Localization& localization, platform::Log& log,
                               const platform::Locale& locale, const CatalogueContent& content)
    : localization_(localization), log_(log), locale_(locale), content_(content) {}

core::PlantRef PlantCatalogue::entry(int id) {
    std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(id); found != entries_.end()) return found->second;
    const ContentRecord* record = content_.find(id);
    if (record == nullptr) return nullptr;
    auto plant =
        makePlantData(localization_.localized(record->title, "title"), record->light, record->science,
                      localization_.localized(record->descriptionKey, "plant description"), record->image,
                      record->namesKey ? localization_.localized(*record->namesKey, "synonyme") : std::string(),
                      record->id, isFavourite_ && isFavourite_(record->id) ? 1 : 0, localization_, log_);
    entries_.emplace(id, plant);
    return plant;
}

void PlantCatalogue::setFavouriteTest(std::function<bool(int)> isFavourite) {
    std::lock_guard lock(mutex_);
    isFavourite_ = std::move(isFavourite);
}

void PlantCatalogue::syncFavouriteFlags() {
    std::lock_guard lock(mutex_);
    for (auto& [id, plant] : entries_) plant->category = isFavourite_ && isFavourite_(id) ? 1 : 0;
}

RegionalList PlantCatalogue::regionalListChoice() const {
    const std::string marker = localization_.localized("LocUS", "button label");
    if (marker == "LocSE") return RegionalList::Short;
    if (marker == "LocDE") return RegionalList::Medium;
    return RegionalList::Full;
}

core::PlantList PlantCatalogue::regionalPlantList() { return plantList(regionalListChoice()); }

core::PlantList PlantCatalogue::plantList(RegionalList which) {
    core::PlantList list;
    for (const auto& record : content_.records)
        if (isInRegionalList(record.id, which))
            if (auto plant = entry(record.id)) list.push_back(std::move(plant));
    return list;
}

core::PlantList PlantCatalogue::intensityAdviceRecords() {
    core::PlantList list;
    for (int id = 1; id <= 4; ++id)
        if (auto plant = entry(id)) list.push_back(std::move(plant));
    return list;
}

core::PlantRef PlantCatalogue::allPlantsEntry() { return entry(allPlantsId); }

}  // namespace quillow::catalogue
