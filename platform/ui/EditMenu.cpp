#include "platform/ui/EditMenu.h"

#include <algorithm>

namespace quillow::platform {

namespace {
EditMenuTarget* targetIn(ViewControllerBase& screen, std::string_view outletName) {
    return dynamic_cast<EditMenuTarget*>(screen.outletNamed(outletName));
}
}  // namespace

void EditMenu::showMenuFrom(ViewControllerBase& screen, std::string_view outletName) {
    auto* target = targetIn(screen, outletName);
    if (!target) return;
    commands_.clear();
    for (std::string_view command : kStandardCommands) {
        if (target->canPerformAction(command)) commands_.emplace_back(command);
    }
    screen_ = screen.weak_from_this();
    outlet_.assign(outletName);
    visible_ = true;
    ++shown_;
    noteChange();
}

void EditMenu::hideMenu() {
    if (!visible_) return;
    visible_ = false;
    commands_.clear();
    screen_.reset();
    outlet_.clear();
    noteChange();
}

std::string EditMenu::targetScreen() const {
    auto screen = screen_.lock();
    return visible_ && screen ? screen->className() : std::string();
}

bool EditMenu::perform(std::string_view command) {
    if (!visible_ || std::find(commands_.begin(), commands_.end(), command) == commands_.end()) return false;
    auto screen = screen_.lock();
    auto* target = screen ? targetIn(*screen, outlet_) : nullptr;
    if (!target) {
        hideMenu();
        return false;
    }
    target->performMenuCommand(command, *this);
    return true;
}

}  // namespace quillow::platform
