#include "support/ShellApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillow::shell {
namespace {

using platform::AuthorizationStatus;
using Answer = platform::SimulatedCameraAccess::UserAnswer;
using Devices = platform::SimulatedCameraAccess::DeviceSet;
using testing::ShellApp;

WelcomeController& launchToWelcome(ShellApp& app) {
    app.launch();
    EXPECT_EQ(app.frontName(), "WelcomeController");
    return static_cast<WelcomeController&>(*app.front());
}

int transitions(const ShellApp& app) {
    const auto lines = app.log.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), "**** TRANSITION MAIN ***"));
}

TEST(Welcome, WithAccessGrantedTheFirstTickLeadsToMain) {
    ShellApp app(AuthorizationStatus::Authorized);
    auto& welcome = launchToWelcome(app);
    welcome.onButton();
    EXPECT_TRUE(app.defaults.boolForKey(StartupKey::welcome));
    app.loop.runUntilIdle();
    EXPECT_EQ(app.frontName(), "WelcomeController");
    app.loop.advance(WelcomeController::kTickInterval);
    EXPECT_TRUE(app.mainShown());
    EXPECT_EQ(app.camera.questionsAsked(), 0);
    EXPECT_TRUE(app.log.contains("Welcome.gotoMain - Main Thread"));
}

TEST(Welcome, EitherAnswerToThePermissionQuestionLeadsToMainExactlyOnce) {
    for (Answer answer : {Answer::Grant, Answer::Deny}) {
        ShellApp app(AuthorizationStatus::NotDetermined, answer);
        auto& welcome = launchToWelcome(app);
        welcome.onButton();
        app.loop.runUntilIdle();
        EXPECT_EQ(app.camera.questionsAsked(), 1);
        EXPECT_TRUE(app.mainShown());
        app.loop.advance(2);  // the ticks that follow change nothing
        EXPECT_EQ(transitions(app), 1);
        EXPECT_TRUE(app.mainShown());
        // The welcome screen's tick is over: much later, still one transition.
        app.loop.advance(30);
        EXPECT_EQ(transitions(app), 1);
    }
}

TEST(Welcome, RestrictedAccessIsAskedAndMovesOn) {
    ShellApp app(AuthorizationStatus::Restricted);
    launchToWelcome(app).onButton();
    app.loop.advance(WelcomeController::kTickInterval);
    EXPECT_TRUE(app.mainShown());
    EXPECT_EQ(transitions(app), 1);
}

TEST(Welcome, WithoutACameraAnUndecidedPermissionWaits) {
    ShellApp app(AuthorizationStatus::NotDetermined, Answer::Grant, Devices::None);
    launchToWelcome(app).onButton();
    app.loop.advance(2);
    EXPECT_EQ(app.camera.questionsAsked(), 0);
    EXPECT_EQ(app.frontName(), "WelcomeController");
    // Decided elsewhere (the system settings): the next tick moves on.
    app.camera.setAuthorizationStatus(AuthorizationStatus::Denied);
    app.loop.advance(WelcomeController::kTickInterval);
    EXPECT_TRUE(app.mainShown());
}

TEST(Welcome, TakesOnTheCrossDissolveFullScreenStyleWhenShown) {
    ShellApp app;
    auto& welcome = launchToWelcome(app);
    EXPECT_EQ(welcome.modalTransitionStyle(), platform::ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(welcome.modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
    EXPECT_NE(welcome.outletNamed("welcomeLabel"), nullptr);
}

}  // namespace
}  // namespace quillow::shell
