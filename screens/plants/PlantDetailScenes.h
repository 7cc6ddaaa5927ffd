#pragma once

#include "core/PlantData.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/plants/PlantDetailContext.h"

#include <string_view>

namespace quillow::plants {

// Screen identifiers of the layout: the plant list's segue "ShowPlantDetails"
// makes its destination from the first.
inline constexpr std::string_view kPlantDetailID = "PlantDetailViewController";
inline constexpr std::string_view kImageCreditsID = "ImageCreditsID";

// Registers the plant detail and image credits screens with the layout.
void registerDetailScenes(platform::Storyboard& storyboard, PlantDetailContext& context);

// Opens the plant's detail from `from`: pushed on its navigation stack when it
// sits in one, else presented over it. False when the layout has no detail.
bool openPlantDetail(platform::ViewControllerBase& from, const core::PlantRef& plant);

// Shows the image credits from `from`: pushed on its navigation stack when it
// sits in one, else presented over it. `focusImage` names the picture whose
// credit comes first (empty: none).
void showImageCredits(platform::ViewControllerBase& from, std::string_view focusImage = {});

}  // namespace quillow::plants
