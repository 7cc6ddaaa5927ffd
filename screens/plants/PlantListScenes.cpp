#include "screens/plants/PlantListScenes.h"

#include "platform/ui/NavigationController.h"
#include "screens/plants/MyTableViewController.h"

namespace quillow::plants {

void registerScenes(platform::Storyboard& storyboard, PlantsContext& context) {
    storyboard.registerScene(std::string(kPlantListID), "MyTableViewController", "PlantListScene.qml", [&context] {
        auto screen = std::make_shared<MyTableViewController>(context);
        screen->view().setSize({context.screen.width, context.screen.height});
        screen->tableView.setSize({context.screen.width, context.screen.height});
        return screen;
    });
    storyboard.registerScene(std::string(kPlantsNavigationID), "UINavigationController", "NavigationScene.qml",
                             [&storyboard] {
                                 return std::make_shared<platform::NavigationController>(
                                     storyboard.instantiateViewControllerWithIdentifier(kPlantListID));
                             });
}

}  // namespace quillow::plants
