// The measurement screen's load and appearance, its two display states and
// the buttons that move between them.

#include "core/PreferenceAccessors.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "screens/measure/ViewController.h"

namespace quillow::measure {

using platform::threadTag;

// The detection mode is read into state_ first, because resetToMeasure picks its display from the
// flags there. In the window mode that call already goes through showResult, so a result can be on
// display before myDidLoad sets up the rest.
void ViewController::viewDidLoad() {
    core::refreshDetectionMode(state_, defaults);
    refreshModePanel();
    resetToMeasure();
    myDidLoad();
}

void ViewController::myDidLoad() {
    log_.write(threadTag("myDidLoad"));
    context_.favourites.loadFavourites();

    // Regions without the third tab's content lose it.
    if (l10n_.localized("LocUS", "button label") != "LocUS") {
        // The size check protects the erase below: begin() + 2 exists only with three or more
        // controllers. Three tabs become two, and a shorter list or a screen outside a tab bar is
        // left alone.
        if (auto* tabs = platform::TabBarController::enclosing(*this); tabs && tabs->viewControllers().size() >= 3) {
            auto list = tabs->viewControllers();
            list.erase(list.begin() + 2);
            tabs->setViewControllers(std::move(list));
        }
    }
    defaults.synchronize();
    formatter.setNumberStyle(platform::NumberFormatter::Style::Decimal);
    // viewWillAppear and the return to the foreground start the camera only while this flag is
    // false.
    cameraRunning = false;
    labelCameraName.setAdjustsFontForContentSizeCategory(true);

    const double height = view().size().height;
    // Only views up to 700 high get a smaller reading: 667 gives 50, 568 gives 48 and 480 gives
    // 40. Taller views keep the size they were loaded with.
    if (height <= 700) labelIntensity.setFontSize(height > 600 ? 50 : height > 500 ? 48 : 40);
    m_buttonRetry.setTitleFollowsTextSize(true);
    wizard_image.setHidden(true);
    wizard_image.setAlpha(0);
    scrollview.setAlpha(1);
    // The same band that gets font size 48: above 500, up to and including 600.
    if (height <= 600 && height > 500) state_.isMediumScreen = true;

    buildWheel();
    queue(&ViewController::completeLoading);
}

// Registers the notification handlers and keeps what addObserver returns in observers_. The
// handlers reach the controller through the reference that onSelf's wrapper hands them and don't
// capture this. The two capture-session handlers are registered with the main queue; the others
// name none and pass their work on to a queue themselves.
void ViewController::completeLoading() {
    auto& center = context_.notifications;
    const auto onSelf = [this](auto step) { return ifAlive<ViewController>(step); };
    observers_.push_back(center.addObserver(
        platform::NotificationName::captureSessionWasInterrupted,
        onSelf([](ViewController& vc, const platform::Notification& n) { vc.captureSessionWasInterrupted(n); }),
        &context_.mainQueue));
    observers_.push_back(center.addObserver(
        platform::NotificationName::captureSessionInterruptionEnded,
        onSelf([](ViewController& vc, const platform::Notification&) { vc.captureSessionInterruptionEnded(); }),
        &context_.mainQueue));
    observers_.push_back(center.addObserver(platform::NotificationName::applicationDidBecomeActive,
                                            onSelf([](ViewController& vc, const platform::Notification&) {
                                                vc.queue(&ViewController::mainApplicationDidBecomeActive);
                                            })));
    observers_.push_back(center.addObserver(platform::NotificationName::applicationWillResignActive,
                                            onSelf([](ViewController& vc, const platform::Notification&) {
                                                vc.queue(&ViewController::mainApplicationWillResignActive);
                                            })));
    observers_.push_back(center.addObserver(platform::NotificationName::contentSizeCategoryDidChange,
                                            onSelf([](ViewController& vc, const platform::Notification&) {
                                                // The labels follow the text size by themselves.
                                                vc.context_.mainQueue.async(
                                                    [&log = vc.log_] { log.write("Dynamic type: font change"); });
                                            })));

    // Both the request and a presenter are needed. The presenter is copied into the queued step,
    // so that step doesn't read the context again.
    if (state_.showWhatsNewRequest && context_.presentWhatsNew) {
        context_.mainQueue.async(
            ifAlive<ViewController>([present = context_.presentWhatsNew](ViewController& self) { present(self); }));
    }
    if (state_.isExpertDisplay) {
        debugButton.setHidden(false);
        debugButton.setAlpha(1);
        debugButton.setTitle("Debug");
    }
}

// Brings the screen up to date with settings that may have changed while it was away. The order
// matters: the mode decides which state a reset leads to, the reset decides isResult, and isResult
// decides whether the camera starts. Unit and calibration are refreshed only then, but still
// before the reading is drawn again.
void ViewController::viewWillAppear(bool) {
    log_.write(threadTag("viewWillAppear"));
    // This can't bring the number back in a leaf result, since showResult hides it there through
    // alpha, not through the hidden flag.
    if (isResult) labelLux.setHidden(false);
    view().layoutIfNeeded();
    core::refreshDetectionMode(state_, defaults);
    refreshModePanel();
    // A one-time request: the flag is cleared as it is honoured, so the next appearance keeps a
    // result. Outside the window mode the reset also clears isResult, which lets the camera check
    // below start the camera.
    if (state_.resetDisplayRequest) {
        state_.resetDisplayRequest = false;
        resetToMeasure();
    }
    // A result in the leaf or paper mode keeps the camera off.
    if (!cameraRunning && (!isResult || state_.isWindowDetection)) checkAndRunCamera();
    // These refreshes must stay ahead of the redraw below, or the reading would appear with the
    // old unit or factor.
    core::refreshUnitAndHemisphere(state_, defaults, context_.locale, log_);
    core::refreshCalibrationFactor(state_, defaults, log_);
    // A frozen result follows a new calibration as it follows a new unit.
    if (isResult && !showingUnavailable) recalibrateShownReading();
    // Without a camera there is no reading to show, only the blank value.
    if (!showingUnavailable) ReadingDisplay(state_.lastLux, state_.lastFootCandles);
    // The unit may have changed while away: the plant's texts follow it too.
    if (isResult) refreshPlantComparison();
    showWheelPlant();
}

void ViewController::viewDidAppear(bool) { log_.write("viewDidAppear"); }

void ViewController::viewWillDisappear(bool) {
    log_.write("viewWillDisappear - func");
    queue(&ViewController::stopCamera);
}

namespace {
// On display: the screen the window shows, possibly under sheets that leave it visible.
bool isOnDisplay(platform::ViewControllerBase& screen) {
    // Without a window the screen can't be visible. Otherwise the loop climbs the chain of
    // presented controllers; one full-screen presentation anywhere in it covers the screen. With a
    // single sheet open, shown ends as that sheet, and the window's top controller must be the
    // same sheet. If another screen is on top instead, the comparison fails.
    auto* window = screen.window();
    if (window == nullptr) return false;
    platform::ViewControllerBase* shown = &screen;
    while (auto* above = shown->presentedViewController()) {
        if (above->modalPresentationStyle() == platform::ModalPresentationStyle::FullScreen) return false;
        shown = above;
    }
    return window->topViewController() == shown;
}
}  // namespace

// Restarts the camera that mainApplicationWillResignActive stopped, but only for a screen on
// display. A covered screen is left to viewWillAppear, which makes its own camera check.
void ViewController::mainApplicationDidBecomeActive() {
    const bool inWindow = isOnDisplay(*this);
    log_.write("Back from Sleep mode");
    log_.write(inWindow ? "View in window: yes" : "View in window: no");
    log_.write(" ");
    log_.write(threadTag("mainApplicationDidBecomeActive"));
    if (cameraRunning) return;
    if (!inWindow) return;
    if (isResult && !state_.isWindowDetection) return;  // the frozen result stays
    checkAndRunCamera();
    // The window mode gets past the frozen-result guard because its result is live. The start is
    // tried once more if cameraRunning is still false, then resetToMeasure builds the live display
    // again.
    if (state_.isWindowDetection) {
        if (!cameraRunning) checkAndRunCamera();
        resetToMeasure();
    }
}

void ViewController::mainApplicationWillResignActive() {
    log_.write(threadTag("mainApplicationWillResignActive"));
    queue(&ViewController::stopCamera);
}

// Switches the reading's views through their hidden flags only. Alpha is a separate control:
// showResult sets it afterwards, so in the leaf mode labelLux and the cursor are unhidden here yet
// stay invisible. Showing a reading also blanks the camera name; hiding one leaves that text as it
// is.
void ViewController::setReadingVisible(bool show) {
    labelIntensity.setHidden(!show);
    labelLux.setHidden(!show);
    if (show) labelCameraName.setText(" ");
    m_storyLightMessStatic.setHidden(!show);
    m_storyBar.setHidden(!show);
    m_storyCursor.setHidden(!show);
}

// Clears every mode's own views first, so nothing remains from the mode shown before, then builds
// one of two displays. The paper flag is tested first: with both flags set, the measuring state is
// built, not the live window result. The mode flags in state_ must be current when this is called.
void ViewController::resetToMeasure() {
    showingUnavailable = false;
    for (platform::View* hidden :
         std::initializer_list<platform::View*>{&debugTarget, &view_leafMode, &view_windowMode, &view_paperMode,
                                                &viewMode_label_leaf, &viewMode_label_window, &viewMode_label_paper}) {
        hidden->setHidden(true);
    }
    viewModeSelected.setAlpha(0);
    for (platform::View* hidden : std::initializer_list<platform::View*>{
             &imageModePaper, &imageModeLeaf, &imageModeWindow, &paper_image, &paper_viewbckgd}) {
        hidden->setHidden(true);
    }

    const bool paper = state_.isExpertDetection;
    if (state_.isWindowDetection && !paper) {
        // The window mode has no measuring state: its result is live.
        showResult();
        // These settings follow showResult because they adjust the display it has just built.
        m_buttonRetry.setHidden(true);
        label_window.setHidden(false);
        label_paper.setHidden(true);
        // One pair of retry constraints is active at a time: the _win pair here, the other pair in
        // the measuring state below.
        con_retry_bottom_win.setActive(true);
        con_retry_top_win.setActive(true);
        con_retry_bottom.setActive(false);
        con_retry_top.setActive(false);
        return;
    }

    if (paper) debugTarget.setHidden(false);
    // From here on viewWillAppear and mainApplicationDidBecomeActive may start the camera in any
    // mode.
    isResult = false;
    scrollview.setHidden(true);
    m_buttonBigEval.setHidden(false);
    picker.setHidden(false);
    picker.setAlpha(1);
    result_text_view.setHidden(true);
    m_buttonRetry.setHidden(true);
    m_separator.setHidden(true);
    m_buttonBigEval.setAlpha(1);

    // The leaf mode shows tutoLabel, and the paper mode shows label_paper in its place. Paper with
    // the expert display counts as instructionShown, which hides label_paper, and the expert block
    // below then hides tutoLabel, so neither text remains.
    const bool instructionShown = !paper || state_.isExpertDisplay;
    tutoLabel.setAlpha(instructionShown ? 1 : 0);
    tutoLabel.setHidden(!instructionShown);
    label_paper.setHidden(instructionShown);
    if (!instructionShown) label_paper.setAlpha(1);
    label_window.setHidden(true);

    con_retry_bottom_win.setActive(false);
    con_retry_top_win.setActive(false);
    con_retry_bottom.setActive(true);
    con_retry_top.setActive(true);

    // Must come after the settings above, which have just made these views visible.
    if (state_.isExpertDisplay) {
        m_buttonBigEval.setHidden(true);
        tutoLabel.setHidden(true);
        picker.setHidden(true);
    }
    setReadingVisible(false);
    tellResultChanged();
}

// Builds the result display, reached from the big button and, in the window mode, from
// resetToMeasure. It first shows the full set of result views, then takes away what the current
// mode doesn't use, so the later blocks must stay below the general ones.
void ViewController::showResult() {
    for (platform::View* hidden : std::initializer_list<platform::View*>{&imageModePaper, &imageModeLeaf, &paper_image,
                                                                         &paper_viewbckgd, &debugTarget}) {
        hidden->setHidden(true);
    }
    con_luxDisplay_val.setConstant(32);
    isResult = true;
    forgetResultSaves();
    // Starts the text at its top, even if the previous result was left scrolled down.
    scrollview.setContentOffset({0, 0});
    scrollview.setShowsHorizontalScrollIndicator(false);
    scrollview.setShowsVerticalScrollIndicator(false);
    scrollview.setHidden(false);

    result_text_view.setHidden(false);
    m_buttonBigEval.setHidden(true);
    m_buttonRetry.setHidden(false);
    m_separator.setHidden(false);
    picker.setHidden(true);
    tutoLabel.setAlpha(1);
    tutoLabel.setHidden(true);
    label_paper.setHidden(true);
    picker.selectRow(wheel_last_row, 0, false);
    setReadingVisible(true);

    if (state_.isExpertDisplay) {
        m_buttonBigEval.setHidden(true);
        tutoLabel.setHidden(true);
    }
    const bool window = state_.isWindowDetection;
    // Outside the window mode, stopping the camera is what freezes the reading. The window mode
    // leaves the camera alone and hides again the text, the retry button and the separator shown
    // above.
    if (!window) {
        stopCamera();
        queue(&ViewController::animateCursor);
    } else {
        result_text_view.setHidden(true);
        m_buttonRetry.setHidden(true);
        m_separator.setHidden(true);
    }
    if (state_.isExpertDetection && !window) queue(&ViewController::showPaperBanner);

    // The leaf result shows the class and the bar, not the number or the cursor.
    const bool emphasised = window || state_.isExpertDetection;
    // A leaf result gives alpha 0 and constant 0, so the number's space closes up; window and
    // paper give 1 and 32.
    labelLux.setAlpha(emphasised ? 1 : 0);
    m_storyCursor.setAlpha(emphasised ? 1 : 0);
    con_luxDisplay_val.setConstant(emphasised ? 32 : 0);

    // Each result shown leads to countUseAndMaybeAsk, including those resetToMeasure builds in the
    // window mode: testRate runs after the delay and only queues it.
    after(0.1, &ViewController::testRate);
    tellResultChanged();
}

void ViewController::onEvalTouched() { queue(&ViewController::showResult); }

// Both steps run in one queued block, the camera first. Outside the window mode resetToMeasure
// then clears isResult; in the window mode it builds the live result anew.
void ViewController::onRetry() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        if (!vc.cameraRunning) vc.checkAndRunCamera();
        vc.resetToMeasure();
    }));
}

void ViewController::testRate() { queue(&ViewController::countUseAndMaybeAsk); }

}  // namespace quillow::measure
