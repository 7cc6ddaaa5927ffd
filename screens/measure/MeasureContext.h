#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/ViewControllerBase.h"

#include "core/DetectionMode.h"
#include "core/IntensityClass.h"

#include <functional>
#include <optional>
#include <string>

namespace quillow::measure {

// A shown result, as it can be kept in the spots journal.
struct ShownReading {
    double lux = 0;            // as measured (capped), in lux; the figure shown follows from it, the unit and the mode
    bool shownInLux = true;    // the unit it was shown in
    core::IntensityClass intensityClass = core::IntensityClass::VeryLow;
    core::DetectionMode mode = core::DetectionMode::Leaf;
    float colourCoefficient = 1.0f;  // 1 for ordinary light; above for coloured grow lights
    std::optional<std::string> photoName;  // the photo's file name, for a reading from a photo
};

// What the measurement screen works with: the app's services, its state and
// catalogue. Owned by the app.
struct MeasureContext : platform::AppServices {
    core::AppState& state;
    catalogue::PlantCatalogue& catalogue;
    catalogue::Favourites& favourites;
    // Presents the what's-new screen over the given screen (the app shell's).
    std::function<void(platform::ViewControllerBase&)> presentWhatsNew = {};
    // The spots journal's screens (installed by the app): offer to save a
    // shown result to a spot, and show the spots.
    std::function<void(platform::ViewControllerBase&, const ShownReading&)> saveToSpot = {};
    std::function<void(platform::ViewControllerBase&)> showSpots = {};
    // Build settings.
    std::string supportAddress = "support@quillow.app";
    std::string storeLink = "https://quillow.app/store";
};

}  // namespace quillow::measure
