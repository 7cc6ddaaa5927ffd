#include "screens/measure/ViewController.h"

namespace quillow::measure {

ViewController::ViewController(MeasureContext& context)
    : ViewControllerBase("ViewController"),
      FramePipeline(*this, context.state, context.l10n, context.log, context.numberLocale),
      defaults(context.defaults),
      context_(context) {
    // The expert display's text and swatch change with every frame too.
    labelCameraName.setFollowsFrames(true);
    debugViewColor.setFollowsFrames(true);
    // How the screen's layout starts out.
    for (platform::View* hidden : std::initializer_list<platform::View*>{
             &noCam, &debugButton, &debugColor, &debugViewColor, &debugImage, &view_leafMode, &view_windowMode,
             &view_paperMode, &viewModeSelected, &label_best_low, &label_best_med, &label_best_high, &arrow_best_low,
             &arrow_best_med, &arrow_best_high, &wizard_image}) {
        hidden->setHidden(true);
    }
    for (platform::View* transparent :
         std::initializer_list<platform::View*>{&viewModeSelected, &viewFeedback, &viewYes, &viewNo}) {
        transparent->setAlpha(0);
    }
    con_retry_top_win.setActive(false);
    con_retry_bottom_win.setActive(false);
    m_buttonBigEval.action = [this] { onEvalTouched(); };
    m_buttonRetry.action = [this] { onRetry(); };
    debugButton.action = [this] { onToggle(); };
    debugButton.setTitle("Debug");
}

ViewController::~ViewController() {
    for (auto token : observers_) context_.notifications.removeObserver(token);
    if (dataOutput) dataOutput->setSampleBufferDelegate(nullptr, nullptr);
    if (captureSession) captureSession->stopRunning();
}

void ViewController::captureOutput(const platform::SampleBuffer& sampleBuffer) {
    // Synchronous, as the camera expects: the buffer stays valid and the
    // capture queue holds back (and discards late frames) while we work.
    context_.mainQueue.sync([this, &sampleBuffer] {
        // A photo that can be measured after one that could not (a folder's
        // next one): back from the unavailable state to measuring.
        if (showingUnavailable && !sampleBuffer.exposureUnavailable && context_.camera.filmsPhoto()) resetToMeasure();
        FrameProcessor(sampleBuffer);
    });
}

void ViewController::queue(void (ViewController::*step)()) {
    context_.mainQueue.async(ifAlive<ViewController>([step](ViewController& self) { (self.*step)(); }));
}

void ViewController::after(double seconds, void (ViewController::*step)()) {
    context_.runLoop.schedule(seconds, false,
                              ifAlive<ViewController>([step](ViewController& self) { (self.*step)(); }));
}

const platform::ActionTable& ViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<ViewController>({
        {"onEvalTouched:", &ViewController::onEvalTouched},
        {"onRetry:", &ViewController::onRetry},
        {"backgroundTap:", &ViewController::backgroundTap},
        {"onLeafModeOk:", &ViewController::onLeafModeOk},
        {"onWindowModeOk:", &ViewController::onWindowModeOk},
        {"onPaperModeOk:", &ViewController::onPaperModeOk},
        {"didAppearOliv:", &ViewController::didAppearOliv},
        {"OnFeedbackYes:", &ViewController::OnFeedbackYes},
        {"onFeedbackNo:", &ViewController::onFeedbackNo},
        {"onDialogNo_Yes:", &ViewController::onDialogNo_Yes},
        {"onDialogNo_No:", &ViewController::onDialogNo_No},
        {"onShareButton:", &ViewController::onShareButton},
        {"onToggle:", &ViewController::onToggle},
        {"onVideo:", &ViewController::onVideo},
        {"onCalibrate:", &ViewController::onCalibrate},
        {"onSaveToSpot:", &ViewController::onSaveToSpot},
        {"onSpots:", &ViewController::onSpots},
        {"myAnim", &ViewController::myAnim},
        {"myTutoIn", &ViewController::myTutoIn},
        {"myTuto", &ViewController::myTuto},
        {"myRate", &ViewController::myRate},
        {"displayReviewController", &ViewController::displayReviewController},
        {"testRate", &ViewController::testRate},
    });
    return table;
}

}  // namespace quillow::measure
