#include "shell/FaqAnswerText.h"

#include "core/IntensityClass.h"
#include "platform/foundation/Localization.h"

namespace quillow::shell {

namespace {

constexpr std::string_view kRangePrefix = "{range ";

// The class a "{range N}" placeholder names, if it is one.
std::optional<core::IntensityClass> rangeClass(std::string_view placeholder) {
    if (!placeholder.starts_with(kRangePrefix) || placeholder.size() != kRangePrefix.size() + 2 ||
        placeholder.back() != '}') {
        return std::nullopt;
    }
    const char digit = placeholder[kRangePrefix.size()];
    if (digit < '1' || digit > '4') return std::nullopt;
    return static_cast<core::IntensityClass>(digit - '0');
}

// Calls `each(position, placeholder)` for every "{…}" of the text.
template <typename Each>
void forEachPlaceholder(std::string_view text, Each each) {
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) return;
        each(open, text.substr(open, close - open + 1));
        open = close;
    }
}

}  // namespace

std::vector<std::string> faqPlaceholders(std::string_view text) {
    std::vector<std::string> found;
    forEachPlaceholder(text, [&](std::size_t, std::string_view placeholder) { found.emplace_back(placeholder); });
    return found;
}

std::optional<std::string> unknownPlaceholder(std::string_view text) {
    for (const auto& placeholder : faqPlaceholders(text)) {
        if (!rangeClass(placeholder)) return placeholder;
    }
    return std::nullopt;
}

std::string faqAnswerText(std::string_view localizedText, bool isUnitLux, const platform::Localization& l10n) {
    std::string out;
    std::size_t copied = 0;
    forEachPlaceholder(localizedText, [&](std::size_t at, std::string_view placeholder) {
        const auto cls = rangeClass(placeholder);
        if (!cls) return;  // not ours: shown as it stands
        const auto& texts = core::intensityTexts(*cls);
        out.append(localizedText.substr(copied, at - copied));
        out += l10n.localized(isUnitLux ? texts.luxRange : texts.footCandleRange, core::kLabelComment);
        copied = at + placeholder.size();
    });
    out.append(localizedText.substr(copied));
    return out;
}

}  // namespace quillow::shell
