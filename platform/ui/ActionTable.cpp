#include "platform/ui/ActionTable.h"

namespace quillow::platform {

const ActionTable::Action* ActionTable::find(std::string_view selector, std::string_view* argument) const {
    for (const auto& action : actions_) {
        if (action.selector != selector) continue;
        if (argument) *argument = {};
        return &action;
    }
    for (const auto& action : actions_) {
        if (!action.takesArgument || !selector.starts_with(action.selector)) continue;
        if (argument) *argument = selector.substr(action.selector.size());
        return &action;
    }
    return nullptr;
}

std::vector<std::string> ActionTable::selectors() const {
    std::vector<std::string> names;
    names.reserve(actions_.size());
    for (const auto& action : actions_) names.push_back(action.selector);
    return names;
}

}  // namespace quillow::platform
