#include "screens/plants/PlantDetailScenes.h"

#include "platform/ui/NavigationController.h"
#include "screens/plants/ImageCreditsController.h"
#include "screens/plants/PlantDetailViewController.h"

namespace quillow::plants {

void registerDetailScenes(platform::Storyboard& storyboard, PlantDetailContext& context) {
    storyboard.registerScene(std::string(kPlantDetailID), "PlantDetailViewController", "PlantDetailScene.qml",
                             [&context] { return std::make_shared<PlantDetailViewController>(context); });
    storyboard.registerScene(std::string(kImageCreditsID), "ImageCreditsController", "ImageCreditsScene.qml",
                             [&context] { return std::make_shared<ImageCreditsController>(context); });
}

bool openPlantDetail(platform::ViewControllerBase& from, const core::PlantRef& plant) {
    auto* storyboard = from.storyboard();
    auto screen = storyboard ? storyboard->instantiateViewControllerWithIdentifier(kPlantDetailID) : nullptr;
    auto* detail = dynamic_cast<PlantDetailViewController*>(screen.get());
    if (detail == nullptr || !plant) return false;
    detail->setPlant(plant);
    if (auto* stack = platform::NavigationController::enclosing(from)) {
        stack->pushViewController(std::move(screen), true);
    } else {
        from.presentViewController(std::move(screen), true);
    }
    return true;
}

void showImageCredits(platform::ViewControllerBase& from, std::string_view focusImage) {
    auto* storyboard = from.storyboard();
    if (storyboard == nullptr) return;
    auto screen = storyboard->instantiateViewControllerWithIdentifier(kImageCreditsID);
    auto* credits = dynamic_cast<ImageCreditsController*>(screen.get());
    if (credits == nullptr) return;
    credits->focusImage = std::string(focusImage);
    if (auto* stack = platform::NavigationController::enclosing(from)) {
        stack->pushViewController(std::move(screen), true);
        return;
    }
    screen->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    from.presentViewController(std::move(screen), true);
}

}  // namespace quillow::plants
