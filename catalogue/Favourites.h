#pragma once

#include "core/PlantData.h"
#include "core/PreferenceKeys.h"

#include <string_view>
#include <vector>

namespace quillow::platform {
class Log;
class PreferencesStore;
}  // namespace quillow::platform

namespace quillow::catalogue {

class PlantCatalogue;

// The user's favourite plants: their ids in the order they were marked, kept
// in the preferences under "myArray1d_1". One instance per app.
class Favourites {
public:
    static constexpr std::string_view storeKey = core::PreferenceKey::favourites;

    // With a catalogue, the records' favourite flags follow this list from the
    // load on: every record, whichever screen shows it first.
    Favourites(platform::PreferencesStore& store, platform::Log& log, PlantCatalogue* catalogue = nullptr);
    ~Favourites();
    Favourites(const Favourites&) = delete;
    Favourites& operator=(const Favourites&) = delete;

    // Takes the stored list when the key holds an array of integers; keeps the
    // current list otherwise. Then every record of the catalogue gets its flag.
    void loadFavourites();
    bool isFavourite(int id) const;
    // Appends `id` unless present; marks `record` (may be null) as a favourite.
    void addFavourite(int id, core::PlantData* record);
    // Drops `id` if present; unmarks `record` (may be null) unless the list is empty.
    void removeFavourite(int id, core::PlantData* record);
    void saveFavourites();

    std::vector<int> favouriteIds;
    // Raised by every add or removal; the plant list clears it when it re-filters.
    bool favouritesChanged = false;

private:
    void takeStoredList();

    platform::PreferencesStore& store_;
    platform::Log& log_;
    PlantCatalogue* catalogue_;
};

}  // namespace quillow::catalogue
