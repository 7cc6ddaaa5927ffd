#include "platform/ui/Window.h"

namespace quillow::platform {

void Window::setRootViewController(std::shared_ptr<ViewControllerBase> root) {
    root_ = std::move(root);
    if (!root_) return;
    root_->window_ = this;
    root_->loadViewIfNeeded();
    root_->viewWillAppear(false);
    noteDisplayChanged();
    std::weak_ptr<ViewControllerBase> weakRoot = root_;
    runLoop_.post([weakRoot] {
        if (auto shown = weakRoot.lock()) shown->viewDidAppear(false);
    });
}

ViewControllerBase* Window::topViewController() const {
    ViewControllerBase* top = root_.get();
    while (top) {
        // A modal covers the container it is presented on, children included;
        // otherwise the front is found within the container's shown child.
        if (ViewControllerBase* presented = top->presentedViewController()) {
            top = presented;
        } else if (ViewControllerBase* child = top->displayedChild()) {
            top = child;
        } else {
            break;
        }
    }
    return top;
}

}  // namespace quillow::platform
