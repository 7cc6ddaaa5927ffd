/*
 * Checks which controls and explanation panel each detection mode shows, when a panel appears or
 * is held back, how it is laid out on medium screens, and two delayed effects on the screen. A
 * panel depends on the modeChanged preference, which stays set until the panel's Ok action clears
 * it; appearances and camera starts read it again. The helpers turn the visibility of the three
 * panels into an array in the order leaf, window, paper, so one comparison covers the expected
 * panel and the absence of the other two.
 */
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using platform::AnimationCurve;
using testing::ScenarioApp;

const char* nameOf(DetectionMode mode) {
    switch (mode) {
        case DetectionMode::Leaf: return "leaf";
        case DetectionMode::Window: return "window";
        case DetectionMode::Paper: return "paper";
    }
    // Reached only by a value outside the three enumerators; without it the function could end
    // without returning a value.
    return "?";
}

// The app launched in `mode` after that mode was chosen in the settings.
ScenarioApp afterModeChange(DetectionMode mode, app::HarnessOptions options = {}, bool expertDisplay = false) {
    // Built without launching, so the preference and the display flag are in place when the screen
    // first loads and decides about its panel.
    ScenarioApp s(mode, std::move(options), false);
    s.prefs().setBool(core::PreferenceKey::modeChanged, true);
    s.state().isExpertDisplay = expertDisplay;
    s.launch();
    return s;
}

// Which explanation panel shows: leaf, window, paper.
std::array<bool, 3> panels(const ViewController& vc) {
    // The order must match the numeric order of DetectionMode, because only() uses the enumerator
    // as an index into the same layout.
    return {!vc.view_leafMode.isHidden(), !vc.view_windowMode.isHidden(), !vc.view_paperMode.isHidden()};
}

std::array<bool, 3> only(DetectionMode mode) {
    std::array<bool, 3> shown{};
    // The array starts with all entries false, so exactly one is set. Paper, for example, gives
    // {false, false, true}, provided the enumerators run from 0 to 2 in the order used by
    // panels().
    shown[static_cast<std::size_t>(mode)] = true;
    return shown;
}

platform::View& panelOf(ViewController& vc, DetectionMode mode) {
    switch (mode) {
        case DetectionMode::Leaf: return vc.view_leafMode;
        case DetectionMode::Window: return vc.view_windowMode;
        // Leaves the switch for the shared return below, so every path returns a reference.
        case DetectionMode::Paper: break;
    }
    return vc.view_paperMode;
}

constexpr DetectionMode kModes[] = {DetectionMode::Leaf, DetectionMode::Window, DetectionMode::Paper};

TEST(ModePanels, EachModeShowsItsOwnControlsWhileMeasuring) {
    struct Case {
        DetectionMode mode;
        bool tuto, paperLabel, windowLabel, target, wheel, evaluate;
    };
    // The columns say what is visible, hence the negated isHidden() in the checks. The window row
    // has neither wheel nor evaluate button, since its reading is live.
    for (const Case& c : {Case{DetectionMode::Leaf, true, false, false, false, true, true},
                          Case{DetectionMode::Window, false, false, true, false, false, false},
                          Case{DetectionMode::Paper, false, true, false, true, true, true}}) {
        ScenarioApp s(c.mode);
        auto& vc = s.vc();
        const char* what = nameOf(c.mode);
        EXPECT_EQ(!vc.tutoLabel.isHidden(), c.tuto) << what;
        EXPECT_EQ(!vc.label_paper.isHidden(), c.paperLabel) << what;
        EXPECT_EQ(!vc.label_window.isHidden(), c.windowLabel) << what;
        EXPECT_EQ(!vc.debugTarget.isHidden(), c.target) << what;
        EXPECT_EQ(!vc.picker.isHidden(), c.wheel) << what;
        EXPECT_EQ(!vc.m_buttonBigEval.isHidden(), c.evaluate) << what;
        // Alpha is compared only where the label is expected to show; for a hidden label it has no
        // visible effect.
        if (c.tuto) {
            EXPECT_EQ(vc.tutoLabel.alpha(), 1) << what;
        }
        if (c.paperLabel) {
            EXPECT_EQ(vc.label_paper.alpha(), 1) << what;
        }
        // No panel without a mode change; the mode pictures are never shown.
        EXPECT_EQ(panels(vc), (std::array<bool, 3>{})) << what;
        for (const platform::View* picture : std::initializer_list<const platform::View*>{
                 &vc.imageModeLeaf, &vc.imageModeWindow, &vc.imageModePaper, &vc.paper_image, &vc.paper_viewbckgd}) {
            EXPECT_TRUE(picture->isHidden()) << what << " " << picture->name();
        }
    }
}

TEST(ModePanels, AChangedModeExplainsItselfUntilOk) {
    struct Case {
        DetectionMode mode;
        const char* ok;
        const char* logLine;
    };
    // Pairs each mode with its own Ok action and log line, so an action wired to the wrong panel
    // fails in the comparison of all three.
    for (const Case& c : {Case{DetectionMode::Leaf, "onLeafModeOk:", "Leaf: Ok"},
                          Case{DetectionMode::Window, "onWindowModeOk:", "Window: Ok"},
                          Case{DetectionMode::Paper, "onPaperModeOk:", "Paper: Ok"}}) {
        auto s = afterModeChange(c.mode);
        auto& vc = s.vc();
        const char* what = nameOf(c.mode);
        EXPECT_EQ(panels(vc), only(c.mode)) << what;
        EXPECT_EQ(panelOf(vc, c.mode).alpha(), 1) << what;

        // Until Ok, every appearance brings it back.
        panelOf(vc, c.mode).setHidden(true);
        // The panel was hidden by hand while the preference is still set, so the appearance has to
        // show it again.
        vc.viewWillAppear(false);
        s.idle();
        EXPECT_EQ(panels(vc), only(c.mode)) << what;

        ASSERT_TRUE(vc.performAction(c.ok));
        // The extra parentheses keep the comma inside the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ(panels(vc), (std::array<bool, 3>{})) << what;
        // Ok stores an explicit false and does not remove the entry, so presence and value are
        // checked separately.
        EXPECT_TRUE(s.prefs().objectForKey(core::PreferenceKey::modeChanged).has_value()) << what;
        EXPECT_FALSE(s.prefs().boolForKey(core::PreferenceKey::modeChanged)) << what;
        EXPECT_TRUE(vc.viewModeSelected.isHidden()) << what;
        EXPECT_EQ(vc.viewModeSelected.alpha(), 0) << what;
        EXPECT_TRUE(s.logged(c.logLine)) << what;

        vc.viewWillAppear(false);
        s.idle();
        vc.stopCamera();
        vc.checkAndRunCamera();  // a camera start refreshes the panel too
        s.idle();
        EXPECT_EQ(panels(vc), (std::array<bool, 3>{})) << what;
    }
}

TEST(ModePanels, TheWindowPanelScrollsTheResultAreaToTheTop) {
    // The second pass is the control: with no panel requested, the same appearance must leave the
    // offset at 120.
    for (bool requested : {true, false}) {
        ScenarioApp s(DetectionMode::Window);
        auto& vc = s.vc();
        // Set after the launch, so it is the appearance below that reads the preference, shows the
        // panel and moves the scroll area.
        s.prefs().setBool(core::PreferenceKey::modeChanged, requested);
        vc.scrollview.setContentOffset({0, 120});
        vc.viewWillAppear(false);
        s.idle();
        EXPECT_EQ(!vc.view_windowMode.isHidden(), requested);
        EXPECT_EQ(vc.scrollview.contentOffset(), (requested ? platform::Point{0, 0} : platform::Point{0, 120}))
            << requested;
    }
}

TEST(ModePanels, TheExpertDisplayAndAFrozenResultSuppressThePanel) {
    for (DetectionMode mode : kModes) {
        // The preference asks for a panel in each mode, but the expert display is on from launch
        // and takes precedence.
        auto s = afterModeChange(mode, {}, true);
        EXPECT_EQ(panels(s.vc()), (std::array<bool, 3>{})) << nameOf(mode);
        s.vc().viewWillAppear(false);
        s.idle();
        EXPECT_EQ(panels(s.vc()), (std::array<bool, 3>{})) << nameOf(mode);
    }

    struct Case {
        DetectionMode mode;
        bool shownOverResult;
    };
    // A frozen leaf or paper result holds the panel back, while the live window result does not.
    for (const Case& c :
         {Case{DetectionMode::Leaf, false}, Case{DetectionMode::Paper, false}, Case{DetectionMode::Window, true}}) {
        auto s = afterModeChange(c.mode);
        auto& vc = s.vc();
        // The window mode already has its result after launch; the other two need an evaluation to
        // get one.
        if (c.mode != DetectionMode::Window) s.evaluate();
        ASSERT_TRUE(vc.isResult);
        vc.viewWillAppear(false);
        s.idle();
        const std::array<bool, 3> expected = c.shownOverResult ? only(c.mode) : std::array<bool, 3>{};
        EXPECT_EQ(panels(vc), expected) << nameOf(c.mode);
    }
}

TEST(ModePanels, MediumScreensCompactTheShownPanel) {
    struct Case {
        double height;
        bool requested;
        std::array<double, 9> constants;  // leaf top/below/bottom, window …, paper …
    };
    // The nine values are three per panel. Compacting takes the leaf and window top from 40 to 8
    // and the paper top from 60 to 32.
    constexpr std::array<double, 9> kLayout{40, 24, 24, 40, 24, 24, 60, 48, 24};
    constexpr std::array<double, 9> kCompact{8, 8, 8, 8, 8, 8, 32, 32, 8};
    for (DetectionMode mode : kModes) {
        // Compact values need both a medium height and a requested panel: 550 without a request
        // and 650 or 844 with one keep the normal layout.
        for (const Case& c : {Case{550, true, kCompact}, Case{650, true, kLayout}, Case{550, false, kLayout},
                              Case{844, true, kLayout}}) {
            app::HarnessOptions options;
            options.screenHeight = c.height;
            ScenarioApp s(mode, options, false);
            s.prefs().setBool(core::PreferenceKey::modeChanged, c.requested);
            s.launch();
            auto& vc = s.vc();
            const std::array<double, 9> constants{
                vc.con_leafmode_top.constant(),  vc.con_leafmode_below.constant(),  vc.con_leafmode_bottom.constant(),
                vc.con_winmode_top.constant(),   vc.con_winmode_below.constant(),   vc.con_winmode_bottom.constant(),
                vc.con_papermode_top.constant(), vc.con_papermode_below.constant(), vc.con_papermode_bottom.constant()};
            // All nine constants are compared in every mode, so on a medium screen the constraints
            // of the two hidden panels must be compacted along with those of the shown one.
            EXPECT_EQ(constants, c.constants) << nameOf(mode) << " " << c.height << " " << c.requested;
            const std::array<bool, 3> expected = c.requested ? only(mode) : std::array<bool, 3>{};
            EXPECT_EQ(panels(vc), expected) << nameOf(mode);
        }
    }
}

TEST(ModePanels, TheReadingFadesInAfterAShortDelay) {
    ScenarioApp s;
    auto& vc = s.vc();
    s.evaluate();
    // Cleared by hand so that the fade has something to change, since a finished evaluation may
    // leave the labels opaque.
    vc.labelIntensity.setAlpha(0);
    vc.labelLux.setAlpha(0);
    ASSERT_TRUE(vc.performAction("didAppearOliv:"));
    EXPECT_TRUE(s.logged("didAppearOliv - Main Thread"));
    EXPECT_TRUE(s.logged("didAppearOliv : Updatecam starts"));
    EXPECT_EQ(vc.labelLux.alpha(), 0);  // queued
    s.idle();
    for (const platform::Label* label : {&vc.labelIntensity, &vc.labelLux}) {
        // Alpha reads 1 as soon as the fade is set up, although its 0.2 s delay and 0.2 s duration
        // still lie ahead.
        EXPECT_EQ(label->alpha(), 1) << label->name();
        ASSERT_TRUE(label->lastChangeTiming()) << label->name();
        EXPECT_EQ(label->lastChangeTiming()->delay, 0.2) << label->name();
        EXPECT_EQ(label->lastChangeTiming()->duration, 0.2) << label->name();
        EXPECT_EQ(label->lastChangeTiming()->curve, AnimationCurve::EaseOut) << label->name();
    }
    // The end of the fade sets them once more, whatever happened meanwhile.
    vc.labelIntensity.setAlpha(0.5);
    vc.labelLux.setAlpha(0.5);
    // The fade ends at 0.2 + 0.2 = 0.4 s. At 0.398 s the value set by hand still stands, and at
    // 0.402 s the completion has put both labels back to 1.
    s.advance(0.4 - 0.002);
    EXPECT_EQ(vc.labelLux.alpha(), 0.5);
    s.advance(0.004);
    EXPECT_EQ(vc.labelIntensity.alpha(), 1);
    EXPECT_EQ(vc.labelLux.alpha(), 1);
}

TEST(ModePanels, EveryCameraStartLogsTheAnimationHookAfterAFifthOfASecond) {
    ScenarioApp s;
    auto& vc = s.vc();
    // Counts from the start of the log each time, so the expected numbers are totals and not
    // increases.
    const auto hooks = [&] {
        const auto lines = s.app->log.lines();
        return std::count(lines.begin(), lines.end(), "mainMyAnim - Main Thread");
    };
    EXPECT_EQ(hooks(), 0);
    // The launch itself is the first camera start, so its hook is due 0.2 s later: none at 0.198
    // s, one at 0.202 s.
    s.advance(0.2 - 0.002);
    EXPECT_EQ(hooks(), 0);
    s.advance(0.004);
    EXPECT_EQ(hooks(), 1);

    // Stopping first makes the next call a real start, which schedules one more hook; the total
    // stays at 1 until its own 0.2 s have passed.
    vc.stopCamera();
    vc.checkAndRunCamera();
    s.idle();
    EXPECT_EQ(hooks(), 1);
    s.advance(0.2 + 0.002);
    EXPECT_EQ(hooks(), 2);
    // Ten times the delay adds nothing, so the hook runs once per start and does not repeat while
    // the camera runs.
    s.advance(2);
    EXPECT_EQ(hooks(), 2);
}

}  // namespace
}  // namespace quillow::measure
