#pragma once

#include "platform/ui/EditMenu.h"
#include "platform/ui/Outlets.h"

namespace quillow::shell {

// A label whose text the user can copy: a long press shows the edit menu
// with Copy alone, and Copy puts the text on the pasteboard.
class CPMyLabel : public platform::Label, public platform::EditMenuTarget, public platform::LongPressTarget {
public:
    CPMyLabel(platform::OutletOwner& owner, std::string name);

    bool canBecomeFirstResponder() const { return true; }
    bool isFirstResponder() const { return firstResponder_; }

    // Becomes the first responder and shows the menu from this label, unless
    // the menu is already on display.
    void showCopyMenuWithSender(platform::ViewControllerBase& screen, platform::EditMenu& menu);
    void copy(platform::EditMenu& menu);

    bool canPerformAction(std::string_view command) const override;
    void performMenuCommand(std::string_view command, platform::EditMenu& menu) override;
    void userLongPresses(platform::ViewControllerBase& screen, platform::EditMenu& menu) override {
        showCopyMenuWithSender(screen, menu);
    }

private:
    bool firstResponder_ = false;
};

}  // namespace quillow::shell
