#include "platform/ui/SearchController.h"

#include <cstdint>

namespace quillow::platform {

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t lead = byte(i);
        std::size_t length = 0;
        std::uint32_t lowest = 0;
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000;
        bool valid = length > 0 && i + length <= text.size();
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        valid = valid && code >= lowest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

void SearchBar::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("text", text_);
    visitor.field("placeholder", placeholder_);
    visitor.field("scopes", scopes_);
    visitor.field("selectedScope", static_cast<double>(selectedScope_));
    visitor.field("showsScopeBar", showsScopeBar_);
    visitor.field("active", active_);
}

void SearchBar::setText(std::string_view text) {
    if (text_ != text) {
        text_.assign(text);
        changed();
    }
}

void SearchController::userTypes(std::string_view text) {
    searchBar_.setText(validUtf8(text));
    searchBar_.assign(searchBar_.active_, true);
    update();
}

bool SearchController::userSelectsScope(int index) {
    if (index < 0 || index >= static_cast<int>(searchBar_.scopes_.size())) return false;
    searchBar_.setSelectedScopeButtonIndex(index);
    if (auto* delegate = searchBar_.delegate()) delegate->searchBarSelectedScopeButtonIndexDidChange(searchBar_, index);
    update();
    return true;
}

void SearchController::userCancels() {
    searchBar_.setText("");
    searchBar_.assign(searchBar_.active_, false);
    if (auto* delegate = searchBar_.delegate()) delegate->searchBarCancelButtonClicked(searchBar_);
    update();
}

void SearchController::update() {
    if (updater_) updater_->updateSearchResultsForSearchController(*this);
}

}  // namespace quillow::platform
