#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Storyboard.h"

#include <string_view>

namespace quillow::plants {

// The plant list alone, and the plants tab: a navigation stack with the list at its root.
inline constexpr std::string_view kPlantListID = "MyTableViewControllerID";
inline constexpr std::string_view kPlantsNavigationID = "PlantsNavigationID";
// The detail screen a row leads to, and the segue that shows it.
inline constexpr std::string_view kPlantDetailScene = "PlantDetailViewController";
inline constexpr std::string_view kShowPlantDetails = "ShowPlantDetails";

// What the plant screens work with: the app's services, its state, catalogue
// and favourites. Owned by the app.
struct PlantsContext : platform::AppServices {
    core::AppState& state;
    catalogue::PlantCatalogue& catalogue;
    catalogue::Favourites& favourites;
};

// Registers the plant list and the plants tab's navigation stack.
void registerScenes(platform::Storyboard& storyboard, PlantsContext& context);

}  // namespace quillow::plants
