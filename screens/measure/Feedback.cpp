// Uses are counted; at the 11th, 41st and 101st result a banner asks for
// feedback and leads to the review prompt or to a suggestion mail.

#include "core/BuildSettings.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "core/Version.h"
#include "screens/measure/ViewController.h"

#include <limits>

namespace quillow::measure {

using platform::AnimationCurve;
using platform::threadTag;

namespace {
constexpr std::string_view kSuggestionSubjectKey = "Suggestion - Quillow ";
constexpr std::string_view kSuggestionSubjectComment = "email title";
}  // namespace

void ViewController::countUseAndMaybeAsk() {
    // One atomic, saturating step in the store, so two running copies never
    // lose a use and a huge stored count never overflows.
    const std::int64_t counted = defaults.incrementInteger(core::PreferenceKey::rateCounter);
    const std::int64_t uses = counted > std::numeric_limits<std::int64_t>::min() ? counted - 1 : counted;
    log_.write(std::to_string(uses));
    if (uses == 10 || uses == 40 || uses == 100) {
        // A language without a suggestion mail goes straight to the review.
        if (l10n_.localized(kSuggestionSubjectKey, kSuggestionSubjectComment) == "-") {
            myRate();
        } else {
            after(1.35, &ViewController::startFeedbackFlow);
        }
    }
}

void ViewController::startFeedbackFlow() { queue(&ViewController::showFeedbackBanner); }

void ViewController::showFeedbackBanner() {
    log_.write("startFeedbackFlow: start");
    conFeedback.setConstant(kFeedbackParked);
    viewFeedback.setAlpha(1);
    viewFeedback.setHidden(false);
    viewYes.setHidden(false);
    viewYes.setAlpha(0);
    viewNo.setHidden(false);
    viewNo.setAlpha(0);
    view().layoutIfNeeded();
    context_.animator.animate(
        0.5, 0, AnimationCurve::EaseIn,
        [this] {
            conFeedback.setConstant(0);
            view().layoutIfNeeded();
        },
        ifAlive<ViewController>([](ViewController& vc, bool) {
            vc.conFeedback.setConstant(0);
            vc.view().layoutIfNeeded();
            vc.log_.write("startFeedbackFlow: Anim finished");
        }));
}

void ViewController::hideFeedbackBanner() {
    log_.write("stopFeedbackFlow: started");
    context_.animator.animate(
        0.5, 0, AnimationCurve::EaseOut,
        [this] {
            conFeedback.setConstant(kFeedbackParked);
            view().layoutIfNeeded();
        },
        ifAlive<ViewController>([](ViewController& vc, bool) {
            vc.conFeedback.setConstant(kFeedbackParked);
            vc.view().layoutIfNeeded();
            vc.log_.write("stopFeedbackFlow: Anim finished");
            vc.viewFeedback.setAlpha(0);
            vc.viewYes.setAlpha(0);
            vc.viewNo.setAlpha(0);
        }));
}

void ViewController::OnFeedbackYes() {
    viewFeedback.setAlpha(0);
    viewYes.setAlpha(1);
    context_.mainQueue.async(
        ifAlive<ViewController>([](ViewController& self) { self.after(1.5, &ViewController::callReviewAfterDelay); }));
}

void ViewController::onFeedbackNo() {
    viewFeedback.setAlpha(0);
    viewNo.setAlpha(1);
}

void ViewController::onDialogNo_Yes() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        vc.log_.write("Send email");
        vc.queue(&ViewController::sendEmailButtonTapped);
        vc.queue(&ViewController::hideFeedbackBanner);
    }));
}

void ViewController::onDialogNo_No() {
    context_.mainQueue.async(
        ifAlive<ViewController>([](ViewController& self) { self.queue(&ViewController::hideFeedbackBanner); }));
}

void ViewController::callReviewAfterDelay() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& vc) {
        vc.log_.write("Request review");
        vc.queue(&ViewController::requestReviewNow);
        vc.after(1.5, &ViewController::stopFeedbackFlow);
    }));
}

void ViewController::requestReviewNow() {
    log_.write("displayReviewController: Rate Display");
    context_.review.requestReview();
}

void ViewController::stopFeedbackFlow() { queue(&ViewController::hideFeedbackBanner); }

void ViewController::displayReviewController() { queue(&ViewController::requestReviewNow); }

void ViewController::myRate() {
    log_.write("Rate Display");
    context_.review.requestReview();
}

void ViewController::sendEmailButtonTapped() {
    log_.write("Exec: sendEmailButtonTapped");
    auto composer = context_.mail.makeComposer();
    composer->mailComposeDelegate = this;
    composer->toRecipients = {std::string(core::kSupportAddress)};
    composer->subject =
        l10n_.localized(kSuggestionSubjectKey, kSuggestionSubjectComment) + std::string(core::kVersionText);
    composer->body = " ";
    composer->isHTML = false;
    log_.write("Mail setup Ok");
    if (context_.mail.canSendMail()) presentViewController(std::move(composer), true);
}

void ViewController::mailComposeControllerDidFinish(platform::MailComposer& composer, platform::MailComposeResult) {
    std::weak_ptr<ViewControllerBase> weakComposer = composer.weak_from_this();
    context_.mainQueue.async([weakComposer, &log = log_] {
        if (auto shown = weakComposer.lock()) shown->dismissViewControllerAnimated(true);
        log.write("Mail didFinish Ok");
    });
}

void ViewController::onShareButton() {
    log_.write(threadTag("onShareButton"));
    context_.mainQueue.async([] {});
}

}  // namespace quillow::measure
