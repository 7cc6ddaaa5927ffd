#include "shell/WhatsNewController.h"

#include "platform/ui/Storyboard.h"

namespace quillow::shell {

WhatsNewController::WhatsNewController(ShellContext& context)
    : ViewControllerBase("WhatsNewController"), defaults(context.defaults), context_(context) {}

void WhatsNewController::onContinue() {
    context_.log.write("WhatNewController: Cancel");
    context_.mainQueue.async(
        ifAlive<WhatsNewController>([](WhatsNewController& self) { self.dismissViewControllerAnimated(true); }));
}

void presentWhatsNew(platform::ViewControllerBase& mainScreen) {
    if (mainScreen.storyboard() == nullptr) return;
    auto whatsNew = mainScreen.storyboard()->instantiateViewControllerWithIdentifier(kWhatsNewID);
    if (!whatsNew) return;
    whatsNew->setModalTransitionStyle(platform::ModalTransitionStyle::CoverVertical);
    whatsNew->setModalPresentationStyle(platform::ModalPresentationStyle::PageSheet);
    mainScreen.presentViewController(std::move(whatsNew), true);
}

const platform::ActionTable& WhatsNewController::actionTable() const {
    static const auto table = platform::ActionTable::of<WhatsNewController>({
        {"onContinue:", &WhatsNewController::onContinue},
    });
    return table;
}

}  // namespace quillow::shell
