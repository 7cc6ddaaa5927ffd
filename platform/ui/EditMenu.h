#pragma once

#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewControllerBase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

class EditMenu;

// An outlet that can show the edit menu and answer its commands ("copy:").
class EditMenuTarget {
public:
    virtual ~EditMenuTarget() = default;
    virtual bool canPerformAction(std::string_view command) const = 0;
    virtual void performMenuCommand(std::string_view command, EditMenu& menu) = 0;
};

// An outlet that answers a long press (or a right click) by showing the edit menu.
class LongPressTarget {
public:
    virtual ~LongPressTarget() = default;
    virtual void userLongPresses(ViewControllerBase& screen, EditMenu& menu) = 0;
};

// The shared edit menu: shown from one outlet of one screen, offering the
// standard commands that outlet accepts. It holds its target by screen and
// outlet name, so a screen that leaves takes nothing with it.
class EditMenu {
public:
    // The commands a menu may offer, in the order it shows them.
    static constexpr std::array<std::string_view, 6> kStandardCommands{
        "cut:", "copy:", "paste:", "select:", "selectAll:", "delete:"};

    explicit EditMenu(Pasteboard& pasteboard) : pasteboard_(pasteboard) {}

    bool isMenuVisible() const { return visible_; }
    // Shows the menu from `outletName` of `screen`; the target's answers decide the commands.
    void showMenuFrom(ViewControllerBase& screen, std::string_view outletName);
    void hideMenu();
    const std::vector<std::string>& commands() const { return commands_; }
    const std::string& targetOutlet() const { return outlet_; }
    // The class of the screen the menu shows on ("" while hidden).
    std::string targetScreen() const;
    // Times the menu was shown (a second long press must not show it again).
    int timesShown() const { return shown_; }

    // The user picks a command: false when the menu is hidden, does not offer
    // it, or its target has gone.
    bool perform(std::string_view command);

    Pasteboard& pasteboard() { return pasteboard_; }
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    void noteChange() {
        if (changed_) changed_();
    }

    Pasteboard& pasteboard_;
    bool visible_ = false;
    std::weak_ptr<ViewControllerBase> screen_;
    std::string outlet_;
    std::vector<std::string> commands_;
    int shown_ = 0;
    std::function<void()> changed_;
};

}  // namespace quillow::platform
