// The FAQ's content file: its format, what a broken file reports, and the
// shipped file with its Swedish and German translations.

#include "platform/foundation/Localization.h"
#include "platform/l10n/GettextLocalization.h"
#include "shell/FaqAnswerText.h"
#include "shell/FaqContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::shell {
namespace {

// One input text and what the parser must make of it. The titles and answerCounts run in parallel,
// one entry for each topic that is kept; a topic that is dropped shows up in problems alone.
struct ParseCase {
    const char* what;
    const char* text;
    std::vector<std::string> titles;
    std::vector<std::size_t> answerCounts;
    std::vector<std::string> problems;
};

TEST(FaqContent, ReadsTopicsAndReportsWhatIsBroken) {
    const ParseCase cases[] = {
        {"two topics",
         "# comment\n@topic A?\nOne.\n\nTwo\nlines.\n@end\n\n@topic B?\nThree.\n@end\n",
         {"A?", "B?"},
         {2, 1},
         {}},
        {"Windows line ends", "@topic A?\r\nOne.\r\n\r\nTwo.\r\n@end\r\n", {"A?"}, {2}, {}},
        {"no @end", "@topic A?\nOne.\n@topic B?\nTwo.\n@end\n", {"B?"}, {1}, {"line 1: \"A?\" has no @end"}},
        {"no @end at the close", "@topic A?\nOne.\n", {}, {}, {"line 1: \"A?\" has no @end"}},
        {"no title",
         "@topic\nOne.\n@end\n",
         {},
         {},
         {"line 1: @topic without a title", "line 2: text outside a topic", "line 3: @end outside a topic"}},
        {"no answer", "@topic A?\n\n@end\n", {}, {}, {"line 1: \"A?\" has no answer"}},
        {"text outside", "Stray text\n@topic A?\nOne.\n@end\n", {"A?"}, {1}, {"line 1: text outside a topic"}},
        {"unknown directive",
         "@topic A?\n@image x.png\nOne.\n@end\n",
         {"A?"},
         {1},
         {"line 2: unknown directive @image x.png"}},
        {"empty file", "", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = parseFaqContent(c.text);
        // Flattening the topics first lets a mismatch print both whole lists, and a missing topic
        // fails the comparison without being indexed.
        std::vector<std::string> titles;
        std::vector<std::size_t> counts;
        for (const auto& topic : content.topics) {
            titles.push_back(topic.title);
            counts.push_back(topic.answers.size());
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(counts, c.answerCounts);
        // Comparing the whole list fixes the wording, the line numbers and the order, and fails on
        // an extra problem too.
        EXPECT_EQ(content.problems, c.problems);
    }
}

TEST(FaqContent, AParagraphKeepsItsLines) {
    const auto content = parseFaqContent("@topic A?\nFirst line\nsecond line\n@end\n");
    // These two stop the test on a wrong count, because the lines after them index element 0.
    ASSERT_EQ(content.topics.size(), 1u);
    ASSERT_EQ(content.topics[0].answers.size(), 1u);
    EXPECT_EQ(content.topics[0].answers[0].text, "First line\nsecond line");
}

TEST(FaqContent, AnIfShowsTheNextParagraphUnderItsConditionAlone) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<FaqCondition> conditions;
        std::vector<std::string> problems;
    };
    using enum FaqCondition;
    // An @if needs no blank line before it: in "ends the paragraph above" it closes "All.", covers
    // both lines up to the next blank one, and then the condition falls back to Always, which
    // makes three paragraphs. A paragraph under an unknown condition is kept and always shown,
    // with the problem reported beside it.
    const Case cases[] = {
        {"both ways",
         "@topic A?\nAll.\n\n@if hemisphere-setting\nSwitch.\n\n@if no-hemisphere-setting\nNone.\n@end\n",
         {Always, HemisphereSetting, NoHemisphereSetting},
         {}},
        {"ends the paragraph above",
         "@topic A?\nAll.\n@if hemisphere-setting\nSwitch.\nStill.\n\nAll again.\n@end\n",
         {Always, HemisphereSetting, Always},
         {}},
        {"nothing after it",
         "@topic A?\nAll.\n@if hemisphere-setting\n@end\n",
         {Always},
         {"line 3: @if without a paragraph after it"}},
        {"unknown condition", "@topic A?\n@if sunny\nAll.\n@end\n", {Always}, {"line 2: unknown condition sunny"}},
        {"outside a topic",
         "@if hemisphere-setting\n@topic A?\nAll.\n@end\n",
         {Always},
         {"line 1: @if outside a topic"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = parseFaqContent(c.text);
        ASSERT_EQ(content.topics.size(), 1u);
        std::vector<FaqCondition> conditions;
        for (const auto& paragraph : content.topics[0].answers) conditions.push_back(paragraph.shownWhen);
        EXPECT_EQ(conditions, c.conditions);
        EXPECT_EQ(content.problems, c.problems);
    }
}

TEST(FaqContent, PlaceholdersAreClassRangesFilledInForTheUnit) {
    // The catalogue holds just one lux text, so the foot-candle case below expects its ranges in
    // English.
    const platform::InMemoryCatalogue l10n({{"Below 500 lux", "Unter 500 Lux"}});
    struct Case {
        const char* text;
        bool lux;
        const char* shown;
    };
    // An unknown number, an unknown name and an unclosed brace all stay in the text as typed.
    for (const Case& c : {Case{"Very Low – {range 1}: dark.", true, "Very Low – Unter 500 Lux: dark."},
                          Case{"{range 1} and {range 4}", false, "Below 50 fc and More than 1,000 fc"},
                          Case{"{range 9} {sun} {range 2", true, "{range 9} {sun} {range 2"}}) {
        EXPECT_EQ(faqAnswerText(c.text, c.lux, l10n), c.shown) << c.text;
    }
    const auto content = parseFaqContent("@topic A?\n{range 4} is bright, {range 5} is not.\n@end\n");
    // The equality also proves that {range 4}, the highest range accepted here, is not reported.
    EXPECT_EQ(content.problems, std::vector<std::string>{"line 2: unknown placeholder {range 5}"});
}

TEST(FaqContent, TheShippedFaqReadsCleanly) {
    const auto& faq = builtInFaq();
    EXPECT_TRUE(faq.problems.empty());
    // The shipped file must hold 6 to 10 topics, both ends included, so an eleventh fails here.
    EXPECT_GE(faq.topics.size(), 6u);
    EXPECT_LE(faq.topics.size(), 10u);
    for (const auto& topic : faq.topics) EXPECT_FALSE(topic.answers.empty()) << topic.title;
}

// Gettext's language is process-wide: each language's texts are read in turn.
TEST(FaqContent, EveryQuestionAndAnswerIsTranslatedIntoSwedishAndGerman) {
    for (const char* language : {"sv", "de"}) {
        SCOPED_TRACE(language);
        // Built inside the loop, so the Swedish object is gone before the German one sets its
        // language.
        platform::GettextLocalization l10n(language, QUILLOW_LOCALE_DIR);
        for (const auto& topic : builtInFaq().topics) {
            // Gettext hands back the source text when it finds no translation, so an equal text
            // means a missing entry. A translation spelled exactly like the English would fail as
            // well.
            EXPECT_NE(l10n.localized(topic.title, "FAQ question"), topic.title);
            for (const auto& answer : topic.answers) {
                // The whole paragraph is the lookup key, line breaks included, so rewrapping an
                // answer in the content file calls for new catalogue entries.
                const auto translated = l10n.localized(answer.text, "FAQ answer");
                EXPECT_NE(translated, answer.text) << answer.text;
                // A translation that loses or alters a placeholder would show readers a wrong
                // range or raw braces.
                EXPECT_EQ(faqPlaceholders(translated), faqPlaceholders(answer.text)) << translated;
            }
        }
    }
}

}  // namespace
}  // namespace quillow::shell
