#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillow::shell {

// One question of the FAQ and its answer, in paragraphs (one row each).
struct FaqTopic {
    std::string title;
    std::vector<std::string> answers;
};

// The FAQ as read from its content file, with what was wrong in it.
struct FaqContent {
    std::vector<FaqTopic> topics;
    std::vector<std::string> problems;
};

// Reads the FAQ's content format: "@topic TITLE", then the answer's
// paragraphs separated by blank lines, then "@end"; lines starting with "#"
// outside a topic are comments. A broken topic is left out and reported;
// the others stay.
FaqContent parseFaqContent(std::string_view text);

// The English FAQ the app carries, read once.
const FaqContent& builtInFaq();

}  // namespace quillow::shell
