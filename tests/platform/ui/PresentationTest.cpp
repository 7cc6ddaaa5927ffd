#include "JournalScreen.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using Screen = testing::JournalScreen;

struct Presentation : ::testing::Test {
    VirtualRunLoop loop;
    Log log;
    Window window{loop, log};
    std::vector<std::string> journal;

    std::shared_ptr<Screen> screen(const char* name) { return std::make_shared<Screen>(name, journal); }
};

TEST_F(Presentation, AFullScreenModalHidesItsPresenterAndASheetDoesNot) {
    auto root = screen("Main");
    window.setRootViewController(root);
    loop.runUntilIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.load", "Main.willAppear", "Main.didAppear"}));

    journal.clear();
    auto sheet = screen("Sheet");
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    bool done = false;
    root->presentViewController(sheet, true, [&] { done = true; });
    EXPECT_EQ(journal, (std::vector<std::string>{"Sheet.load", "Sheet.willAppear"}));
    loop.advance(ViewControllerBase::kTransitionDuration);
    EXPECT_TRUE(done);
    EXPECT_EQ(journal.back(), "Sheet.didAppear");
    EXPECT_EQ(window.topViewController(), sheet.get());

    sheet->dismissViewControllerAnimated(true);
    loop.advance(ViewControllerBase::kTransitionDuration);
    journal.clear();
    auto cover = screen("Cover");
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    root->presentViewController(cover, false);
    loop.runUntilIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"Cover.load", "Main.willDisappear", "Cover.willAppear",
                                                 "Cover.didAppear", "Main.didDisappear"}));
    journal.clear();
    root->dismissViewControllerAnimated(false);
    loop.runUntilIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"Cover.willDisappear", "Main.willAppear", "Cover.didDisappear",
                                                 "Main.didAppear"}));
    EXPECT_EQ(window.topViewController(), root.get());
}

TEST_F(Presentation, RefusesASecondModalAndScreensOutsideTheWindow) {
    auto root = screen("Main");
    window.setRootViewController(root);
    root->presentViewController(screen("First"), false);
    root->presentViewController(screen("Second"), false);
    EXPECT_EQ(window.topViewController()->className(), "First");
    EXPECT_TRUE(log.contains("Attempt to present Second on Main which is already presenting First"));

    auto detached = screen("Detached");
    detached->presentViewController(screen("Lost"), false);
    EXPECT_EQ(detached->presentedViewController(), nullptr);
}

TEST(StoryboardScenes, MakeScreensByIdentifier) {
    Storyboard storyboard;
    std::vector<std::string> journal;
    storyboard.registerScene("WelcomeID", [&] { return std::make_shared<Screen>("Welcome", journal); });
    auto made = storyboard.instantiateViewControllerWithIdentifier("WelcomeID");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->storyboard(), &storyboard);
    EXPECT_EQ(storyboard.instantiateViewControllerWithIdentifier("Missing"), nullptr);
    EXPECT_TRUE(journal.empty());  // made, not loaded
}

// A container several libraries make keeps its scene file whichever naming
// came last; a class declared without one has none.
TEST(StoryboardScenes, KeepTheSceneFileEachClassWasGiven) {
    Storyboard storyboard;
    std::vector<std::string> journal;
    storyboard.registerScene("StackID", "Stack", "StackScene.qml",
                             [&] { return std::make_shared<Screen>("Stack", journal); });
    storyboard.declareClass("Stack");
    storyboard.declareClass("Alert");
    EXPECT_EQ(storyboard.sceneFileFor("Stack"), "StackScene.qml");
    EXPECT_EQ(storyboard.sceneFileFor("Alert"), "");
    EXPECT_EQ(storyboard.sceneFileFor("Missing"), "");
    EXPECT_TRUE(storyboard.knowsClass("Alert"));
    EXPECT_EQ(storyboard.classNames(), (std::vector<std::string>{"Alert", "Stack"}));
}

}  // namespace
}  // namespace quillow::platform
