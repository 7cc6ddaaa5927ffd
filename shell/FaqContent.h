#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillow::shell {

// When a paragraph of an answer shows: always, or only where the settings
// offer the southern-hemisphere switch, or only where they do not.
enum class FaqCondition { Always, HemisphereSetting, NoHemisphereSetting };

// One paragraph of an answer (one row). Its text may hold placeholders the
// answer screen fills in (FaqAnswerText.h).
struct FaqParagraph {
    std::string text;
    FaqCondition shownWhen = FaqCondition::Always;
};

// One question of the FAQ and its answer, in paragraphs.
struct FaqTopic {
    std::string title;
    std::vector<FaqParagraph> answers;
};

// The FAQ as read from its content file, with what was wrong in it.
struct FaqContent {
    std::vector<FaqTopic> topics;
    std::vector<std::string> problems;
};

// Reads the FAQ's content format: "@topic TITLE", then the answer's
// paragraphs separated by blank lines, then "@end"; lines starting with "#"
// outside a topic are comments. "@if hemisphere-setting" or
// "@if no-hemisphere-setting" on the line before a paragraph shows it only
// where the settings offer that switch, or only where they do not. A broken
// topic is left out and reported; the others stay.
FaqContent parseFaqContent(std::string_view text);

// The English FAQ the app carries, read once.
const FaqContent& builtInFaq();

}  // namespace quillow::shell
