#pragma once

#include "engine/FramePipeline.h"
#include "platform/camera/Capture.h"
#include "platform/camera/SampleBufferDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Outlets.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/measure/MeasureContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::measure {

// The measurement screen: the camera's frames become the reading, the class,
// the scale's cursor and the chosen plant's comparison. It owns the camera
// session, the detection-mode panels, the plant wheel and the feedback banner.
class ViewController : public platform::ViewControllerBase,
                       public engine::FramePipeline,
                       public platform::SampleBufferDelegate,
                       public platform::PickerViewDataSource,
                       public platform::PickerViewDelegate,
                       public platform::MailComposeDelegate {
public:
    explicit ViewController(MeasureContext& context);
    ~ViewController() override;

    // ---- State ----
    platform::PreferencesStore& defaults;
    std::shared_ptr<platform::CaptureDevice> captureDevice;
    bool setupDone = false;
    std::shared_ptr<platform::CaptureSession> captureSession;
    std::shared_ptr<platform::VideoDataOutput> dataOutput;
    bool cameraYes = false;
    bool cameraAskAgain = false;
    bool cameraRunning = false;
    // The unavailable state is on display (no permission, no camera, an
    // interruption): the value label stays blank until the camera is back.
    bool showingUnavailable = false;
    bool photoStatusObserved_ = false;

    // ---- Outlets (the frame pipeline's group is inherited) ----
    platform::Label labelCameraName{*this, "labelCameraName"};
    platform::Label m_storyLightMessStatic{*this, "m_storyLightMessStatic"};
    platform::LayoutConstraint con_luxDisplay_val{*this, "con_luxDisplay_val", 0};
    platform::ImageView debugTarget{*this, "debugTarget"};
    platform::Button m_buttonBigEval{*this, "m_buttonBigEval"};
    platform::Button m_buttonRetry{*this, "m_buttonRetry"};
    platform::View m_separator{*this, "m_separator"};
    platform::Label tutoLabel{*this, "tutoLabel"};
    platform::ImageView wizard_image{*this, "wizard_image"};
    platform::PickerView picker{*this, "picker"};
    platform::ScrollView scrollview{*this, "scrollview"};
    platform::View result_text_view{*this, "result_text_view"};
    platform::View view_leafMode{*this, "view_leafMode"};
    platform::View view_windowMode{*this, "view_windowMode"};
    platform::View view_paperMode{*this, "view_paperMode"};
    platform::View viewModeSelected{*this, "viewModeSelected"};
    platform::Label viewMode_label_leaf{*this, "viewMode_label_leaf"};
    platform::Label viewMode_label_window{*this, "viewMode_label_window"};
    platform::Label viewMode_label_paper{*this, "viewMode_label_paper"};
    platform::ImageView imageModeLeaf{*this, "imageModeLeaf"};
    platform::ImageView imageModeWindow{*this, "imageModeWindow"};
    platform::ImageView imageModePaper{*this, "imageModePaper"};
    platform::ImageView paper_image{*this, "paper_image"};
    platform::View paper_viewbckgd{*this, "paper_viewbckgd"};
    platform::Label label_window{*this, "label_window"};
    platform::Label label_paper{*this, "label_paper"};
    platform::LayoutConstraint con_leafmode_top{*this, "con_leafmode_top", 40};
    platform::LayoutConstraint con_leafmode_below{*this, "con_leafmode_below", 24};
    platform::LayoutConstraint con_leafmode_bottom{*this, "con_leafmode_bottom", 24};
    platform::LayoutConstraint con_winmode_top{*this, "con_winmode_top", 40};
    platform::LayoutConstraint con_winmode_below{*this, "con_winmode_below", 24};
    platform::LayoutConstraint con_winmode_bottom{*this, "con_winmode_bottom", 24};
    platform::LayoutConstraint con_papermode_top{*this, "con_papermode_top", 60};
    platform::LayoutConstraint con_papermode_below{*this, "con_papermode_below", 48};
    platform::LayoutConstraint con_papermode_bottom{*this, "con_papermode_bottom", 24};
    platform::LayoutConstraint con_retry_top{*this, "con_retry_top", 16};
    platform::LayoutConstraint con_retry_bottom{*this, "con_retry_bottom", 16};
    platform::LayoutConstraint con_retry_top_win{*this, "con_retry_top_win", 16};
    platform::LayoutConstraint con_retry_bottom_win{*this, "con_retry_bottom_win", 16};
    platform::View viewFeedback{*this, "viewFeedback"};
    platform::View viewYes{*this, "viewYes"};
    platform::View viewNo{*this, "viewNo"};
    platform::LayoutConstraint conFeedback{*this, "conFeedback", kFeedbackParked};
    platform::View camView{*this, "camView"};
    platform::View noCam{*this, "noCam"};
    platform::Button debugButton{*this, "debugButton"};
    platform::View debugViewColor{*this, "debugViewColor"};

    static constexpr double kFeedbackParked = 300;

    // ---- Lifecycle and display states ----
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void myDidLoad();
    void completeLoading();
    void mainApplicationDidBecomeActive();
    void mainApplicationWillResignActive();
    void setReadingVisible(bool show);
    void resetToMeasure();
    void showResult();
    void onEvalTouched();
    void onRetry();
    void backgroundTap() {}
    void testRate();

    // ---- Camera session ----
    void checkAndRunCamera();
    void stopCamera();
    void checkCamera();
    void setupCameraSession();
    void configureDevice();
    void showUnavailableState();
    void showNoCameraState();
    // The photo camera's photo could not be read: the unavailable state,
    // never the reading of a frame that did not come.
    void showPhotoStatus(const platform::PhotoLoadStatus& status);
    void captureSessionWasInterrupted(const platform::Notification& notification);
    void captureSessionInterruptionEnded();
    // The video output's delegate, on the capture queue: the frame is processed
    // on the main thread while the capture queue waits.
    void captureOutput(const platform::SampleBuffer& sampleBuffer) override;

    // ---- Detection modes and tutorial ----
    void refreshModePanel();
    void closeModePanel(std::string_view logLine);
    void onLeafModeOk();
    void onWindowModeOk();
    void onPaperModeOk();
    void showPaperBanner();
    void animateCursor();
    void fadeInReading();
    void didAppearOliv();
    void myAnim();
    void myTutoIn();
    void myTuto();

    // ---- Expert display ----
    void onToggle();
    void onVideo();
    void onCalibrate();

    // ---- Spots journal ----
    // Offers to save the shown result to a spot (nothing without a result).
    void onSaveToSpot();
    void onSpots();
    // The result on display as the journal keeps it; nothing while live.
    std::optional<ShownReading> shownReading() const;
    // Where the result on display went; forgotten with every new result
    // (in the window mode, whenever the live value changes).
    const ResultSaves& resultSaves() const { return resultSaves_; }
    void noteResultSaved(std::int64_t spot, const std::string& name);
    // A result is on display that can be saved.
    bool canSaveResult() const { return !showingUnavailable && shownReading().has_value(); }

    // ---- Plant wheel ----
    void buildWheel();
    void selectWheelRow(int row);
    void showWheelPlant();
    int numberOfComponentsInPickerView(platform::PickerView& picker) override;
    int numberOfRowsInComponent(platform::PickerView& picker, int component) override;
    std::string titleForRow(platform::PickerView& picker, int row, int component) override;
    void didSelectRow(platform::PickerView& picker, int row, int component) override;

    // ---- Feedback, rating and sharing ----
    void countUseAndMaybeAsk();
    void startFeedbackFlow();
    void showFeedbackBanner();
    void hideFeedbackBanner();
    void OnFeedbackYes();
    void onFeedbackNo();
    void onDialogNo_Yes();
    void onDialogNo_No();
    void callReviewAfterDelay();
    void stopFeedbackFlow();
    void displayReviewController();
    void myRate();
    void sendEmailButtonTapped();
    void mailComposeControllerDidFinish(platform::MailComposer& composer, platform::MailComposeResult result) override;
    void onShareButton();

    // Runs an action by its selector name ("onEvalTouched:", "onRetry:"…);
    // false when the screen has no such action.
    const platform::ActionTable& actionTable() const override;

    platform::Outlet* outlet(std::string_view name) { return outletNamed(name); }

protected:
    void layoutNow() override { view().layoutIfNeeded(); }
    void refreshExpertText(std::string_view luxText) override;
    void showExposureUnavailable(const platform::ExposureUnavailable& why) override;
    void readingPresented(const engine::Reading& reading) override;

private:
    // Runs `step` on the main queue later, if this screen still exists.
    void queue(void (ViewController::*step)());
    void after(double seconds, void (ViewController::*step)());
    void requestReviewNow();
    void presentPermissionAlert(std::string_view logName, std::string_view messageKey, std::string_view secondTitle,
                                std::string_view secondComment, bool opensSettings);

    // A new result, or a new live value: where the old one was saved no longer holds.
    void forgetResultSaves();
    // Tells the host when what the result offers (a save, its saved state) changed.
    void tellResultChanged();

    MeasureContext& context_;
    ResultSaves resultSaves_;
    int resultSerial_ = 0;          // counts the results shown
    engine::Reading savedReading_;  // the reading the result's saves were made of
    struct ToldResult {
        bool savable = false;
        std::size_t saves = 0;
        bool operator==(const ToldResult&) const = default;
    } toldResult_;
    std::shared_ptr<platform::SerialQueue> videoQueue_;
    std::vector<platform::NotificationCenter::Token> observers_;
};

}  // namespace quillow::measure
