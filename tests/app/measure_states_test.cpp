/*
 * Follows the measuring screen through its states: measuring, frozen result and live window
 * result, and the ways into and out of each. The tests drive it with evaluate(), retry(), app
 * notifications and direct appearance calls, then compare isResult, cameraRunning and the
 * visibility of the widgets. The two flags are separate: a leaf or paper result stops the camera,
 * while the window mode has a result and a running camera together. Notifications and
 * presentations need idle() before their effect is checked.
 */
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using testing::ScenarioApp;

TEST(MeasureScreen, LoadsInTheMeasuringStateOfTheLeafMode) {
    ScenarioApp s;
    auto& vc = s.vc();
    EXPECT_EQ(s.front(), "ViewController");
    EXPECT_FALSE(vc.isResult);
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_FALSE(vc.picker.isHidden());
    EXPECT_FALSE(vc.m_buttonBigEval.isHidden());
    EXPECT_FALSE(vc.tutoLabel.isHidden());
    // The element type is spelled out because the members have different widget classes, from
    // which no common pointer type could be deduced.
    for (const platform::View* hidden : std::initializer_list<const platform::View*>{
             &vc.labelIntensity, &vc.labelLux, &vc.m_storyBar, &vc.m_storyCursor, &vc.m_buttonRetry}) {
        EXPECT_TRUE(hidden->isHidden()) << hidden->name();
    }
}

TEST(MeasureScreen, EvaluateFreezesALeafResultAndRetryMeasuresAgain) {
    ScenarioApp s;
    s.advance(1);  // a second of frames
    s.evaluate();
    auto& vc = s.vc();
    EXPECT_TRUE(vc.isResult);
    EXPECT_FALSE(vc.cameraRunning);
    // A leaf result shows the class without the value: lux label and cursor are made transparent
    // and their space collapses to 0. The paper result has alpha 1 and a constant of 32 instead.
    EXPECT_EQ(vc.labelLux.alpha(), 0);
    EXPECT_EQ(vc.m_storyCursor.alpha(), 0);
    EXPECT_EQ(vc.con_luxDisplay_val.constant(), 0);
    EXPECT_FALSE(vc.m_buttonRetry.isHidden());
    EXPECT_FALSE(vc.labelIntensity.isHidden());
    EXPECT_TRUE(vc.picker.isHidden());

    // The counter is read 0.1 s later and stored as 1.
    s.advance(0.1);
    EXPECT_EQ(s.prefs().integerForKey(core::PreferenceKey::rateCounter), 1);

    s.retry();
    EXPECT_FALSE(vc.isResult);
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_FALSE(vc.picker.isHidden());
    EXPECT_TRUE(vc.m_buttonRetry.isHidden());
}

TEST(MeasureScreen, APaperResultShowsTheValueTheCursorAndTheBanner) {
    ScenarioApp s(DetectionMode::Paper);
    auto& vc = s.vc();
    EXPECT_FALSE(vc.debugTarget.isHidden());
    EXPECT_FALSE(vc.label_paper.isHidden());
    EXPECT_TRUE(vc.tutoLabel.isHidden());
    s.advance(1);
    // Read before the evaluation, while frames still feed the state; the cursor constraint of the
    // frozen result must end at this same offset.
    const float offset = s.state().cursorOffset;
    s.evaluate();
    EXPECT_EQ(vc.labelLux.alpha(), 1);
    EXPECT_EQ(vc.m_storyCursor.alpha(), 1);
    EXPECT_EQ(vc.con_luxDisplay_val.constant(), 32);
    // The banner fades to 0.9 over 0.25 s; the cursor slides from −10 in 0.5 s.
    EXPECT_FALSE(vc.viewModeSelected.isHidden());
    EXPECT_DOUBLE_EQ(vc.viewModeSelected.alpha(), 0.9);
    ASSERT_TRUE(vc.viewModeSelected.lastChangeTiming());
    EXPECT_EQ(vc.viewModeSelected.lastChangeTiming()->duration, 0.25);
    // The constraint holds its target as soon as the slide starts, so the offset can be compared
    // before the animation ends. The cast brings the constant to the precision of the stored
    // float.
    EXPECT_FLOAT_EQ(static_cast<float>(vc.m_storyCursorCon.constant()), offset);
    ASSERT_TRUE(vc.m_storyCursorCon.lastChangeTiming());
    EXPECT_EQ(vc.m_storyCursorCon.lastChangeTiming()->duration, 0.5);
    EXPECT_TRUE(s.logged("CursorCon: Anim started"));
    // Tells a running slide from a finished one: the completion may be logged only after the 0.5 s
    // below.
    EXPECT_FALSE(s.logged("CursorCon: Anim finished"));
    s.advance(0.5);
    EXPECT_TRUE(s.logged("CursorCon: Anim finished"));

    s.retry();
    EXPECT_EQ(vc.viewModeSelected.alpha(), 0);
}

TEST(MeasureScreen, TheWindowModeShowsALiveResultWithoutWheelOrRetry) {
    ScenarioApp s(DetectionMode::Window);
    auto& vc = s.vc();
    // True from launch, without an evaluation; the camera keeps running because nothing is frozen.
    EXPECT_TRUE(vc.isResult);
    EXPECT_TRUE(vc.cameraRunning);
    EXPECT_TRUE(vc.picker.isHidden());
    EXPECT_TRUE(vc.m_buttonBigEval.isHidden());
    EXPECT_TRUE(vc.m_buttonRetry.isHidden());
    EXPECT_TRUE(vc.result_text_view.isHidden());
    EXPECT_FALSE(vc.label_window.isHidden());
    // Two alternative constraints place the retry area; the window mode has to swap them, since
    // both active at once could conflict.
    EXPECT_TRUE(vc.con_retry_top_win.isActive());
    EXPECT_FALSE(vc.con_retry_top.isActive());

    s.app->camera.setScene({500, platform::LightColour::white(), platform::Target::Window});
    s.advance(1);
    // Copied before the scene gets 40 times brighter (500 to 20000), because the label is
    // rewritten by later frames.
    const std::string dim = vc.labelLux.text();
    s.app->camera.setScene({20000, platform::LightColour::white(), platform::Target::Window});
    s.advance(1);
    EXPECT_NE(vc.labelLux.text(), dim);  // the reading follows the frames
}

TEST(MeasureScreen, ReturningFromTheBackgroundFollowsTheState) {
    struct Case {
        const char* what;
        DetectionMode mode;
        bool evaluated;
        bool restarts;
    };
    // Every case stops the camera on resigning; the last column tells whether it restarts. The
    // window row shows that isResult alone cannot decide this: it is true there, yet the camera
    // has to come back.
    for (const Case& c :
         {Case{"measuring", DetectionMode::Leaf, false, true}, Case{"leaf result", DetectionMode::Leaf, true, false},
          Case{"paper result", DetectionMode::Paper, true, false},
          Case{"live window result", DetectionMode::Window, false, true}}) {
        ScenarioApp s(c.mode);
        if (c.evaluated) s.evaluate();
        s.app->postResign();
        s.idle();
        EXPECT_FALSE(s.vc().cameraRunning) << c.what;
        s.app->postActive();
        s.idle();
        EXPECT_EQ(s.vc().cameraRunning, c.restarts) << c.what;
        EXPECT_TRUE(s.logged("Back from Sleep mode"));
    }
}

TEST(MeasureScreen, ACoveredScreenDoesNotRestartTheCamera) {
    ScenarioApp s;
    auto& vc = s.vc();
    auto cover = std::make_shared<app::PlaceholderScreen>("Cover");
    // A full screen cover takes the view underneath out of the window, which is what stops the
    // camera here. The activation that follows has to notice this and leave the camera off.
    cover->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    vc.presentViewController(cover, false);
    s.idle();
    EXPECT_FALSE(vc.cameraRunning);  // it disappeared
    s.app->postActive();
    s.idle();
    EXPECT_FALSE(vc.cameraRunning);
    EXPECT_TRUE(s.logged("View in window: no"));
}

TEST(MeasureScreen, NotificationsInAnyOrderKeepItConsistent) {
    // The last argument holds back the launch, so the first two notifications arrive while no
    // screen can handle them.
    ScenarioApp s(DetectionMode::Leaf, {}, false);
    s.app->postActive();  // before the screen exists
    s.app->postResign();
    s.launch();
    s.app->postResign();
    // Repeated without idle() in between, so both are pending together; a second resign or
    // activation must not upset the state left by the first.
    s.app->postResign();
    s.idle();
    EXPECT_FALSE(s.vc().cameraRunning);
    s.app->postActive();
    s.app->postActive();
    s.idle();
    EXPECT_TRUE(s.vc().cameraRunning);
}

TEST(MeasureScreen, AResetRequestAtAppearanceMeasuresAgainInTheNewMode) {
    ScenarioApp s;
    s.evaluate();
    auto& vc = s.vc();
    // Puts the preferences and the state where a mode change would leave them. The reset request
    // makes the next appearance drop the frozen leaf result and take up the new mode.
    s.prefs().setString(core::PreferenceKey::detectionMode, "detection_expert");
    s.prefs().setBool(core::PreferenceKey::modeChanged, true);
    s.state().resetDisplayRequest = true;
    vc.viewWillAppear(false);
    s.idle();
    // The request is used up by the appearance; if it stayed set, each later appearance would
    // reset the display again.
    EXPECT_FALSE(s.state().resetDisplayRequest);
    EXPECT_FALSE(vc.isResult);
    EXPECT_TRUE(s.state().isExpertDetection);
    EXPECT_FALSE(vc.view_paperMode.isHidden());  // the new mode's panel
    vc.performAction("onPaperModeOk:");
    EXPECT_TRUE(vc.view_paperMode.isHidden());
    EXPECT_FALSE(s.prefs().boolForKey(core::PreferenceKey::modeChanged));
    EXPECT_TRUE(s.logged("Paper: Ok"));
    // Another appearance after Ok shows that the cleared preference, and not just the hidden view,
    // keeps the panel away.
    vc.viewWillAppear(false);
    EXPECT_TRUE(vc.view_paperMode.isHidden());
}

TEST(MeasureScreen, ScreenHeightSetsTheClassFontAndTheMediumFlag) {
    struct Case {
        double height;
        double fontSize;
        bool medium;
    };
    // The medium flag covers a band of heights and not everything below a limit: 550 is medium,
    // but the smaller 480 is not. The font size is chosen separately, with 50, 48 and 40 for the
    // three lower heights.
    for (const Case& c : {Case{800, 0, false}, Case{650, 50, false}, Case{550, 48, true}, Case{480, 40, false}}) {
        app::HarnessOptions options;
        options.screenHeight = c.height;
        ScenarioApp s(DetectionMode::Leaf, options);
        EXPECT_EQ(s.vc().labelIntensity.fontSize(), c.fontSize) << c.height;
        EXPECT_EQ(s.state().isMediumScreen, c.medium) << c.height;
    }
}

TEST(MeasureScreen, TheRegionalMarkerPrunesTheThirdTab) {
    for (const char* marker : {"LocUS", "LocDE"}) {
        app::HarnessOptions options;
        // The catalogue maps the key "LocUS" either to itself, which keeps the quiz tab, or to
        // another marker, which removes it.
        options.localization = std::make_shared<platform::InMemoryCatalogue>(
            std::initializer_list<std::pair<const std::string, std::string>>{{"LocUS", marker}});
        ScenarioApp s(DetectionMode::Leaf, options);
        const auto dump = app::dumpScreen(s.vc());
        // Converted to a string because comparing two char pointers would compare addresses and
        // not text.
        const bool kept = std::string(marker) == "LocUS";
        EXPECT_EQ(dump["tabs"].size(), kept ? 5u : 4u) << marker;
        // With the third of five tabs gone, the later ones move up by one, so index 2 holds the
        // settings.
        EXPECT_EQ(dump["tabs"][2], kept ? "QuizzViewController" : "SettingsViewController");
    }
}

}  // namespace
}  // namespace quillow::measure
