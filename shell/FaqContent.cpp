#include "shell/FaqContent.h"

#include "shell/FaqAnswerText.h"

#include <cstddef>
#include <optional>

namespace quillow::catalogue {
// The FAQ file, embedded by the build (EmbedFile.cmake).
extern const unsigned char kFaqText[];
extern const std::size_t kFaqTextSize;
}  // namespace quillow::catalogue

namespace quillow::shell {

namespace {

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

FaqContent parseFaqContent(std::string_view text) {
    FaqContent content;
    std::optional<FaqTopic> open;
    int openedAt = 0;
    std::string paragraph;
    FaqCondition condition = FaqCondition::Always;
    // An "@if" waiting for its paragraph, and where it stood.
    std::optional<FaqCondition> pending;
    int pendingAt = 0;
    auto where = [](int line) { return "line " + std::to_string(line) + ": "; };
    auto endParagraph = [&] {
        if (open && !paragraph.empty()) open->answers.push_back({std::move(paragraph), condition});
        paragraph.clear();
        condition = FaqCondition::Always;
    };
    auto dropPending = [&] {
        if (pending) content.problems.push_back(where(pendingAt) + "@if without a paragraph after it");
        pending.reset();
    };

    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;

        if (line.starts_with("@topic")) {
            if (open) {
                content.problems.push_back(where(openedAt) + "\"" + open->title + "\" has no @end");
                open.reset();
            }
            pending.reset();
            const auto title = trimmed(line.substr(6));
            if (title.empty()) {
                content.problems.push_back(where(number) + "@topic without a title");
                continue;
            }
            open = FaqTopic{std::string(title), {}};
            openedAt = number;
            paragraph.clear();
            condition = FaqCondition::Always;
        } else if (line == "@end") {
            endParagraph();
            dropPending();
            if (!open) {
                content.problems.push_back(where(number) + "@end outside a topic");
            } else if (open->answers.empty()) {
                content.problems.push_back(where(openedAt) + "\"" + open->title + "\" has no answer");
            } else {
                content.topics.push_back(std::move(*open));
            }
            open.reset();
        } else if (line.starts_with("@if ")) {
            if (!open) {
                content.problems.push_back(where(number) + "@if outside a topic");
                continue;
            }
            endParagraph();
            dropPending();
            const auto name = trimmed(line.substr(4));
            if (name == "hemisphere-setting") {
                pending = FaqCondition::HemisphereSetting;
            } else if (name == "no-hemisphere-setting") {
                pending = FaqCondition::NoHemisphereSetting;
            } else {
                content.problems.push_back(where(number) + "unknown condition " + std::string(name));
                continue;
            }
            pendingAt = number;
        } else if (line.starts_with('@')) {
            content.problems.push_back(where(number) + "unknown directive " + std::string(line));
        } else if (!open) {
            if (!line.empty() && !line.starts_with('#')) {
                content.problems.push_back(where(number) + "text outside a topic");
            }
        } else if (line.empty()) {
            endParagraph();
        } else {
            if (paragraph.empty()) {
                condition = pending.value_or(FaqCondition::Always);
                pending.reset();
            } else {
                paragraph += '\n';
            }
            paragraph += line;
            if (auto unknown = unknownPlaceholder(line)) {
                content.problems.push_back(where(number) + "unknown placeholder " + *unknown);
            }
        }
        if (end == text.size()) break;
    }
    if (open) content.problems.push_back(where(openedAt) + "\"" + open->title + "\" has no @end");
    return content;
}

const FaqContent& builtInFaq() {
    static const FaqContent content =
        parseFaqContent(std::string_view(reinterpret_cast<const char*>(catalogue::kFaqText), catalogue::kFaqTextSize));
    return content;
}

}  // namespace quillow::shell
