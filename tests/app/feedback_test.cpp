/*
 * Checks the rating flow that follows a result: a stored counter rises, certain counts slide in a
 * banner, and the answer leads to a review request, a mail or just the slide out. Time is virtual,
 * so tests step to either side of a deadline: 0.1 s until the result is counted, 1.35 s more until
 * the banner, 1.5 s from Yes to the review request and the same again until the slide out. The
 * helpers judge the banner by its constraint, its alpha and the timing of its last change.
 */
#include "support/ScenarioApp.h"

#include "core/BuildSettings.h"
#include "core/StoredPreferences.h"
#include "core/Version.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using platform::AnimationCurve;
using testing::ScenarioApp;

constexpr double kTick = 0.002;  // a moment either side of a deadline

// Empty when the counter has not been written yet, which differs from a stored 0; the first case
// of the threshold table relies on that.
std::optional<std::int64_t> storedUses(const ScenarioApp& s) {
    return core::storedInteger(s.prefs(), core::PreferenceKey::rateCounter);
}

void setUses(const ScenarioApp& s, std::int64_t uses) { s.prefs().setInteger(core::PreferenceKey::rateCounter, uses); }

// One leaf result, counted 0.1 s after it shows.
void countedResult(const ScenarioApp& s) {
    s.evaluate();
    s.advance(0.1);
}

// Both values take their end state when the animation starts, so this is true from the beginning
// of the 0.5 s slide and does not show that the slide is over.
bool bannerIn(const ViewController& vc) { return vc.conFeedback.constant() == 0 && vc.viewFeedback.alpha() == 1; }

// Includes the two answer views, so it does not hold during the slide out after a Yes: the
// constraint is parked by then, but viewYes still has alpha 1.
void expectParked(const ViewController& vc) {
    EXPECT_EQ(vc.conFeedback.constant(), ViewController::kFeedbackParked);
    EXPECT_EQ(vc.viewFeedback.alpha(), 0);
    EXPECT_EQ(vc.viewYes.alpha(), 0);
    EXPECT_EQ(vc.viewNo.alpha(), 0);
}

void expectSlidOut(const ViewController& vc) {
    EXPECT_EQ(vc.conFeedback.constant(), ViewController::kFeedbackParked);
    // The timing is optional, so it is checked before it is dereferenced. A failed ASSERT leaves
    // this helper but not the test that called it.
    ASSERT_TRUE(vc.conFeedback.lastChangeTiming());
    EXPECT_EQ(vc.conFeedback.lastChangeTiming()->duration, 0.5);
    EXPECT_EQ(vc.conFeedback.lastChangeTiming()->curve, AnimationCurve::EaseOut);
}

// Counter 10 and a result: the banner is in.
ScenarioApp withBannerShown(app::HarnessOptions options = {}) {
    ScenarioApp s(DetectionMode::Leaf, std::move(options));
    setUses(s, 10);
    countedResult(s);
    // The banner starts 0.1 + 1.35 = 1.45 s after the evaluation, so the app is handed back 2 ms
    // into the slide. EXPECT is used below because the ASSERT macros need a function that returns
    // void.
    s.advance(1.35 + kTick);
    EXPECT_TRUE(bannerIn(s.vc()));
    return s;
}

TEST(Feedback, EachResultCountsAndOnlyTheThresholdsAsk) {
    struct Case {
        std::optional<std::int64_t> uses;
        bool asks;
    };
    // The count before the increment decides: a stored 10 asks and becomes 11, while a stored 9
    // becomes 10 and stays quiet. A missing counter is treated as 0.
    for (const Case& c : {Case{std::nullopt, false}, Case{9, false}, Case{10, true}, Case{11, false}, Case{40, true},
                          Case{41, false}, Case{100, true}, Case{101, false}, Case{500, false}}) {
        ScenarioApp s;
        const std::int64_t before = c.uses.value_or(0);
        if (c.uses) setUses(s, *c.uses);
        s.evaluate();
        EXPECT_EQ(storedUses(s), c.uses) << before << ": counted only when the timer fires";
        s.advance(0.1);
        EXPECT_EQ(storedUses(s), before + 1) << before;
        s.advance(1.35 + kTick);
        EXPECT_EQ(bannerIn(s.vc()), c.asks) << before;
        EXPECT_EQ(s.logged("startFeedbackFlow: start"), c.asks) << before;
        s.advance(5);
        EXPECT_EQ(s.app->review.requests, 0) << before;  // the banner alone asks nothing
        EXPECT_EQ(storedUses(s), before + 1) << before;
    }
}

TEST(Feedback, TheEleventhResultSlidesTheBannerIn) {
    ScenarioApp s;
    auto& vc = s.vc();
    // Starting at 9 lets two results cross the threshold: the first stores 10 without asking, the
    // second finds 10, stores 11 and asks.
    setUses(s, 9);
    countedResult(s);
    EXPECT_EQ(storedUses(s), 10);
    s.retry();
    countedResult(s);
    EXPECT_EQ(storedUses(s), 11);  // stored at once
    expectParked(vc);

    // The two steps add up to 1.352 s, so the banner must still be parked 2 ms before the deadline
    // and be on its way 2 ms after it.
    s.advance(1.35 - kTick);
    EXPECT_FALSE(s.logged("startFeedbackFlow: start"));
    expectParked(vc);
    s.advance(2 * kTick);
    EXPECT_TRUE(bannerIn(vc));
    ASSERT_TRUE(vc.conFeedback.lastChangeTiming());
    EXPECT_EQ(vc.conFeedback.lastChangeTiming()->duration, 0.5);
    EXPECT_EQ(vc.conFeedback.lastChangeTiming()->delay, 0);
    EXPECT_EQ(vc.conFeedback.lastChangeTiming()->curve, AnimationCurve::EaseIn);
    EXPECT_FALSE(vc.viewFeedback.isHidden());
    EXPECT_FALSE(vc.viewYes.isHidden());
    EXPECT_FALSE(vc.viewNo.isHidden());
    EXPECT_EQ(vc.viewYes.alpha(), 0);
    EXPECT_EQ(vc.viewNo.alpha(), 0);
    EXPECT_FALSE(s.logged("startFeedbackFlow: Anim finished"));
    s.advance(0.5);
    EXPECT_TRUE(s.logged("startFeedbackFlow: Anim finished"));
    EXPECT_EQ(vc.conFeedback.constant(), 0);
}

TEST(Feedback, YesThanksThenAsksForTheReviewThenSlidesOut) {
    auto s = withBannerShown();
    auto& vc = s.vc();
    // Lets the slide in finish, so the answer is given on a resting banner.
    s.advance(0.5);
    ASSERT_TRUE(vc.performAction("OnFeedbackYes:"));
    // The answer acts at once.
    EXPECT_EQ(vc.viewFeedback.alpha(), 0);
    EXPECT_EQ(vc.viewYes.alpha(), 1);
    s.idle();

    s.advance(1.5 - kTick);
    EXPECT_EQ(s.app->review.requests, 0);
    s.advance(2 * kTick);
    EXPECT_EQ(s.app->review.requests, 1);
    EXPECT_TRUE(s.logged("displayReviewController: Rate Display"));
    EXPECT_EQ(vc.conFeedback.constant(), 0);
    EXPECT_EQ(vc.viewYes.alpha(), 1);

    // 1.502 s have passed since the answer. This step brings the total to 2.998 s and the next one
    // to 3.002 s, either side of the slide out at 3 s.
    s.advance(1.5 - 2 * kTick);
    EXPECT_EQ(vc.conFeedback.constant(), 0);
    s.advance(2 * kTick);
    expectSlidOut(vc);
    EXPECT_EQ(vc.viewYes.alpha(), 1);  // fades with the end of the slide
    s.advance(0.5);
    expectParked(vc);
    EXPECT_TRUE(s.logged("stopFeedbackFlow: Anim finished"));
    s.advance(10);
    EXPECT_EQ(s.app->review.requests, 1);
    EXPECT_EQ(s.front(), "ViewController");
}

TEST(Feedback, NoThenWriteOpensASuggestionMailBehindTheSlidingBanner) {
    auto s = withBannerShown();
    auto& vc = s.vc();
    // Answered while the banner is still sliding in, since withBannerShown() returns 2 ms after
    // the slide starts.
    ASSERT_TRUE(vc.performAction("onFeedbackNo:"));
    EXPECT_EQ(vc.viewFeedback.alpha(), 0);
    EXPECT_EQ(vc.viewNo.alpha(), 1);
    EXPECT_EQ(vc.viewYes.alpha(), 0);

    ASSERT_TRUE(vc.performAction("onDialogNo_Yes:"));
    EXPECT_EQ(s.front(), "ViewController");  // queued, not at once
    s.idle();
    ASSERT_EQ(s.front(), "MFMailComposeViewController");
    // The cast gives access to the mail fields. The pointer does not own the composer, so it is
    // not used again once finish() has led to the dismissal.
    auto* composer = dynamic_cast<platform::MailComposer*>(s.app->front());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->toRecipients, std::vector<std::string>{std::string(core::kSupportAddress)});
    EXPECT_EQ(composer->subject, "Suggestion - Quillow " + std::string(core::kVersionText));
    // The check above follows the version constant; this literal pins the text itself and has to
    // be edited whenever the version changes.
    EXPECT_EQ(composer->subject, "Suggestion - Quillow 3.20.0");
    EXPECT_EQ(composer->body, " ");
    EXPECT_FALSE(composer->isHTML);
    expectSlidOut(vc);
    s.advance(0.5);
    expectParked(vc);
    EXPECT_EQ(s.app->review.requests, 0);

    // Whatever the outcome, finishing dismisses the composer.
    composer->finish(platform::MailComposeResult::Failed);
    s.advance(1);
    EXPECT_EQ(s.front(), "ViewController");
    EXPECT_TRUE(s.logged("Mail didFinish Ok"));
}

TEST(Feedback, DecliningOrHavingNoMailAccountOnlySlidesTheBannerOut) {
    struct Case {
        const char* what;
        const char* choice;
        bool canSendMail;
    };
    // Declining is tried with a working mail account, so the absence of a composer is due to the
    // choice. The second case chooses to write but has no account.
    for (const Case& c : {Case{"decline", "onDialogNo_No:", true}, Case{"no mail account", "onDialogNo_Yes:", false}}) {
        app::HarnessOptions options;
        options.canSendMail = c.canSendMail;
        auto s = withBannerShown(options);
        auto& vc = s.vc();
        vc.performAction("onFeedbackNo:");
        vc.performAction(c.choice);
        s.idle();
        EXPECT_EQ(s.front(), "ViewController") << c.what;
        expectSlidOut(vc);
        s.advance(0.5);
        expectParked(vc);
        s.advance(5);
        EXPECT_EQ(s.front(), "ViewController") << c.what;
        EXPECT_EQ(s.app->review.requests, 0) << c.what;
    }
}

TEST(Feedback, ALanguageWithoutSuggestionMailAsksForTheReviewAtOnce) {
    app::HarnessOptions options;
    // A subject translated as "-" marks a language without suggestion mail. The key includes the
    // trailing space and has to match the looked-up text exactly.
    options.localization = std::make_shared<platform::InMemoryCatalogue>(
        std::initializer_list<std::pair<const std::string, std::string>>{{"Suggestion - Quillow ", "-"}});
    for (std::int64_t uses : {10, 40, 100}) {
        ScenarioApp s(DetectionMode::Leaf, options);
        setUses(s, uses);
        countedResult(s);
        // The request is made when the result is counted, with no banner and no 1.35 s wait.
        EXPECT_EQ(s.app->review.requests, 1) << uses;
        EXPECT_EQ(storedUses(s), uses + 1) << uses;
        s.advance(5);
        EXPECT_FALSE(s.logged("startFeedbackFlow: start")) << uses;
        expectParked(s.vc());
        EXPECT_EQ(s.app->review.requests, 1) << uses;
    }
}

// The window mode shows a live result and has no evaluate button, so resets of the display are
// counted in place of evaluations.
TEST(Feedback, TheWindowModeCountsEveryResetAsAUse) {
    ScenarioApp s(DetectionMode::Window);
    auto& vc = s.vc();
    s.advance(0.1);
    EXPECT_EQ(storedUses(s), 1);  // the load's reset

    // Back from the background: the display resets.
    s.app->postResign();
    s.idle();
    s.app->postActive();
    s.idle();
    s.advance(0.1);
    EXPECT_EQ(storedUses(s), 2);

    // A reset asked for at appearance.
    s.state().resetDisplayRequest = true;
    vc.viewWillAppear(false);
    s.advance(0.1);
    EXPECT_EQ(storedUses(s), 3);

    // Frames alone count nothing; a reset at the threshold asks.
    s.advance(3);
    EXPECT_EQ(storedUses(s), 3);
    // Written straight to the store, so the reset below finds 10, stores 11 and brings in the
    // banner after 0.1 + 1.35 s.
    setUses(s, 10);
    vc.performAction("onRetry:");
    s.idle();
    s.advance(0.1 + 1.35 + kTick);
    EXPECT_EQ(storedUses(s), 11);
    EXPECT_TRUE(bannerIn(vc));
}

}  // namespace
}  // namespace quillow::measure
