#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/ViewControllerBase.h"

#include "core/DetectionMode.h"
#include "core/IntensityClass.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillow::measure {

// A shown result, as it can be kept in the spots journal.
struct ShownReading {
    double lux = 0;          // as measured (capped), in lux; the figure shown follows from it, the unit and the mode
    bool shownInLux = true;  // the unit it was shown in
    core::IntensityClass intensityClass = core::IntensityClass::VeryLow;
    core::DetectionMode mode = core::DetectionMode::Leaf;
    float colourCoefficient = 1.0f;        // 1 for ordinary light; above for coloured grow lights
    std::optional<std::string> photoName;  // the photo's file name, for a reading from a photo
};

// Where the result on display has been kept in the spots journal: a new
// result starts with none.
struct ResultSaves {
    std::vector<std::int64_t> spots;  // the spots holding it, in the order it went there
    std::string lastSpotName;         // the name of the spot it went to last

    bool empty() const { return spots.empty(); }
    bool holds(std::int64_t spot) const { return std::find(spots.begin(), spots.end(), spot) != spots.end(); }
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
    // shown result to a spot, and show the spots. The save is told which
    // spots already hold this result, and tells where it kept it.
    std::function<void(platform::ViewControllerBase&, const ShownReading&, const ResultSaves& saves,
                       std::function<void(std::int64_t spot, const std::string& name)> saved)>
        saveToSpot = {};
    std::function<void(platform::ViewControllerBase&)> showSpots = {};
    // Told after the result on display, or where it was saved, changed (a
    // host that draws the result's save control listens).
    std::function<void()> resultChanged = {};
};

}  // namespace quillow::measure
