#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {
class Localization;
}

namespace quillow::shell {

// The placeholders an FAQ paragraph may hold, filled in when the answer
// shows: "{range N}" (N from 1, Very Low, to 4, High) is that intensity
// class's range in the unit the user reads, worded as the measurement and
// plant screens word it ("Below 500 lux", "Below 50 fc").

// Every "{…}" of the text, in order.
std::vector<std::string> faqPlaceholders(std::string_view text);

// The first "{…}" of the text that is no placeholder, if any.
std::optional<std::string> unknownPlaceholder(std::string_view text);

// The localized paragraph with its placeholders filled in for the unit.
std::string faqAnswerText(std::string_view localizedText, bool isUnitLux, const platform::Localization& l10n);

}  // namespace quillow::shell
