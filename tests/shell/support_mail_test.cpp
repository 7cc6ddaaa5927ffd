// The two mails to the makers: the problem report from the settings tab and
// the suggestion from its sheet, with and without a mail account.

#include "support/SettingsApp.h"

#include "core/BuildSettings.h"
#include "platform/ui/AlertController.h"
#include "shell/SupportMail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::shell {
namespace {

using testing::SettingsApp;

// Gives the composer only if it is the front screen, otherwise null. A composer that was created
// but never shown is found in the mail fake's list instead.
platform::MailComposer* shownComposer(const SettingsApp& s) {
    return dynamic_cast<platform::MailComposer*>(s.app->front());
}

// Opens the problem-report prompt and chooses Report.
void reportAProblem(SettingsApp& s) {
    s.showTab(testing::kSettingsTab);
    // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
    // afterwards which screen they have reached.
    ASSERT_TRUE(s.tap("reportTableViewCell"));
    s.settle();
    ASSERT_EQ(s.frontName(), "UIAlertController");
    ASSERT_TRUE(s.tap("Report"));
    s.settle();
}

// Returns the app it was given, and therefore uses EXPECT where the helper above can use ASSERT.
SettingsApp& openSuggestion(SettingsApp& s) {
    s.showTab(testing::kSettingsTab);
    EXPECT_TRUE(s.tap("suggestionTableViewCell"));
    s.settle();
    EXPECT_EQ(s.frontName(), "SuggestionController");
    return s;
}

struct PromptCase {
    bool pad;
    platform::AlertStyle style;
    const char* title;
};

TEST(ProblemReport, ThePromptIsAnActionSheetOnAPhoneAndATitledAlertOnAPad) {
    // On a phone the prompt is a sheet without a title; on a pad it is an alert that has to ask
    // the question itself.
    const PromptCase cases[] = {{false, platform::AlertStyle::ActionSheet, ""},
                                {true, platform::AlertStyle::Alert, "Do you want to report an issue ?"}};
    for (const auto& c : cases) {
        app::HarnessOptions options = SettingsApp::withTexts({});
        options.isPad = c.pad;
        SettingsApp s(options);
        s.showTab(testing::kSettingsTab);
        ASSERT_TRUE(s.tap("reportTableViewCell"));
        auto* alert = dynamic_cast<platform::AlertController*>(s.app->front());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->preferredStyle(), c.style);
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), "");
        // Guards the indexing below. The order counts too: Report comes first and Cancel second.
        ASSERT_EQ(alert->actions().size(), 2u);
        EXPECT_EQ(alert->actions()[0].title, "Report");
        EXPECT_EQ(alert->actions()[0].style, platform::AlertActionStyle::Default);
        EXPECT_EQ(alert->actions()[1].title, "Cancel");
        EXPECT_EQ(alert->actions()[1].style, platform::AlertActionStyle::Cancel);
    }
}

struct ProblemMailCase {
    std::optional<std::string> bundleName;
    const char* subject;
};

TEST(ProblemReport, TheMailCarriesTheProductAndVersionWithABlankBody) {
    // A bundle without a name still gives a complete subject, with "No Name" in place of the
    // product.
    const ProblemMailCase cases[] = {{std::string("Quillow"), "Quillow 3.20.0"}, {std::nullopt, "No Name 3.20.0"}};
    for (const auto& c : cases) {
        app::HarnessOptions options;
        options.bundleName = c.bundleName;
        SettingsApp s(options);
        reportAProblem(s);
        auto* composer = shownComposer(s);
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->toRecipients, std::vector<std::string>{std::string(core::kSupportAddress)});
        EXPECT_EQ(composer->subject, c.subject);
        // The body is a single space, not an empty text.
        EXPECT_EQ(composer->body, " ");
        EXPECT_FALSE(composer->isHTML);
        EXPECT_TRUE(s.logged("Exec: sendEmailButtonTapped"));
        EXPECT_TRUE(s.logged("Mail setup Ok"));

        // Sent or cancelled alike: the composer closes and the settings stay.
        composer->finish(platform::MailComposeResult::Cancelled);
        s.settle();
        EXPECT_EQ(s.frontName(), "SettingsViewController");
        EXPECT_TRUE(s.logged("Mail didFinish Ok"));
    }
}

TEST(ProblemReport, CancelClosesThePromptAndSendsNothing) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("reportTableViewCell"));
    ASSERT_TRUE(s.tap("Cancel"));
    s.settle();
    EXPECT_EQ(s.frontName(), "SettingsViewController");
    // Cancel must not even create a composer, unlike a report without a mail account, which
    // creates one and never shows it.
    EXPECT_TRUE(s.app->mail.composers.empty());
}

TEST(ProblemReport, WithoutAMailAccountOnlyTheLogSaysSo) {
    app::HarnessOptions options;
    options.canSendMail = false;
    SettingsApp s(options);
    reportAProblem(s);
    EXPECT_EQ(s.frontName(), "SettingsViewController");
    // The setup line is logged whether or not mail can be sent, so it does not prove that a
    // composer appeared. The error line after it is what marks the missing account.
    EXPECT_TRUE(s.logged("Mail setup Ok"));
    EXPECT_TRUE(s.logged("Mail Error Ok"));
    ASSERT_EQ(s.app->mail.composers.size(), 1u);
    // The composer exists but its view was never loaded, so it was not put on screen.
    EXPECT_FALSE(s.app->mail.composers.front()->isViewLoaded());
}

TEST(Suggestion, TheSheetSlidesUpAsAPageSheet) {
    SettingsApp s;
    openSuggestion(s);
    auto* sheet = s.app->front();
    EXPECT_EQ(sheet->modalPresentationStyle(), platform::ModalPresentationStyle::PageSheet);
    EXPECT_EQ(sheet->modalTransitionStyle(), platform::ModalTransitionStyle::CoverVertical);
}

TEST(Suggestion, WriteComposesTheSuggestionMail) {
    // The key is the whole English text with both line breaks, and the translation brings its own.
    // The body must match it to the last break.
    SettingsApp s(SettingsApp::withTexts({{"Your suggestion:\n\n", "Ditt förslag:\n\n"}}));
    openSuggestion(s);
    ASSERT_TRUE(s.tap("onWrite:"));
    s.settle();
    auto* composer = shownComposer(s);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->toRecipients, std::vector<std::string>{std::string(core::kSupportAddress)});
    // The words of the subject are followed by the product name and the version, joined by a
    // space.
    EXPECT_EQ(composer->subject, "Suggestion - Quillow 3.20.0");
    EXPECT_EQ(composer->body, "Ditt förslag:\n\n");
    EXPECT_FALSE(composer->isHTML);
}

TEST(Suggestion, AFinishedComposerClosesTheSheetToo) {
    // Cancelled, sent and failed must all end the same way: the result does not decide whether the
    // sheet closes.
    for (auto result : {platform::MailComposeResult::Cancelled, platform::MailComposeResult::Sent,
                        platform::MailComposeResult::Failed}) {
        SettingsApp s;
        openSuggestion(s);
        ASSERT_TRUE(s.tap("onWrite:"));
        s.settle();
        auto* composer = shownComposer(s);
        ASSERT_NE(composer, nullptr);
        composer->finish(result);
        s.settle();
        EXPECT_EQ(s.frontName(), "SettingsViewController");
        // The front screen alone would not prove that the sheet is gone, so it is also looked up
        // by name.
        EXPECT_EQ(s.app->screenNamed("SuggestionController"), nullptr);
        EXPECT_TRUE(s.logged("Mail didFinish Ok"));
    }
}

TEST(Suggestion, WithoutAMailAccountTheSheetStaysOpenAndShowsNothing) {
    app::HarnessOptions options;
    options.canSendMail = false;
    SettingsApp s(options);
    openSuggestion(s);
    ASSERT_TRUE(s.tap("onWrite:"));
    s.settle();
    // Here the sheet itself stays in front. In the problem report the prompt has closed by then,
    // which leaves the settings showing.
    EXPECT_EQ(s.frontName(), "SuggestionController");
    EXPECT_TRUE(s.logged("Mail Error Ok"));
}

TEST(Suggestion, CancelClosesTheSheet) {
    SettingsApp s;
    openSuggestion(s);
    ASSERT_TRUE(s.tap("onCancel:"));
    s.settle();
    EXPECT_TRUE(s.logged("SuggestionController: Cancel"));
    EXPECT_EQ(s.frontName(), "SettingsViewController");
}

TEST(Suggestion, AWithoutNameBundleSignsTheSubjectNoName) {
    app::HarnessOptions options;
    // The options come with a bundle name, so it has to be cleared to reach the fallback, which is
    // the same "No Name" as in the problem report.
    options.bundleName.reset();
    SettingsApp s(options);
    openSuggestion(s);
    ASSERT_TRUE(s.tap("onWrite:"));
    s.settle();
    auto* composer = shownComposer(s);
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->subject, "Suggestion - No Name 3.20.0");
}

}  // namespace
}  // namespace quillow::shell
