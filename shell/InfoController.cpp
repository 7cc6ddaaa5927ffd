#include "shell/InfoController.h"

namespace quillow::shell {

InfoController::InfoController(platform::MainQueue& mainQueue)
    : ViewControllerBase("InfoController"), mainQueue_(mainQueue) {}

void InfoController::onButton() {
    mainQueue_.async(ifAlive<InfoController>([](InfoController& self) {
        self.setModalTransitionStyle(platform::ModalTransitionStyle::CoverVertical);
        self.setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
        if (auto* presenter = self.presentingViewController()) presenter->dismissViewControllerAnimated(true);
    }));
}


bool InfoController::performAction(std::string_view selector) {
    if (selector == "onButton:") {
        onButton();
        return true;
    }
    return false;
}

}  // namespace quillow::shell
