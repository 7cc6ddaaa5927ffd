#pragma once

#include "catalogue/Favourites.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/ImageLibrary.h"
#include "screens/plants/ImageCredits.h"

#include <vector>

namespace quillow::plants {

// What the plant detail and image credits screens work with: the app's
// services and state, the favourites, the pictures and their credits. Owned
// by the app.
struct PlantDetailContext : platform::AppServices {
    core::AppState& state;
    catalogue::Favourites& favourites;
    platform::ImageLibrary& images;
    const std::vector<ImageCredit>& credits;
};

}  // namespace quillow::plants
