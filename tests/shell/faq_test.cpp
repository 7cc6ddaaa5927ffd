// The FAQ tab through the app: topics, answers pushed and popped, the rows'
// heights and scroll indicators, and the copy-only menu of the answers.

#include "support/SettingsApp.h"

#include "shell/FaqContent.h"

#include <gtest/gtest.h>

namespace quillow::shell {
namespace {

using testing::SettingsApp;

FaqTableViewController* openAnswer(SettingsApp& s, int topic) {
    s.showTab(testing::kFaqTab);
    EXPECT_TRUE(s.tap("topic" + std::to_string(topic)));
    s.settle();
    return dynamic_cast<FaqTableViewController*>(s.app->front());
}

TEST(Faq, TheTabListsEveryTopicAndOpensItsAnswerOnTheStack) {
    SettingsApp s;
    s.showTab(testing::kFaqTab);
    auto* root = dynamic_cast<FaqRootTableViewController*>(s.app->front());
    ASSERT_NE(root, nullptr);
    const auto& topics = builtInFaq().topics;
    ASSERT_EQ(root->topicCells().size(), topics.size());
    EXPECT_EQ(root->topicCells()[2]->text(), topics[2].title);

    auto* answer = openAnswer(s, 2);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->questionLabel.text(), topics[2].title);
    ASSERT_EQ(answer->answerLabels().size(), topics[2].answers.size());
    EXPECT_EQ(answer->answerLabels()[0]->text(), topics[2].answers[0]);

    ASSERT_TRUE(s.app->gestures().back());
    s.settle();
    EXPECT_EQ(s.frontName(), "FaqRootTableViewController");
}

TEST(Faq, AnswerRowsTakeTheHeightOfTheirTextAndLogTheirSelection) {
    SettingsApp s;
    auto* answer = openAnswer(s, 0);
    ASSERT_NE(answer, nullptr);
    auto& table = answer->tableView;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
        EXPECT_EQ(answer->heightForRowAtIndexPath(table, {0, row}), platform::StaticTableView::kAutomaticDimension);
        EXPECT_EQ(answer->estimatedHeightForRowAtIndexPath(table, {0, row}), 100);
    }
    ASSERT_TRUE(s.tap("answerCell1"));
    EXPECT_TRUE(s.logged(" FaqTableViewController ----- didSelectRowAt CB -----"));
    EXPECT_FALSE(answer->tableView.cellForRowAtIndexPath({0, 1})->isSelected());
    // A row the table does not have: the log line, and nothing else.
    answer->didSelectRowAtIndexPath(table, {0, 99});
}

struct IndicatorCase {
    const char* what;
    bool pad;
    std::optional<platform::UserInterfaceSizeClass> turnedTo;
    bool vertical;
};

TEST(Faq, TheVerticalScrollIndicatorShowsOnlyInCompactWidths) {
    using platform::UserInterfaceSizeClass;
    const IndicatorCase cases[] = {
        {"phone", false, std::nullopt, true},
        {"pad", true, std::nullopt, false},
        {"phone turned to a regular width", false, UserInterfaceSizeClass::Regular, false},
        {"pad split to a compact width", true, UserInterfaceSizeClass::Compact, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::HarnessOptions options;
        options.isPad = c.pad;
        SettingsApp s(options);
        auto* answer = openAnswer(s, 1);
        ASSERT_NE(answer, nullptr);
        if (c.turnedTo) answer->setTraitCollection({*c.turnedTo});
        EXPECT_EQ(answer->tableView.showsVerticalScrollIndicator(), c.vertical);
        EXPECT_FALSE(answer->tableView.showsHorizontalScrollIndicator());
    }
}

TEST(CopyableLabel, ALongPressOffersCopyAloneAndCopyFillsThePasteboard) {
    SettingsApp s;
    auto* answer = openAnswer(s, 3);
    ASSERT_NE(answer, nullptr);
    auto& menu = s.app->window.editMenu();
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    EXPECT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(menu.commands(), std::vector<std::string>{"copy:"});
    EXPECT_EQ(menu.targetOutlet(), "answer0");
    EXPECT_TRUE(answer->answerLabels()[0]->isFirstResponder());

    // Select and paste are not on offer.
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("paste:"));
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("select:"));

    ASSERT_TRUE(s.app->gestures().chooseMenuCommand("copy:"));
    EXPECT_EQ(s.app->window.pasteboard().string(), answer->answerLabels()[0]->text());
    EXPECT_FALSE(menu.isMenuVisible());
}

TEST(CopyableLabel, ASecondLongPressWhileTheMenuShowsDoesNotShowItAgain) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    auto& menu = s.app->window.editMenu();
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().longPress("answer1"));
    EXPECT_EQ(menu.timesShown(), 1);
    EXPECT_EQ(menu.targetOutlet(), "answer0");
}

TEST(CopyableLabel, ALabelWithoutTextLeavesNoString) {
    SettingsApp s;
    auto* answer = openAnswer(s, 0);
    ASSERT_NE(answer, nullptr);
    s.app->window.pasteboard().setString(std::string("before"));
    answer->answerLabels()[0]->setText("");
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().chooseMenuCommand("copy:"));
    EXPECT_FALSE(s.app->window.pasteboard().string().has_value());
}

TEST(CopyableLabel, ATouchElsewhereOrLeavingTheScreenClosesTheMenu) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    auto& menu = s.app->window.editMenu();
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    s.tap("answerCell1");
    EXPECT_FALSE(menu.isMenuVisible());

    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().back());
    s.settle();
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("copy:"));
}

TEST(CopyableLabel, OnlyCopyableLabelsTakeALongPress) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    EXPECT_FALSE(s.app->gestures().longPress("questionLabel"));
    EXPECT_TRUE(s.app->gestures().longPress("nosuchlabel").unknown);
    EXPECT_FALSE(s.app->window.editMenu().isMenuVisible());
}

}  // namespace
}  // namespace quillow::shell
