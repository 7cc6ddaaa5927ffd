#include "platform/ui/ViewControllerBase.h"

#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace quillow::platform {

std::string_view modalTransitionStyleName(ModalTransitionStyle style) {
    switch (style) {
        case ModalTransitionStyle::CoverVertical: return "coverVertical";
        case ModalTransitionStyle::FlipHorizontal: return "flipHorizontal";
        case ModalTransitionStyle::CrossDissolve: return "crossDissolve";
        case ModalTransitionStyle::PartialCurl: return "partialCurl";
    }
    return "coverVertical";
}

std::string_view modalPresentationStyleName(ModalPresentationStyle style) {
    switch (style) {
        case ModalPresentationStyle::Automatic: return "automatic";
        case ModalPresentationStyle::FullScreen: return "fullScreen";
        case ModalPresentationStyle::PageSheet: return "pageSheet";
        case ModalPresentationStyle::FormSheet: return "formSheet";
        case ModalPresentationStyle::OverFullScreen: return "overFullScreen";
    }
    return "automatic";
}

ViewControllerBase::ViewControllerBase(std::string className) : className_(std::move(className)) {}

const ActionTable& ViewControllerBase::actionTable() const {
    static const ActionTable none;
    return none;
}

bool ViewControllerBase::performAction(std::string_view selector) {
    std::string_view argument;
    const auto* action = actionTable().find(selector, &argument);
    return action && action->run(*this, argument);
}

void ViewControllerBase::loadViewIfNeeded() {
    if (viewLoaded_) return;
    viewLoaded_ = true;
    viewDidLoad();
}

namespace {

// Whether `target` is `shown` or on display through it: its displayed child
// or its presented screen, at any depth.
bool showsThrough(const ViewControllerBase* shown, const ViewControllerBase* target,
                  ViewControllerBase* (*childOf)(const ViewControllerBase&)) {
    for (; shown != nullptr; shown = shown->presentedViewController()) {
        if (shown == target) return true;
        if (showsThrough(childOf(*shown), target, childOf)) return true;
    }
    return false;
}

}  // namespace

bool ViewControllerBase::isViewInWindow() const {
    const Window* shownIn = window();
    if (shownIn == nullptr) return false;
    return showsThrough(shownIn->rootViewController(), this,
                        [](const ViewControllerBase& screen) { return screen.displayedChild(); });
}

bool ViewControllerBase::coversPresenter() const {
    // A sheet leaves the screen below it in place; a full-screen one hides it.
    return presentationStyle_ == ModalPresentationStyle::FullScreen;
}

void ViewControllerBase::finishTransition(bool animated, Task step) {
    window()->runLoop().schedule(animated ? kTransitionDuration : 0, false, std::move(step));
}

void ViewControllerBase::presentViewController(std::shared_ptr<ViewControllerBase> controller, bool animated,
                                               Task completion) {
    if (!controller) return;
    Window* shownIn = window();
    if (shownIn == nullptr) return;  // not on screen: the platform ignores the request
    if (presented_) {
        shownIn->log().write("Attempt to present " + controller->className() + " on " + className_ +
                             " which is already presenting " + presented_->className());
        return;
    }
    presented_ = controller;
    controller->presenting_ = this;
    controller->window_ = shownIn;
    controller->loadViewIfNeeded();
    const bool covers = controller->coversPresenter();
    if (covers) viewWillDisappear(animated);
    controller->viewWillAppear(animated);
    shownIn->noteDisplayChanged();

    std::weak_ptr<ViewControllerBase> weakSelf = weak_from_this();
    std::weak_ptr<ViewControllerBase> weakPresented = controller;
    finishTransition(animated, [weakSelf, weakPresented, covers, animated, completion = std::move(completion)] {
        if (auto presented = weakPresented.lock()) presented->viewDidAppear(animated);
        if (auto self = weakSelf.lock(); self && covers) self->viewDidDisappear(animated);
        if (completion) completion();
    });
}

void ViewControllerBase::dismissViewControllerAnimated(bool animated, Task completion) {
    if (!presented_) {
        if (presenting_) presenting_->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    std::shared_ptr<ViewControllerBase> leaving = std::move(presented_);
    presented_.reset();
    Window* shownIn = window();
    const bool covers = leaving->coversPresenter();
    leaving->viewWillDisappear(animated);
    if (covers) viewWillAppear(animated);
    if (shownIn) shownIn->noteDisplayChanged();

    std::weak_ptr<ViewControllerBase> weakSelf = weak_from_this();
    // The leaving screen lives until its transition has ended.
    finishTransition(animated, [weakSelf, leaving, covers, animated, shownIn, completion = std::move(completion)] {
        leaving->viewDidDisappear(animated);
        leaving->presenting_ = nullptr;
        leaving->window_ = nullptr;
        if (shownIn) shownIn->noteDisplayChanged();
        if (auto self = weakSelf.lock(); self && covers) self->viewDidAppear(animated);
        if (completion) completion();
    });
}

}  // namespace quillow::platform
