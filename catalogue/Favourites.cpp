#include "catalogue/Favourites.h"

#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include <algorithm>
#include <limits>

namespace quillow::catalogue {

Favourites::Favourites(platform::PreferencesStore& store, platform::Log& log, PlantCatalogue* catalogue)
    : store_(store), log_(log), catalogue_(catalogue) {
    if (catalogue_) catalogue_->setFavouriteTest([this](int id) { return isFavourite(id); });
}

Favourites::~Favourites() {
    if (catalogue_) catalogue_->setFavouriteTest({});
}

void Favourites::loadFavourites() {
    takeStoredList();
    // Not only the plant list's records: any screen may show a record first
    // (a spot's page, the detail), and its heart must tell the truth.
    if (catalogue_) catalogue_->syncFavouriteFlags();
}

void Favourites::takeStoredList() {
    const auto stored = store_.integerArrayForKey(storeKey);
    if (!stored) return;
    // Plant ids are small; a value beyond int cannot be ours, so the array is
    // treated like any other foreign value and ignored.
    const bool fits = std::all_of(stored->begin(), stored->end(), [](std::int64_t id) {
        return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
    });
    if (!fits) return;
    favouriteIds.assign(stored->begin(), stored->end());
    log_.write("SaveId Array.count = " + std::to_string(favouriteIds.size()));
}

bool Favourites::isFavourite(int id) const {
    return std::find(favouriteIds.begin(), favouriteIds.end(), id) != favouriteIds.end();
}

void Favourites::addFavourite(int id, core::PlantData* record) {
    log_.write("Save 1 - start for #" + std::to_string(id));
    if (isFavourite(id)) {
        log_.write("Ignore - already present");
        return;
    }
    favouriteIds.push_back(id);
    if (record != nullptr) record->category = 1;
    log_.write("Save 1 - Ok");
    favouritesChanged = true;
}

void Favourites::removeFavourite(int id, core::PlantData* record) {
    if (favouriteIds.empty()) return;
    favouriteIds.erase(std::remove(favouriteIds.begin(), favouriteIds.end(), id), favouriteIds.end());
    if (record != nullptr) record->category = 0;
    favouritesChanged = true;
}

void Favourites::saveFavourites() {
    store_.setIntegerArray(storeKey, std::vector<std::int64_t>(favouriteIds.begin(), favouriteIds.end()));
    log_.write("Save result to disk");
}

}  // namespace quillow::catalogue
