#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <string>

namespace quillow::measure {

// What the measurement screen works with: the app's services, its state and
// catalogue. Owned by the app.
struct MeasureContext : platform::AppServices {
    core::AppState& state;
    catalogue::PlantCatalogue& catalogue;
    catalogue::Favourites& favourites;
    // Presents the what's-new screen over the given screen (the app shell's).
    std::function<void(platform::ViewControllerBase&)> presentWhatsNew = {};
    // Build settings.
    std::string supportAddress = "support@quillow.app";
    std::string storeLink = "https://quillow.app/store";
};

}  // namespace quillow::measure
