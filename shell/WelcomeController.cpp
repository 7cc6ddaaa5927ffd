#include "shell/WelcomeController.h"

#include "platform/ui/Storyboard.h"

namespace quillow::shell {

WelcomeController::WelcomeController(ShellContext& context)
    : ViewControllerBase("WelcomeController"), defaults(context.defaults), context_(context) {}

void WelcomeController::viewDidAppear(bool) {
    setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
}

void WelcomeController::onButton() {
    defaults.setBool(StartupKey::welcome, true);

    tickTimers_.push_back(context_.runLoop.schedule(
        kTickInterval, true, ifAlive<WelcomeController>([](WelcomeController& self) { self.tickWelcome(); })));

    using platform::AuthorizationStatus;
    const auto status = context_.cameraAccess.authorizationStatus();
    const bool undecided = status == AuthorizationStatus::NotDetermined || status == AuthorizationStatus::Restricted;
    if (undecided && !context_.cameraAccess.videoDevices().empty()) {
        // The answer comes on another thread; the transition belongs to the main one.
        platform::MainQueue& mainQueue = context_.mainQueue;
        auto toMain = ifAlive<WelcomeController>([](WelcomeController& self) { self.transitionToMain(); });
        context_.cameraAccess.requestAccess([toMain, &mainQueue](bool) { mainQueue.async(toMain); });
    }
}

void WelcomeController::tickWelcome() {
    context_.mainQueue.async(ifAlive<WelcomeController>([](WelcomeController& welcome) {
        if (welcome.context_.cameraAccess.authorizationStatus() != platform::AuthorizationStatus::NotDetermined) {
            welcome.transitionToMain();
        }
    }));
}

void WelcomeController::transitionToMain() {
    if (isTransitionMain) return;
    isTransitionMain = true;
    // Later ticks would do nothing: stop them rather than wake the loop forever.
    for (auto& timer : tickTimers_) timer->invalidate();
    tickTimers_.clear();
    context_.log.write("**** TRANSITION MAIN ***");
    context_.mainQueue.async(ifAlive<WelcomeController>([](WelcomeController& self) { self.gotoMain(); }));
}

void WelcomeController::gotoMain() {
    context_.log.write(platform::threadTag("Welcome.gotoMain"));
    if (storyboard() == nullptr) return;
    auto main = storyboard()->instantiateViewControllerWithIdentifier(kPlantTabController);
    if (!main) return;
    main->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    main->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    presentViewController(std::move(main), false);
}

const platform::ActionTable& WelcomeController::actionTable() const {
    static const auto table = platform::ActionTable::of<WelcomeController>({
        {"onButton:", &WelcomeController::onButton},
        {"tickWelcome", &WelcomeController::tickWelcome},
        {"prepareForUnwind:", &WelcomeController::prepareForUnwind},
    });
    return table;
}

}  // namespace quillow::shell
