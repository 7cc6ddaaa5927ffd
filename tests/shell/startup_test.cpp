/*
 * Starts the app on a prepared store of defaults and checks what the boot screen makes of it. The
 * keys have to be set before launch(), which records the installed version, may raise a request
 * for the news screen in the shared state, and routes to the welcome screen or the tab bar.
 * Raising the request shows nothing by itself; presentWhatsNew puts the news over the main screen.
 * Transitions run on the simulated loop, so a test advances it before it expects a closed screen
 * to be gone.
 */
#include "support/ShellApp.h"

#include <gtest/gtest.h>

namespace quillow::shell {
namespace {

using testing::ShellApp;

// One launch: the keys found in the store and the screen and request they lead to. An empty
// optional leaves its key unset, which is not the same as storing false.
struct StartCase {
    const char* what;
    std::optional<bool> welcome;
    std::optional<std::string> installIni;
    std::optional<bool> whatsNewHandled;
    const char* firstScreen;
    bool whatsNew;
};

// GoogleTest finds this by the namespace of StartCase and uses it to name a failing case. Without
// it the report would show the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }

class FirstScreen : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstScreen, FollowsTheInstallAndWelcomeKeys) {
    const auto& c = GetParam();
    ShellApp app;
    if (c.welcome) app.defaults.setBool(StartupKey::welcome, *c.welcome);
    if (c.installIni) app.defaults.setString(StartupKey::installIni, *c.installIni);
    if (c.whatsNewHandled) app.defaults.setBool(StartupKey::whatsNewHandled, *c.whatsNewHandled);

    app.launch();

    // The welcome key alone picks the screen: true leads to the tab bar, false or absent to the
    // welcome screen.
    EXPECT_EQ(app.routedName(), c.firstScreen);
    // The request needs an earlier installation whose news was not handled. With 3.19.0 stored and
    // no handled key it is raised; with no stored version, or with handled set to true, it is not.
    EXPECT_EQ(app.state.showWhatsNewRequest, c.whatsNew);
    // The first installed version is written once and then kept: a fresh store gets 3.20.0, while
    // an upgrade from 3.19.0 still reads 3.19.0. The current version below is brought up to date
    // each time.
    EXPECT_EQ(app.defaults.stringForKey(StartupKey::installIni), c.installIni.value_or("3.20.0"));
    EXPECT_EQ(app.defaults.stringForKey(StartupKey::installCur), "3.20.0");
    // Set on each of these launches, also on one that raises the request, so the request can't be
    // raised again from the same store.
    EXPECT_TRUE(app.defaults.boolForKey(StartupKey::whatsNewHandled));
    const auto* shown = app.routed();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(shown->modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, FirstScreen,
    ::testing::Values(StartCase{"first installation", std::nullopt, std::nullopt, std::nullopt, "WelcomeController",
                                false},
                      StartCase{"upgrade before welcome", false, "3.19.0", std::nullopt, "WelcomeController", true},
                      StartCase{"upgrade after welcome", true, "3.0.0", false, "UITabBarController", true},
                      StartCase{"welcome pending, news handled", false, "3.20.0", true, "WelcomeController", false},
                      StartCase{"ordinary launch", true, "3.20.0", true, "UITabBarController", false}));

TEST(RecordInstall, RewritesAnOlderCurrentVersionAndLogsWhatItRead) {
    ShellApp app;
    app.defaults.setString(StartupKey::installIni, "3.10.0");
    app.defaults.setString(StartupKey::installCur, "3.19.2");
    app.defaults.setBool(StartupKey::whatsNewHandled, true);
    app.defaults.setBool(StartupKey::welcome, true);
    app.launch();
    EXPECT_EQ(app.defaults.stringForKey(StartupKey::installCur), "3.20.0");
    EXPECT_EQ(app.defaults.stringForKey(StartupKey::installIni), "3.10.0");
    // The current version moved from 3.19.2 to 3.20.0, yet no news is requested, because the
    // handled key was already true.
    EXPECT_FALSE(app.state.showWhatsNewRequest);
    EXPECT_TRUE(app.log.contains("Install Ini: 3.10.0"));
    EXPECT_TRUE(app.log.contains("Install Cur: 3.20.0"));
    EXPECT_FALSE(app.log.contains("version upgrade"));
}

TEST(RecordInstall, TakesTheProductNameFromTheBundle) {
    ShellApp named;
    named.launch();
    EXPECT_EQ(named.state.productName, "Quillow");

    // The bundle name is the last argument, so the ones before it have to be written out to leave
    // it empty.
    ShellApp unnamed(platform::AuthorizationStatus::NotDetermined, platform::SimulatedCameraAccess::UserAnswer::Grant,
                     platform::SimulatedCameraAccess::DeviceSet::BackCamera, std::nullopt);
    unnamed.launch();
    EXPECT_EQ(unnamed.state.productName, "No Name");
    // The log shows what was read, before the first version is stored. On a fresh store that is
    // nothing.
    EXPECT_TRUE(unnamed.log.contains("Install Ini: (null)"));
}

TEST(RouteFirstScreen, PresentsOnceAndNothingWhenTheLayoutLacksTheScreen) {
    ShellApp app;
    app.launch();
    auto* welcome = app.front();
    // A second routing must change nothing. The loop runs until idle so that a wrongly queued
    // screen would have appeared before the pointers are compared.
    app.boot().routeFirstScreen();
    app.loop.runUntilIdle();
    EXPECT_EQ(app.front(), welcome);

    ShellApp bare;
    // A null scene stands for a layout without the welcome screen. Routing then presents nothing
    // and the boot screen stays in front.
    bare.storyboard.registerScene("WelcomeID", nullptr);
    bare.launch();
    EXPECT_EQ(bare.frontName(), "BootController");
}

TEST(WhatsNew, SlidesUpOverTheMainScreenOnceAfterAnUpgrade) {
    ShellApp app;
    app.defaults.setString(StartupKey::installIni, "3.0.0");
    app.defaults.setBool(StartupKey::welcome, true);
    app.launch();
    ASSERT_TRUE(app.state.showWhatsNewRequest);
    EXPECT_TRUE(app.log.contains("**** version upgrade v1.x.x to v3.0.0 *** "));

    auto* main = app.front();
    presentWhatsNew(*main);
    EXPECT_EQ(app.frontName(), "WhatsNewController");
    EXPECT_EQ(app.front()->modalPresentationStyle(), platform::ModalPresentationStyle::PageSheet);
    EXPECT_EQ(app.front()->modalTransitionStyle(), platform::ModalTransitionStyle::CoverVertical);

    static_cast<WhatsNewController*>(app.front())->onContinue();
    // Closing takes one transition; only after that is the main screen in front again.
    app.loop.advance(platform::ViewControllerBase::kTransitionDuration);
    EXPECT_EQ(app.front(), main);
    EXPECT_TRUE(app.log.contains("WhatNewController: Cancel"));

    // The next launch on the same store: no request.
    app.state.showWhatsNewRequest = false;
    // A second boot controller on the same context reads the store the first one wrote. The
    // request was cleared by hand just before, so finding it set could only come from this
    // recordInstall().
    BootController again(app.context);
    again.recordInstall();
    EXPECT_FALSE(app.state.showWhatsNewRequest);
}

TEST(InfoController, ClosesItself) {
    ShellApp app;
    app.defaults.setBool(StartupKey::welcome, true);
    app.launch();
    auto* main = app.front();
    main->presentViewController(std::make_shared<InfoController>(app.mainQueue), true);
    app.loop.advance(1);
    // Asserted, since the static_cast below does no check of its own.
    ASSERT_EQ(app.frontName(), "InfoController");
    static_cast<InfoController*>(app.front())->onButton();
    app.loop.advance(1);
    EXPECT_EQ(app.front(), main);
}

}  // namespace
}  // namespace quillow::shell
