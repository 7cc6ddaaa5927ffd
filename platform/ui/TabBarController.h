#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <memory>
#include <vector>

namespace quillow::platform {

// The main tab bar: a list of screens, one selected and on display. Selecting
// another tab makes the old one disappear and the new one appear.
//
// The tabs are its children: they show in its window and find it through
// `enclosing`. Its own lifecycle is forwarded to the selected tab (loading the
// tab bar loads that tab), so a subclass overriding a callback must call this
// class's. Switching tabs while on display involves no transition: the old
// tab's will/did disappear and the new tab's will/did appear run at once.
class TabBarController : public ViewControllerBase {
public:
    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewControllerBase>>& viewControllers() const { return tabs_; }
    // Replaces the list (null entries are dropped); the selection stays on the
    // same screen when it is still listed, else on the first.
    void setViewControllers(std::vector<std::shared_ptr<ViewControllerBase>> tabs);
    int selectedIndex() const { return selected_; }
    ViewControllerBase* selectedViewController() const;
    void setSelectedIndex(int index);

    std::vector<ViewControllerBase*> childViewControllers() const override;

    // A screen inside a tab bar finds it here (null otherwise).
    static TabBarController* enclosing(const ViewControllerBase& screen);
    // The tab bar that is `screen` or holds it (null for none, or no screen).
    static TabBarController* holding(ViewControllerBase* screen);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    ViewControllerBase* displayedChild() const override { return selectedViewController(); }

private:
    // Where the tab bar is in its own appearance, which decides what a tab
    // switch tells the tabs.
    enum class Phase { Hidden, Appearing, Shown, Disappearing };

    // Moves the display from the tab shown now to the selected one.
    void showSelectedTab();

    std::vector<std::shared_ptr<ViewControllerBase>> tabs_;
    int selected_ = 0;
    Phase phase_ = Phase::Hidden;
    // The tab that was told it appears (and not yet that it disappears), and
    // the one between its will- and did-disappear: the callbacks stay paired
    // even when the selection changes between them.
    std::shared_ptr<ViewControllerBase> shown_;
    std::shared_ptr<ViewControllerBase> leaving_;
};

}  // namespace quillow::platform
