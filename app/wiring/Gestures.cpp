#include "app/wiring/Gestures.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

namespace quillow::app {

namespace {

void visitFrom(platform::ViewControllerBase* screen, const std::function<void(platform::ViewControllerBase&)>& visit) {
    if (!screen) return;
    visit(*screen);
    for (auto* child : screen->childViewControllers()) visitFrom(child, visit);
    visitFrom(screen->presentedViewController(), visit);
}

// The tab bar the front screen sits in (or shows from under a modal of its own).
platform::TabBarController* tabBarOnDisplay(platform::ViewControllerBase* front) {
    for (auto* screen = front; screen; screen = screen->parentViewController()) {
        if (auto* bar = dynamic_cast<platform::TabBarController*>(screen)) return bar;
    }
    return nullptr;
}

}  // namespace

void Gestures::visitScreens(const std::function<void(platform::ViewControllerBase&)>& visit) const {
    visitFrom(window_.rootViewController(), visit);
}

std::vector<platform::ViewControllerBase*> Gestures::presentationChain() const {
    std::vector<platform::ViewControllerBase*> chain;
    for (auto* screen = window_.rootViewController(); screen;) {
        chain.push_back(screen);
        platform::ViewControllerBase* next = nullptr;
        for (auto* shown = screen; shown && !next; shown = shown->displayedChild()) next = shown->presentedViewController();
        screen = next;
    }
    return chain;
}

platform::ViewControllerBase* Gestures::screenNamed(std::string_view className) const {
    platform::ViewControllerBase* found = nullptr;
    visitScreens([&](platform::ViewControllerBase& screen) {
        if (!found && screen.className() == className) found = &screen;
    });
    return found;
}

GestureResult Gestures::tap(std::string_view name) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    if (auto* alert = dynamic_cast<platform::AlertController*>(screen)) {
        if (alert->tapAction(std::string(name))) return GestureResult::ok();
        return GestureResult::refused("the alert has no action " + std::string(name));
    }
    if (auto* outlet = screen->outletNamed(name)) {
        auto* button = dynamic_cast<platform::Button*>(outlet);
        if (button) {
            if (button->isHidden()) return GestureResult::refused(std::string(name) + " is hidden");
            if (!button->isEnabled()) return GestureResult::refused(std::string(name) + " is disabled");
            if (!button->isInteractive()) return GestureResult::refused(std::string(name) + " is transparent");
            button->sendAction();
            return GestureResult::ok();
        }
    }
    if (screen->performAction(name)) return GestureResult::ok();
    return GestureResult::unknownName(screen->className() + " has no control or action " + std::string(name));
}

GestureResult Gestures::select(std::string_view outletName, int row) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    auto* picker = dynamic_cast<platform::PickerView*>(outlet);
    if (!picker) return GestureResult::refused(std::string(outletName) + " is not a picker or a table");
    if (!picker->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    if (!picker->userSelectsRow(row)) {
        return GestureResult::refused("no row " + std::to_string(row) + " in " + std::string(outletName));
    }
    return GestureResult::ok();
}

GestureResult Gestures::selectTab(int index) {
    auto* screen = front();
    auto* tabs = screen ? tabBarOnDisplay(screen) : nullptr;
    if (!tabs) return GestureResult::refused("no tab bar on display");
    if (index < 0 || index >= static_cast<int>(tabs->viewControllers().size())) {
        return GestureResult::refused("no tab " + std::to_string(index));
    }
    tabs->setSelectedIndex(index);
    return GestureResult::ok();
}

GestureResult Gestures::back() {
    auto* screen = front();
    auto* stack = screen ? platform::NavigationController::enclosing(*screen) : nullptr;
    if (!stack || stack->viewControllers().size() < 2) return GestureResult::refused("nothing to go back to");
    stack->popViewControllerAnimated(true);
    return GestureResult::ok();
}

}  // namespace quillow::app
