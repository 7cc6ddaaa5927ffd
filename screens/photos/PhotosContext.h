#pragma once

#include "core/AppState.h"
#include "platform/camera/PhotoTimeTaken.h"
#include "platform/services/AppServices.h"
#include "screens/spots/SpotsAccess.h"

#include <string_view>

namespace quillow::photos {

// The Photos screen's identifier in the storyboard.
inline constexpr std::string_view kPhotosID = "PhotosID";

// What the Photos screen works with: the app's services (its run loop takes
// the rows, its camera opens a photo on the measurement screen), the state
// (mode, unit, calibration factor) and the spots journal. Owned by the app.
struct PhotosContext : platform::AppServices {
    core::AppState& state;
    spots::SpotsAccess& access;
    // The time zone a photo's local time is read in: the computer's, unless
    // a host that keeps its own time says otherwise.
    platform::LocalZone zoneForLocal = platform::systemOffsetForLocalTime;
    platform::InstantZone zoneAt = platform::systemOffsetAt;
};

}  // namespace quillow::photos
