#pragma once

#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewControllerBase.h"

#include <memory>
#include <vector>

namespace quillow::platform {

// A transition from one screen to another, named by its identifier.
struct StoryboardSegue {
    std::string identifier;
    ViewControllerBase& source;
    std::shared_ptr<ViewControllerBase> destination;
};

// A stack of screens, the top one on display. Pushing shows a new screen over
// the top one; popping goes back. Callbacks follow the platform's order: the
// leaving screen's will-disappear and the arriving one's will-appear at once,
// the "did" pair when the slide ends (0.35 s when animated).
class NavigationController : public ViewControllerBase {
public:
    explicit NavigationController(std::shared_ptr<ViewControllerBase> root = nullptr);
    // A stack with a class name of its own (a tab's stack), so hosts tell two stacks apart.
    NavigationController(std::string className, std::shared_ptr<ViewControllerBase> root);
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewControllerBase>>& viewControllers() const { return stack_; }
    ViewControllerBase* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }

    void pushViewController(std::shared_ptr<ViewControllerBase> controller, bool animated);
    // Goes back one screen; the root stays. Returns the screen that left.
    std::shared_ptr<ViewControllerBase> popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);

    // A screen inside a navigation stack finds it here (null otherwise).
    static NavigationController* enclosing(const ViewControllerBase& screen);

    // Shows the storyboard scene `destinationScene` from `source` as the
    // segue `identifier`: the source prepares it, then it is pushed on the
    // source's stack. False, with nothing done, when the source's storyboard
    // has no such scene or the source sits in no stack.
    static bool performSegue(ViewControllerBase& source, std::string identifier, std::string_view destinationScene,
                             OutletOwner* sender, bool animated = true);

    NavigationBar navigationBar{*this, "navigationBar"};

    std::vector<ViewControllerBase*> childViewControllers() const override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    ViewControllerBase* displayedChild() const override { return topViewController(); }

private:
    void replaceTop(const std::shared_ptr<ViewControllerBase>& leaving,
                    const std::shared_ptr<ViewControllerBase>& arriving, bool animated);

    std::vector<std::shared_ptr<ViewControllerBase>> stack_;
    bool onDisplay_ = false;
};

}  // namespace quillow::platform
