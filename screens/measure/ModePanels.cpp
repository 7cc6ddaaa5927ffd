// The detection mode on the measurement screen: the explanation panel of a
// newly chosen mode, the paper banner, and the result's short animations.

#include "core/PreferenceKeys.h"
#include "screens/measure/ViewController.h"

namespace quillow::measure {

using platform::AnimationCurve;
using platform::threadTag;

void ViewController::refreshModePanel() {
    const bool due = state_.showModePanelRequest && !state_.isExpertDisplay && (!isResult || state_.isWindowDetection);
    if (!due) {
        view_leafMode.setHidden(true);
        view_windowMode.setHidden(true);
        view_paperMode.setHidden(true);
        return;
    }
    const double height = view().size().height;
    if (height <= 600 && height > 500) state_.isMediumScreen = true;
    if (state_.isMediumScreen) {
        for (platform::LayoutConstraint* compact : std::initializer_list<platform::LayoutConstraint*>{
                 &con_leafmode_top, &con_leafmode_below, &con_leafmode_bottom, &con_winmode_top, &con_winmode_below,
                 &con_winmode_bottom}) {
            compact->setConstant(8);
        }
        con_papermode_top.setConstant(32);
        con_papermode_below.setConstant(32);
        con_papermode_bottom.setConstant(8);
    }
    if (state_.isWindowDetection) {
        view_leafMode.setHidden(true);
        view_paperMode.setHidden(true);
        view_leafMode.setAlpha(0);
        view_windowMode.setHidden(false);
        view_windowMode.setAlpha(1);
        scrollview.setContentOffset({0, 0});
    } else if (state_.isExpertDetection) {
        view_leafMode.setHidden(true);
        view_leafMode.setAlpha(0);
        view_windowMode.setHidden(true);
        view_windowMode.setAlpha(0);
        view_paperMode.setHidden(false);
        view_paperMode.setAlpha(1);
    } else {
        view_leafMode.setHidden(false);
        view_leafMode.setAlpha(1);
        view_windowMode.setHidden(true);
        view_windowMode.setAlpha(0);
        view_paperMode.setHidden(true);
    }
}

void ViewController::closeModePanel(std::string_view logLine) {
    log_.write(std::string(logLine));
    view_leafMode.setHidden(true);
    view_windowMode.setHidden(true);
    view_paperMode.setHidden(true);
    // The request is recomputed from the store at the next appearance.
    defaults.setBool(core::PreferenceKey::modeChanged, false);
    viewModeSelected.setHidden(true);
    viewModeSelected.setAlpha(0);
}

void ViewController::onLeafModeOk() { closeModePanel("Leaf: Ok"); }
void ViewController::onWindowModeOk() { closeModePanel("Window: Ok"); }
void ViewController::onPaperModeOk() { closeModePanel("Paper: Ok"); }

void ViewController::showPaperBanner() {
    view_leafMode.setHidden(true);
    view_windowMode.setHidden(true);
    view_paperMode.setHidden(true);
    viewModeSelected.setHidden(false);
    viewModeSelected.setAlpha(0);
    viewMode_label_leaf.setHidden(true);
    viewMode_label_window.setHidden(true);
    viewMode_label_paper.setHidden(false);
    context_.animator.animate(
        0.25, 0, AnimationCurve::EaseOut, [this] { viewModeSelected.setAlpha(0.9); },
        ifAlive<ViewController>([](ViewController& self, bool) { self.viewModeSelected.setAlpha(0.9); }));
}

void ViewController::animateCursor() {
    // Start from the lowest position the pipeline ever gives.
    m_storyCursorCon.setConstant(-10);
    view().layoutIfNeeded();
    log_.write("CursorCon: Anim started");
    platform::Log& log = log_;
    context_.animator.animate(
        0.5, 0, AnimationCurve::EaseOut,
        [this] {
            m_storyCursorCon.setConstant(state_.cursorOffset);
            view().layoutIfNeeded();
        },
        [&log](bool) { log.write("CursorCon: Anim finished"); });
}

void ViewController::fadeInReading() {
    context_.animator.animate(
        0.2, 0.2, AnimationCurve::EaseOut,
        [this] {
            labelIntensity.setAlpha(1);
            labelLux.setAlpha(1);
            view().layoutIfNeeded();
        },
        [settle = ifAlive<ViewController>([](ViewController& vc) {
             vc.labelIntensity.setAlpha(1);
             vc.labelLux.setAlpha(1);
         }),
         &mainQueue = context_.mainQueue](bool) { mainQueue.async(settle); });
}

void ViewController::didAppearOliv() {
    log_.write(threadTag("didAppearOliv"));
    log_.write("didAppearOliv : Updatecam starts");
    queue(&ViewController::fadeInReading);
}

void ViewController::myAnim() {
    context_.mainQueue.async([&log = log_] { log.write(threadTag("mainMyAnim")); });
}

void ViewController::myTutoIn() {
    context_.mainQueue.async([&log = log_] { log.write(threadTag("mainMyTutoIn")); });
}

void ViewController::myTuto() {
    context_.mainQueue.async([] {});
}

}  // namespace quillow::measure
