#include "screens/spots/SpotsScenes.h"

#include "platform/ui/NavigationController.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotDetailViewController.h"
#include "screens/spots/SpotsViewController.h"

namespace quillow::spots {

void registerScenes(platform::Storyboard& storyboard, SpotsContext& context) {
    const auto sized = [&context](auto screen) {
        screen->view().setSize({context.screen.width, context.screen.height});
        return screen;
    };
    storyboard.registerScene(std::string(kSpotsID), "SpotsViewController", "SpotsScene.qml",
                             [&context, sized] { return sized(std::make_shared<SpotsViewController>(context)); });
    storyboard.registerScene(std::string(kSpotDetailID), "SpotDetailViewController", "SpotDetailScene.qml",
                             [&context, sized] { return sized(std::make_shared<SpotDetailViewController>(context)); });
    storyboard.registerScene(std::string(kSaveReadingID), "SaveReadingViewController", "SaveReadingScene.qml",
                             [&context, sized] { return sized(std::make_shared<SaveReadingViewController>(context)); });
    storyboard.registerScene(std::string(kSpotsNavigationID), "UINavigationController", "NavigationScene.qml",
                             [&storyboard] {
                                 return std::make_shared<platform::NavigationController>(
                                     storyboard.instantiateViewControllerWithIdentifier(kSpotsID));
                             });
}

bool presentSaveReading(platform::ViewControllerBase& from, const NewReading& reading) {
    auto* storyboard = from.storyboard();
    if (!storyboard) return false;
    auto sheet = storyboard->instantiateViewControllerWithIdentifier(kSaveReadingID);
    auto* save = dynamic_cast<SaveReadingViewController*>(sheet.get());
    if (!save) return false;
    save->reading = reading;
    sheet->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    from.presentViewController(std::move(sheet), true);
    return true;
}

bool presentSpots(platform::ViewControllerBase& from) {
    auto* storyboard = from.storyboard();
    if (!storyboard) return false;
    auto stack = storyboard->instantiateViewControllerWithIdentifier(kSpotsNavigationID);
    if (!stack) return false;
    stack->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    from.presentViewController(std::move(stack), true);
    return true;
}

}  // namespace quillow::spots
