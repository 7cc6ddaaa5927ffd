#include "engine/ReadingText.h"

#include "core/Units.h"
#include "engine/ReadingScale.h"

#include <string_view>

namespace quillow::engine {

namespace {
constexpr std::string_view kToComment = "Main Screen - Label text, 75 to 100 Lux.";
}

std::string readingDisplayText(float a, float b, bool unitLux, bool window, const platform::Localization& l10n,
                               platform::NumberFormatter& formatter) {
    formatter.setMinimumFractionDigits(0);
    formatter.setMaximumFractionDigits(0);
    std::string text;
    if (unitLux) {
        text = formatter.stringFromNumber(displayLux(a, window));
        text += ' ';
        text += l10n.localized(core::kLuxUnitKey, core::kLuxUnitComment);
    } else {
        const auto range = displayFootCandles(b, window);
        text = formatter.stringFromNumber(range.first);
        text += ' ';
        text += l10n.localized("to", kToComment);
        text += ' ';
        text += formatter.stringFromNumber(range.second);
        text += ' ';
        text += l10n.localized(core::kFootCandleUnitKey, core::kFootCandleUnitComment);
    }
    return text;
}

}  // namespace quillow::engine
