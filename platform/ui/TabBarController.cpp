#include "platform/ui/TabBarController.h"

#include "platform/ui/Window.h"

#include <algorithm>

namespace quillow::platform {

TabBarController::TabBarController() : ViewControllerBase("UITabBarController") {}

TabBarController::~TabBarController() {
    // Tabs held elsewhere must not keep pointing at a gone container.
    for (auto& tab : tabs_) setParent(*tab, nullptr);
}

ViewControllerBase* TabBarController::selectedViewController() const {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= tabs_.size()) return nullptr;
    return tabs_[static_cast<std::size_t>(selected_)].get();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewControllerBase>> tabs) {
    ViewControllerBase* previous = selectedViewController();
    for (auto& tab : tabs_) setParent(*tab, nullptr);
    std::erase(tabs, nullptr);
    tabs_ = std::move(tabs);
    for (auto& tab : tabs_) setParent(*tab, this);
    auto kept = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& tab) { return tab.get() == previous; });
    selected_ = (previous != nullptr && kept != tabs_.end()) ? static_cast<int>(kept - tabs_.begin()) : 0;
    showSelectedTab();
}

std::vector<ViewControllerBase*> TabBarController::childViewControllers() const {
    std::vector<ViewControllerBase*> children;
    for (const auto& tab : tabs_) children.push_back(tab.get());
    return children;
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tabs_.size()) return;
    selected_ = index;
    showSelectedTab();
}

void TabBarController::showSelectedTab() {
    ViewControllerBase* selected = selectedViewController();
    if (Window* shownIn = window()) shownIn->noteDisplayChanged();
    const bool onDisplay = phase_ == Phase::Appearing || phase_ == Phase::Shown;
    if (onDisplay && shown_.get() != selected) {
        if (auto old = std::move(shown_)) {
            old->viewWillDisappear(false);
            old->viewDidDisappear(false);
        }
    }
    // A loaded tab bar keeps its selected tab loaded, shown or not.
    if (selected != nullptr && isViewLoaded()) selected->loadViewIfNeeded();
    if (!onDisplay || selected == nullptr || shown_.get() == selected) return;

    shown_ = tabs_[static_cast<std::size_t>(selected_)];
    shown_->viewWillAppear(false);
    // While the tab bar is still appearing, the tab's did-appear comes with its own.
    if (phase_ == Phase::Shown) shown_->viewDidAppear(false);
}

TabBarController* TabBarController::enclosing(const ViewControllerBase& screen) {
    for (ViewControllerBase* parent = screen.parentViewController(); parent != nullptr;
         parent = parent->parentViewController()) {
        if (auto* tabBar = dynamic_cast<TabBarController*>(parent)) return tabBar;
    }
    return nullptr;
}

TabBarController* TabBarController::holding(ViewControllerBase* screen) {
    if (auto* tabBar = dynamic_cast<TabBarController*>(screen)) return tabBar;
    return screen != nullptr ? enclosing(*screen) : nullptr;
}

void TabBarController::viewDidLoad() {
    if (ViewControllerBase* selected = selectedViewController()) selected->loadViewIfNeeded();
}

void TabBarController::viewWillAppear(bool animated) {
    phase_ = Phase::Appearing;
    if (selectedViewController() == nullptr) return;
    shown_ = tabs_[static_cast<std::size_t>(selected_)];
    shown_->loadViewIfNeeded();
    shown_->viewWillAppear(animated);
}

void TabBarController::viewDidAppear(bool animated) {
    phase_ = Phase::Shown;
    if (shown_) shown_->viewDidAppear(animated);
}

void TabBarController::viewWillDisappear(bool animated) {
    phase_ = Phase::Disappearing;
    leaving_ = std::move(shown_);
    if (leaving_) leaving_->viewWillDisappear(animated);
}

void TabBarController::viewDidDisappear(bool animated) {
    phase_ = Phase::Hidden;
    if (auto old = std::move(leaving_)) old->viewDidDisappear(animated);
}

}  // namespace quillow::platform
