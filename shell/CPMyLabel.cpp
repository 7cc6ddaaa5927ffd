#include "shell/CPMyLabel.h"

namespace quillow::shell {

CPMyLabel::CPMyLabel(platform::OutletOwner& owner, std::string name) : Label(owner, std::move(name)) {}

void CPMyLabel::showCopyMenuWithSender(platform::ViewControllerBase& screen, platform::EditMenu& menu) {
    firstResponder_ = true;
    if (!menu.isMenuVisible()) menu.showMenuFrom(screen, this->name());
}

bool CPMyLabel::canPerformAction(std::string_view command) const { return command == "copy:"; }

void CPMyLabel::performMenuCommand(std::string_view command, platform::EditMenu& menu) {
    if (command == "copy:") copy(menu);
}

void CPMyLabel::copy(platform::EditMenu& menu) {
    // A label without text leaves no string on the pasteboard.
    menu.pasteboard().setString(text().empty() ? std::nullopt : std::optional<std::string>(text()));
    menu.hideMenu();
}

}  // namespace quillow::shell
