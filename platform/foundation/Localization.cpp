#include "platform/foundation/Localization.h"

#include <algorithm>

namespace quillow::platform {

std::string fillPlaceholders(std::string_view text, const PlaceholderValues& values) {
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        if (open == std::string_view::npos) break;
        const auto close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        filled.append(text.substr(at, open - at));
        const auto name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        if (value != values.end()) {
            filled.append(value->second);
            at = close + 1;
        } else {
            // Not ours: keep the brace and look for a placeholder after it.
            filled.push_back('{');
            at = open + 1;
        }
    }
    filled.append(text.substr(at));
    return filled;
}

InMemoryCatalogue::InMemoryCatalogue(std::initializer_list<std::pair<const std::string, std::string>> entries)
    : entries_(entries) {}

void InMemoryCatalogue::add(std::string key, std::string value) {
    entries_.insert_or_assign(std::move(key), std::move(value));
}

void InMemoryCatalogue::addPlural(std::string singular, std::vector<std::string> forms) {
    plurals_.insert_or_assign(std::move(singular), std::move(forms));
}

std::string InMemoryCatalogue::localized(std::string_view key, std::string_view /*comment*/) const {
    const auto found = entries_.find(key);
    return found != entries_.end() ? found->second : std::string(key);
}

std::string InMemoryCatalogue::localizedPlural(std::string_view singular, std::string_view plural, std::int64_t n,
                                               std::string_view /*comment*/) const {
    const std::size_t form = n == 1 ? 0 : 1;
    const auto found = plurals_.find(singular);
    if (found == plurals_.end() || form >= found->second.size()) return std::string(form == 0 ? singular : plural);
    return found->second[form];
}

}  // namespace quillow::platform
