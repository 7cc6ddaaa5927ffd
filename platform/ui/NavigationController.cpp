#include "platform/ui/NavigationController.h"

#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace quillow::platform {

NavigationController::NavigationController(std::shared_ptr<ViewControllerBase> root)
    : NavigationController("UINavigationController", std::move(root)) {}

NavigationController::NavigationController(std::string className, std::shared_ptr<ViewControllerBase> root)
    : ViewControllerBase(std::move(className)) {
    if (root) {
        setParent(*root, this);
        stack_.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() {
    for (auto& screen : stack_) setParent(*screen, nullptr);
}

NavigationController* NavigationController::enclosing(const ViewControllerBase& screen) {
    for (auto* up = screen.parentViewController(); up != nullptr; up = up->parentViewController()) {
        if (auto* stack = dynamic_cast<NavigationController*>(up)) return stack;
    }
    return nullptr;
}

bool NavigationController::performSegue(ViewControllerBase& source, std::string identifier,
                                        std::string_view destinationScene, OutletOwner* sender, bool animated) {
    auto* stack = enclosing(source);
    auto* storyboard = source.storyboard();
    if (!stack || !storyboard || !storyboard->hasScene(destinationScene)) return false;
    auto destination = storyboard->instantiateViewControllerWithIdentifier(destinationScene);
    if (!destination) return false;
    StoryboardSegue segue{std::move(identifier), source, destination};
    source.prepareForSegue(segue, sender);
    stack->pushViewController(std::move(segue.destination), animated);
    return true;
}

std::vector<ViewControllerBase*> NavigationController::childViewControllers() const {
    std::vector<ViewControllerBase*> children;
    for (const auto& screen : stack_) children.push_back(screen.get());
    return children;
}

void NavigationController::pushViewController(std::shared_ptr<ViewControllerBase> controller, bool animated) {
    if (!controller) return;
    std::shared_ptr<ViewControllerBase> leaving = stack_.empty() ? nullptr : stack_.back();
    setParent(*controller, this);
    stack_.push_back(controller);
    replaceTop(leaving, controller, animated);
}

std::shared_ptr<ViewControllerBase> NavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto leaving = stack_.back();
    stack_.pop_back();
    replaceTop(leaving, stack_.back(), animated);
    return leaving;
}

void NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return;
    auto leaving = stack_.back();
    stack_.resize(1);
    replaceTop(leaving, stack_.back(), animated);
}

void NavigationController::replaceTop(const std::shared_ptr<ViewControllerBase>& leaving,
                                      const std::shared_ptr<ViewControllerBase>& arriving, bool animated) {
    arriving->loadViewIfNeeded();
    Window* shownIn = window();
    const bool popped = leaving && std::find(stack_.begin(), stack_.end(), leaving) == stack_.end();
    if (!onDisplay_ || shownIn == nullptr) {
        if (popped) setParent(*leaving, nullptr);
        return;
    }
    if (leaving) leaving->viewWillDisappear(animated);
    arriving->viewWillAppear(animated);
    shownIn->noteDisplayChanged();
    std::weak_ptr<ViewControllerBase> weakLeaving = leaving;
    std::weak_ptr<ViewControllerBase> weakArriving = arriving;
    shownIn->runLoop().schedule(animated ? kTransitionDuration : 0, false,
                                [weakLeaving, weakArriving, leaving = popped ? leaving : nullptr, animated] {
                                    if (auto gone = weakLeaving.lock()) gone->viewDidDisappear(animated);
                                    if (auto shown = weakArriving.lock()) shown->viewDidAppear(animated);
                                });
    // A popped screen stops belonging to the stack at once.
    if (popped) setParent(*leaving, nullptr);
}

void NavigationController::viewDidLoad() {
    if (auto* top = topViewController()) top->loadViewIfNeeded();
}

void NavigationController::viewWillAppear(bool animated) {
    onDisplay_ = true;
    if (auto* top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
    if (auto* top = topViewController()) top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    if (auto* top = topViewController()) top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
    onDisplay_ = false;
    if (auto* top = topViewController()) top->viewDidDisappear(animated);
}

}  // namespace quillow::platform
