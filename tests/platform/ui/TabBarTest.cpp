#include "platform/foundation/VirtualRunLoop.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/JournalScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using testing::JournalScreen;
using Journal = std::vector<std::string>;

struct TabBar : ::testing::Test {
    VirtualRunLoop loop;
    Log log;
    Window window{loop, log};
    Journal journal;
    std::shared_ptr<JournalScreen> measure = screen("Measure");
    std::shared_ptr<JournalScreen> plants = screen("Plants");
    std::shared_ptr<JournalScreen> settings = screen("Settings");
    std::shared_ptr<TabBarController> tabBar = std::make_shared<TabBarController>();

    TabBar() { tabBar->setViewControllers({measure, plants, settings}); }
    std::shared_ptr<JournalScreen> screen(const char* name) { return std::make_shared<JournalScreen>(name, journal); }
    // Shows the tab bar as the window's screen and forgets how it got there.
    void show() {
        window.setRootViewController(tabBar);
        loop.runUntilIdle();
        journal.clear();
    }
};

TEST_F(TabBar, AppearingShowsOnlyTheSelectedTab) {
    EXPECT_EQ(tabBar->className(), "UITabBarController");
    tabBar->setSelectedIndex(1);
    EXPECT_TRUE(journal.empty());  // nothing loads before the tab bar does

    window.setRootViewController(tabBar);
    EXPECT_EQ(journal, (Journal{"Plants.load", "Plants.willAppear"}));
    loop.runUntilIdle();
    EXPECT_EQ(journal.back(), "Plants.didAppear");
    EXPECT_FALSE(measure->isViewLoaded());
    EXPECT_FALSE(settings->isViewLoaded());
}

TEST_F(TabBar, SwitchingTabsHidesTheOldAndShowsTheNewAtOnce) {
    show();
    tabBar->setSelectedIndex(2);
    EXPECT_EQ(journal, (Journal{"Measure.willDisappear", "Measure.didDisappear", "Settings.load", "Settings.willAppear",
                                "Settings.didAppear"}));
    journal.clear();
    tabBar->setSelectedIndex(0);  // already loaded: no second load
    EXPECT_EQ(journal,
              (Journal{"Settings.willDisappear", "Settings.didDisappear", "Measure.willAppear", "Measure.didAppear"}));
    journal.clear();
    tabBar->setSelectedIndex(0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TabBar, IgnoresIndexesOutsideItsTabs) {
    show();
    tabBar->setSelectedIndex(1);
    journal.clear();
    for (int index : {-1, 3, 100}) {
        tabBar->setSelectedIndex(index);
        EXPECT_EQ(tabBar->selectedIndex(), 1) << index;
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(TabBar, ASwitchDuringItsOwnAppearanceKeepsEachTabsCallbacksPaired) {
    window.setRootViewController(tabBar);
    tabBar->setSelectedIndex(1);
    EXPECT_EQ(journal, (Journal{"Measure.load", "Measure.willAppear", "Measure.willDisappear", "Measure.didDisappear",
                                "Plants.load", "Plants.willAppear"}));
    journal.clear();
    loop.runUntilIdle();
    EXPECT_EQ(journal, (Journal{"Plants.didAppear"}));
}

TEST_F(TabBar, ACoveringModalHidesTheSelectedTabAndASwitchMeanwhileShowsOnReturn) {
    show();
    auto cover = screen("Cover");
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    tabBar->presentViewController(cover, false);
    loop.runUntilIdle();
    EXPECT_EQ(journal, (Journal{"Cover.load", "Measure.willDisappear", "Cover.willAppear", "Cover.didAppear",
                                "Measure.didDisappear"}));
    journal.clear();

    tabBar->setSelectedIndex(1);  // hidden: the tab loads, nothing appears
    EXPECT_EQ(journal, (Journal{"Plants.load"}));
    journal.clear();
    tabBar->dismissViewControllerAnimated(false);
    loop.runUntilIdle();
    EXPECT_EQ(journal, (Journal{"Cover.willDisappear", "Plants.willAppear", "Cover.didDisappear", "Plants.didAppear"}));
}

TEST_F(TabBar, ANewListKeepsTheSelectedScreenWhenItIsStillThere) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ViewControllerBase>> tabs;
        int index;
        ViewControllerBase* selected;
    };
    const std::vector<Case> cases = {
        {"moved", {settings, plants}, 1, plants.get()},
        {"gone", {settings, measure}, 0, settings.get()},
        {"nulls dropped", {nullptr, measure, plants}, 1, plants.get()},
        {"empty", {}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabBar->setViewControllers({measure, plants, settings});
        tabBar->setSelectedIndex(1);
        tabBar->setViewControllers(c.tabs);
        EXPECT_EQ(tabBar->selectedIndex(), c.index);
        EXPECT_EQ(tabBar->selectedViewController(), c.selected);
    }
}

TEST_F(TabBar, ReplacingTheShownTabSwapsWhatIsOnDisplay) {
    show();
    auto guide = screen("Guide");
    tabBar->setViewControllers({guide, plants});
    EXPECT_EQ(journal, (Journal{"Measure.willDisappear", "Measure.didDisappear", "Guide.load", "Guide.willAppear",
                                "Guide.didAppear"}));
    journal.clear();
    tabBar->setViewControllers({plants, guide});  // same screen, new place: no callbacks
    EXPECT_EQ(tabBar->selectedIndex(), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TabBar, TabsKnowTheirTabBarAndWindow) {
    EXPECT_EQ(TabBarController::enclosing(*plants), tabBar.get());
    EXPECT_EQ(plants->window(), nullptr);
    show();
    EXPECT_EQ(plants->window(), &window);

    auto modal = screen("Modal");
    measure->presentViewController(modal, false);
    EXPECT_EQ(measure->presentedViewController(), modal.get());
    EXPECT_EQ(modal->window(), &window);
    EXPECT_EQ(TabBarController::enclosing(*modal), nullptr);  // presented, not a tab
    EXPECT_EQ(TabBarController::enclosing(*tabBar), nullptr);

    tabBar->setViewControllers({measure, settings});
    EXPECT_EQ(TabBarController::enclosing(*plants), nullptr);
    EXPECT_EQ(plants->window(), nullptr);

    tabBar.reset();
    window.setRootViewController(nullptr);
    EXPECT_EQ(TabBarController::enclosing(*settings), nullptr);  // the tab bar is gone
}

}  // namespace
}  // namespace quillow::platform
