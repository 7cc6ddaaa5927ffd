#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Task.h"
#include "platform/ui/ActionTable.h"
#include "platform/ui/Outlets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

class Storyboard;
class Window;
struct StoryboardSegue;

enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
enum class ModalPresentationStyle { Automatic, FullScreen, PageSheet, FormSheet, OverFullScreen };

std::string_view modalTransitionStyleName(ModalTransitionStyle style);
std::string_view modalPresentationStyleName(ModalPresentationStyle style);

// A screen's controller: its root view, its lifecycle callbacks and modal
// presentation. The window drives the callbacks in the platform's order:
// load once, then will/did appear and will/did disappear around transitions;
// "did" callbacks and completions run on the run loop when the transition ends.
class ViewControllerBase : public std::enable_shared_from_this<ViewControllerBase>, public OutletOwner {
public:
    // A modal transition lasts this long when animated.
    static constexpr double kTransitionDuration = 0.35;

    explicit ViewControllerBase(std::string className);
    virtual ~ViewControllerBase() = default;
    ViewControllerBase(const ViewControllerBase&) = delete;
    ViewControllerBase& operator=(const ViewControllerBase&) = delete;

    // The name the screen is known by ("BootController"), for logs and dumps.
    const std::string& className() const { return className_; }

    View& view() { return view_; }
    bool isViewLoaded() const { return viewLoaded_; }
    void loadViewIfNeeded();

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}

    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }

    // The storyboard that made this screen (or the container it sits in), or
    // null for one made by hand.
    Storyboard* storyboard() const { return storyboard_ ? storyboard_ : parent_ ? parent_->storyboard() : nullptr; }
    // The window the screen shows in; a child (a tab) shows in its container's.
    Window* window() const { return parent_ ? parent_->window() : window_; }
    // The container holding this screen (its tab bar), or null.
    ViewControllerBase* parentViewController() const { return parent_; }
    // Whether the screen is part of what its window shows: the root, the
    // selected child of a shown container, or presented by a shown screen.
    // A screen covered by a modal it (or one below it) presented still counts;
    // a screen being dismissed stops counting as its dismissal starts.
    bool isViewInWindow() const;
    ViewControllerBase* presentingViewController() const { return presenting_; }
    ViewControllerBase* presentedViewController() const { return presented_.get(); }
    const std::shared_ptr<ViewControllerBase>& presentedViewControllerRef() const { return presented_; }

    // Presents `controller` modally over this one. Refused (with a log line)
    // when this screen is not in a window or already presents another.
    void presentViewController(std::shared_ptr<ViewControllerBase> controller, bool animated, Task completion = {});
    // Dismisses the screen this one presents or, when it presents none, this
    // screen itself (asking its presenter), as the platform does.
    void dismissViewControllerAnimated(bool animated, Task completion = {});

    // The actions this screen's class declares (its selectors and what they
    // run), written once as a table; none by default.
    virtual const ActionTable& actionTable() const;
    // Runs one of the screen's actions by its selector ("onButton:"), as a
    // control wired to it would; false when the screen has no such action or
    // the action does not apply now.
    bool performAction(std::string_view selector);

    // Called before a segue from this screen shows its destination, so this
    // screen hands the destination what it needs. `sender` is what started it
    // (a table's cell), or null.
    virtual void prepareForSegue(StoryboardSegue& /*segue*/, OutletOwner* /*sender*/) {}

    // The screens this one holds (a tab bar's tabs, a navigation stack), for
    // hosts that visit every screen; none by default.
    virtual std::vector<ViewControllerBase*> childViewControllers() const { return {}; }

    // Wraps `step` (called with this screen as a `Screen&`, then any
    // arguments) so that it does nothing once the screen is gone: the one way
    // screens hand work to queues, timers, animations and observers that may
    // outlive them.
    template <typename Screen, typename Step>
    auto ifAlive(Step step) {
        return [weakSelf = weak_from_this(), step = std::move(step)](auto&&... arguments) {
            if (auto self = weakSelf.lock())
                step(static_cast<Screen&>(*self), std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // What the screen holds beyond its outlets (a game's level and score),
    // for dumps; nothing by default.
    virtual void visitState(FieldVisitor& /*visitor*/) {}

    // The child a container shows now (its selected tab, its top screen), or null.
    virtual ViewControllerBase* displayedChild() const { return nullptr; }

protected:
    // Makes `child` a child of `parent` (null: of none): it then shows in the
    // parent's window. For containers such as the tab bar.
    static void setParent(ViewControllerBase& child, ViewControllerBase* parent) { child.parent_ = parent; }

private:
    friend class Storyboard;
    friend class Window;

    bool coversPresenter() const;
    void finishTransition(bool animated, Task step);

    std::string className_;
    View view_{*this, "view"};
    bool viewLoaded_ = false;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::Automatic;
    Storyboard* storyboard_ = nullptr;
    Window* window_ = nullptr;
    ViewControllerBase* parent_ = nullptr;
    ViewControllerBase* presenting_ = nullptr;
    std::shared_ptr<ViewControllerBase> presented_;
};

}  // namespace quillow::platform
