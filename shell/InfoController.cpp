#include "shell/InfoController.h"

#include "platform/ui/Storyboard.h"
#include "shell/ShellContext.h"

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

void InfoController::onImageCredits() {
    // The credits screen belongs to the plant screens: the layout makes it by
    // its identifier, so the shell needs no link to them.
    auto* layout = storyboard();
    auto credits = layout ? layout->instantiateViewControllerWithIdentifier("ImageCreditsID") : nullptr;
    if (!credits) return;
    credits->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    presentViewController(std::move(credits), true);
}

void presentInfo(platform::ViewControllerBase& from) {
    auto* storyboard = from.storyboard();
    if (storyboard == nullptr) return;
    auto info = storyboard->instantiateViewControllerWithIdentifier(kInfoID);
    if (!info) return;
    info->setModalTransitionStyle(platform::ModalTransitionStyle::CoverVertical);
    info->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    from.presentViewController(std::move(info), true);
}

const platform::ActionTable& InfoController::actionTable() const {
    static const auto table = platform::ActionTable::of<InfoController>({
        {"onButton:", &InfoController::onButton},
        {"onImageCredits:", &InfoController::onImageCredits},
    });
    return table;
}

}  // namespace quillow::shell
