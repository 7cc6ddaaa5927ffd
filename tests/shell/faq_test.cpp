// The FAQ tab through the app: topics, answers pushed and popped, the rows'
// heights and scroll indicators, and the copy-only menu of the answers.

#include "support/SettingsApp.h"

#include "shell/FaqContent.h"

#include <gtest/gtest.h>

namespace quillow::shell {
namespace {

using testing::SettingsApp;

// Shows the FAQ tab, taps the row named after the topic's index and lets the push run out before
// it looks at the front screen. The cast gives null when another screen is in front, so callers
// check the result first. The tap uses EXPECT because GoogleTest's ASSERT macros only work in
// functions that return void.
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
    EXPECT_EQ(answer->answerLabels()[0]->text(), topics[2].answers[0].text);

    // Going back must pop the answer and uncover the topic list, and the settle lets that
    // transition end before the front screen is named.
    ASSERT_TRUE(s.app->gestures().back());
    s.settle();
    EXPECT_EQ(s.frontName(), "FaqRootTableViewController");
}

// Finds a topic by its exact title, so the tests that use it don't depend on the order of the
// list. ADD_FAILURE marks the test as failed without stopping it, and the 0 returned then merely
// gives the caller an index to go on with.
std::size_t topicAsking(std::string_view question) {
    const auto& topics = builtInFaq().topics;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        if (topics[i].title == question) return i;
    }
    ADD_FAILURE() << "no topic asks " << question;
    return 0;
}

// Copies the label texts in row order. The result is a snapshot: after a change of unit the labels
// have to be read again, as the unit test below does.
std::vector<std::string> shownAnswers(const FaqTableViewController& answer) {
    std::vector<std::string> texts;
    for (const auto& label : answer.answerLabels()) texts.push_back(label->text());
    return texts;
}

// A language whose settings hide the hemisphere switch gets the paragraph
// that needs no switch, and only that one; the others get the switch's.
TEST(Faq, TheHemisphereAnswerSpeaksOfTheSwitchOnlyWhereTheSettingsShowIt) {
    struct Case {
        const char* language;
        const char* region;
        int settingsTab;  // Swedish and German have no quiz tab
        int faqTab;
        // Expected state of the hemisphere section. It is checked against the settings screen
        // first and then decides which paragraphs are expected.
        bool switchShown;
    };
    const auto topic = topicAsking("What changes in the southern hemisphere?");
    // The tab numbers are spelled out per language because German and Swedish have one tab fewer:
    // the FAQ is tab 3 there and tab 4 in English.
    for (const Case& c : {Case{"en", "US", 3, 4, true}, Case{"de", "DE", 2, 3, true}, Case{"sv", "SE", 2, 3, false}}) {
        SCOPED_TRACE(c.language);
        app::HarnessOptions options;
        options.language = c.language;
        options.region = c.region;
        SettingsApp s(options);
        s.showTab(c.settingsTab);
        // Confirms on the settings screen itself that the switch is shown or hidden as the case
        // says, so a wrong case fails here and not only in the answer.
        EXPECT_EQ(s.settings().hideSouthSection, !c.switchShown);

        s.showTab(c.faqTab);
        ASSERT_TRUE(s.tap("topic" + std::to_string(topic)));
        s.settle();
        auto* answer = dynamic_cast<FaqTableViewController*>(s.app->front());
        ASSERT_NE(answer, nullptr);
        std::vector<std::string> expected;
        for (const auto& paragraph : builtInFaq().topics[topic].answers) {
            // An unconditional paragraph is expected in all cases. For the others the two booleans
            // must agree: in Swedish switchShown is false, so a HemisphereSetting paragraph gives
            // true == false and is left out, while a paragraph with another condition gives false
            // == false and is kept. In English and German it is the other way round.
            const bool shown = paragraph.shownWhen == FaqCondition::Always ||
                               (paragraph.shownWhen == FaqCondition::HemisphereSetting) == c.switchShown;
            if (shown) expected.push_back(s.app->localization->localized(paragraph.text, "FAQ answer"));
        }
        // Comparing whole lists checks the order and the number of the paragraphs as well as their
        // texts.
        EXPECT_EQ(shownAnswers(*answer), expected);
        const std::string settingsWord = s.app->localization->localized("Settings");
        for (const auto& text : shownAnswers(*answer)) {
            // Can only fail where the switch is hidden: with switchShown true the left side is
            // false whatever the text holds. In Swedish it fails for a paragraph that contains the
            // translated word for Settings.
            EXPECT_EQ(text.find(settingsWord) != std::string::npos && !c.switchShown, false) << text;
        }
    }
}

// The class limits read as the measurement and plant screens write them, in
// the unit the user chose; an answer left open follows a change of unit.
TEST(Faq, ClassLimitsReadInTheUsersUnit) {
    struct Case {
        const char* language;
        const char* region;
        int settingsTab;
        int faqTab;
        const char* first;  // the unit the region gives
        const char* unitRow;
        // Start of the first answer once unitRow has been tapped.
        const char* then;
    };
    const auto topic = topicAsking("What do Very Low, Low, Medium and High mean?");
    // Each case taps the unit it did not start with, so the text has to change. The US starts in
    // foot-candles and goes from 50 fc to 500 lux with unit1; Germany and Sweden start in lux and
    // go from 500 to 50 with unit2.
    for (const Case& c :
         {Case{"en", "US", 3, 4, "Very Low – Below 50 fc: ", "unit1", "Very Low – Below 500 lux: "},
          Case{"de", "DE", 2, 3, "Sehr niedrig – Unter 500 Lux: ", "unit2", "Sehr niedrig – Unter 50 fc: "},
          Case{"sv", "SE", 2, 3, "Mycket låg – Under 500 lux: ", "unit2", "Mycket låg – Under 50 fc: "}}) {
        SCOPED_TRACE(c.language);
        app::HarnessOptions options;
        options.language = c.language;
        options.region = c.region;
        SettingsApp s(options);
        s.showTab(c.faqTab);
        ASSERT_TRUE(s.tap("topic" + std::to_string(topic)));
        s.settle();
        auto* answer = dynamic_cast<FaqTableViewController*>(s.app->front());
        ASSERT_NE(answer, nullptr);
        const auto texts = shownAnswers(*answer);
        // Stops here on a wrong count, since the next check indexes the list. The four answers go
        // with the four classes in the question.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_TRUE(texts[0].starts_with(c.first)) << texts[0];
        // A brace left in the text would mean that a placeholder reached the reader without its
        // value.
        for (const auto& text : texts) EXPECT_EQ(text.find('{'), std::string::npos) << text;

        s.showTab(c.settingsTab);
        ASSERT_TRUE(s.tap(c.unitRow));
        s.showTab(c.faqTab);
        // The same pointer shows that the tab kept its pushed screen while the settings were in
        // front. The new text below therefore comes from the open answer being updated, not from a
        // fresh one.
        ASSERT_EQ(s.app->front(), answer);
        EXPECT_TRUE(answer->answerLabels()[0]->text().starts_with(c.then)) << answer->answerLabels()[0]->text();
    }
}

TEST(Faq, AnswerRowsTakeTheHeightOfTheirTextAndLogTheirSelection) {
    SettingsApp s;
    auto* answer = openAnswer(s, 0);
    ASSERT_NE(answer, nullptr);
    auto& table = answer->tableView;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
        // The row height is left to the table, which measures the text. The 100 below is only the
        // estimate and is the same for each row.
        EXPECT_EQ(answer->heightForRowAtIndexPath(table, {0, row}), platform::StaticTableView::kAutomaticDimension);
        EXPECT_EQ(answer->estimatedHeightForRowAtIndexPath(table, {0, row}), 100);
    }
    ASSERT_TRUE(s.tap("answerCell1"));
    EXPECT_TRUE(s.logged(" FaqTableViewController ----- didSelectRowAt CB -----"));
    // The tap logs the selection and must not leave the row highlighted.
    EXPECT_FALSE(answer->tableView.cellForRowAtIndexPath({0, 1})->isSelected());
    // A row the table does not have: the log line, and nothing else.
    answer->didSelectRowAtIndexPath(table, {0, 99});
}

struct IndicatorCase {
    const char* what;
    bool pad;
    // Size class set on the open answer, or nullopt to keep the one the device starts with.
    std::optional<platform::UserInterfaceSizeClass> turnedTo;
    bool vertical;
};

TEST(Faq, TheVerticalScrollIndicatorShowsOnlyInCompactWidths) {
    using platform::UserInterfaceSizeClass;
    // The width decides, not the device. A phone starts compact and shows the indicator, a pad
    // starts regular and hides it, and the last two cases turn each of them into the opposite.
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
        // Set after the answer is on screen, so the indicator has to follow a later change and not
        // just the state at load.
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
    // Comparing the whole list proves that copy is the only command, not merely one of several.
    EXPECT_EQ(menu.commands(), std::vector<std::string>{"copy:"});
    EXPECT_EQ(menu.targetOutlet(), "answer0");
    EXPECT_TRUE(answer->answerLabels()[0]->isFirstResponder());

    // Select and paste are not on offer.
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("paste:"));
    // A refused command must leave the menu open, or the copy that follows would have nothing to
    // act on.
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
    // The repeated presses are accepted as gestures, on the same label and on another one, yet the
    // menu is shown once and keeps its first target, answer0.
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().longPress("answer1"));
    EXPECT_EQ(menu.timesShown(), 1);
    EXPECT_EQ(menu.targetOutlet(), "answer0");
}

TEST(CopyableLabel, ALabelWithoutTextLeavesNoString) {
    SettingsApp s;
    auto* answer = openAnswer(s, 0);
    ASSERT_NE(answer, nullptr);
    // Puts a known text on the pasteboard first. Without it the final check would pass even if
    // copy did nothing, because there would be no string to remove.
    s.app->window.pasteboard().setString(std::string("before"));
    answer->answerLabels()[0]->setText("");
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().chooseMenuCommand("copy:"));
    // The pasteboard holds an optional string, and copying an empty label must leave it without a
    // value rather than with an empty text.
    EXPECT_FALSE(s.app->window.pasteboard().string().has_value());
}

TEST(CopyableLabel, ATouchElsewhereOrLeavingTheScreenClosesTheMenu) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    auto& menu = s.app->window.editMenu();
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    // Only the effect on the menu matters here, so the result of the tap is not looked at.
    s.tap("answerCell1");
    EXPECT_FALSE(menu.isMenuVisible());

    // A menu that was closed can be opened again by a new press. This one stays open while the
    // screen is popped, to show that leaving closes it too.
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().back());
    s.settle();
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("copy:"));
}

TEST(CopyableLabel, DismissingTheMenuClosesItAndCopiesNothing) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    auto& menu = s.app->window.editMenu();
    s.app->window.pasteboard().setString(std::string("before"));
    // With no menu open there is nothing to dismiss, and the gesture says so by returning false.
    EXPECT_FALSE(s.app->gestures().dismissEditMenu());
    ASSERT_TRUE(s.app->gestures().longPress("answer0"));
    ASSERT_TRUE(s.app->gestures().dismissEditMenu());
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_FALSE(s.app->gestures().chooseMenuCommand("copy:"));
    // The text put there before the menu opened must survive, and the dismissal must not pop the
    // answer either.
    EXPECT_EQ(s.app->window.pasteboard().string(), std::optional<std::string>("before"));
    EXPECT_EQ(s.frontName(), "FaqTableViewController");
}

TEST(CopyableLabel, OnlyCopyableLabelsTakeALongPress) {
    SettingsApp s;
    ASSERT_NE(openAnswer(s, 0), nullptr);
    EXPECT_FALSE(s.app->gestures().longPress("questionLabel"));
    // The unknown flag tells a name that is nowhere on the screen from a label that exists but
    // takes no long press, such as the question above it.
    EXPECT_TRUE(s.app->gestures().longPress("nosuchlabel").unknown);
    EXPECT_FALSE(s.app->window.editMenu().isMenuVisible());
}

}  // namespace
}  // namespace quillow::shell
