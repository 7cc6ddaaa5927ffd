// The FAQ's content file: its format, what a broken file reports, and the
// shipped file with its Swedish and German translations.

#include "platform/l10n/GettextLocalization.h"
#include "shell/FaqContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::shell {
namespace {

struct ParseCase {
    const char* what;
    const char* text;
    std::vector<std::string> titles;
    std::vector<std::size_t> answerCounts;
    std::vector<std::string> problems;
};

TEST(FaqContent, ReadsTopicsAndReportsWhatIsBroken) {
    const ParseCase cases[] = {
        {"two topics", "# comment\n@topic A?\nOne.\n\nTwo\nlines.\n@end\n\n@topic B?\nThree.\n@end\n", {"A?", "B?"},
         {2, 1}, {}},
        {"Windows line ends", "@topic A?\r\nOne.\r\n\r\nTwo.\r\n@end\r\n", {"A?"}, {2}, {}},
        {"no @end", "@topic A?\nOne.\n@topic B?\nTwo.\n@end\n", {"B?"}, {1}, {"line 1: \"A?\" has no @end"}},
        {"no @end at the close", "@topic A?\nOne.\n", {}, {}, {"line 1: \"A?\" has no @end"}},
        {"no title", "@topic\nOne.\n@end\n", {}, {}, {"line 1: @topic without a title", "line 2: text outside a topic", "line 3: @end outside a topic"}},
        {"no answer", "@topic A?\n\n@end\n", {}, {}, {"line 1: \"A?\" has no answer"}},
        {"text outside", "Stray text\n@topic A?\nOne.\n@end\n", {"A?"}, {1}, {"line 1: text outside a topic"}},
        {"unknown directive", "@topic A?\n@image x.png\nOne.\n@end\n", {"A?"}, {1},
         {"line 2: unknown directive @image x.png"}},
        {"empty file", "", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = parseFaqContent(c.text);
        std::vector<std::string> titles;
        std::vector<std::size_t> counts;
        for (const auto& topic : content.topics) {
            titles.push_back(topic.title);
            counts.push_back(topic.answers.size());
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(counts, c.answerCounts);
        EXPECT_EQ(content.problems, c.problems);
    }
}

TEST(FaqContent, AParagraphKeepsItsLines) {
    const auto content = parseFaqContent("@topic A?\nFirst line\nsecond line\n@end\n");
    ASSERT_EQ(content.topics.size(), 1u);
    EXPECT_EQ(content.topics[0].answers, std::vector<std::string>{"First line\nsecond line"});
}

TEST(FaqContent, TheShippedFaqReadsCleanly) {
    const auto& faq = builtInFaq();
    EXPECT_TRUE(faq.problems.empty());
    EXPECT_GE(faq.topics.size(), 6u);
    EXPECT_LE(faq.topics.size(), 10u);
    for (const auto& topic : faq.topics) EXPECT_FALSE(topic.answers.empty()) << topic.title;
}

// Gettext's language is process-wide: each language's texts are read in turn.
TEST(FaqContent, EveryQuestionAndAnswerIsTranslatedIntoSwedishAndGerman) {
    for (const char* language : {"sv", "de"}) {
        SCOPED_TRACE(language);
        platform::GettextLocalization l10n(language, QUILLOW_LOCALE_DIR);
        for (const auto& topic : builtInFaq().topics) {
            EXPECT_NE(l10n.localized(topic.title, "FAQ question"), topic.title);
            for (const auto& answer : topic.answers) {
                EXPECT_NE(l10n.localized(answer, "FAQ answer"), answer) << answer;
            }
        }
    }
}

}  // namespace
}  // namespace quillow::shell
