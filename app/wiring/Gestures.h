#pragma once

#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::app {

// What a gesture did: done, or refused with the reason a user would see
// (nothing there, hidden, disabled…).
struct GestureResult {
    bool done = false;
    std::string reason;
    // Refused because the name means nothing on that screen (a typing error
    // in a script or a scene), rather than because a user could not do it now.
    bool unknown = false;

    static GestureResult ok() { return {true, {}, false}; }
    static GestureResult refused(std::string why) { return {false, std::move(why), false}; }
    static GestureResult unknownName(std::string why) { return {false, std::move(why), true}; }
    explicit operator bool() const { return done; }
};

// What a user can do to the app, for every host: tap, pick a row, choose a
// tab, go back; and where the screens are. The headless driver and the
// desktop bridge both go through here, so both refuse what a user could not
// do: a hidden, disabled or transparent control, or one under a modal screen
// (only the screen in front takes gestures).
class Gestures {
public:
    explicit Gestures(platform::Window& window) : window_(window) {}

    // The screen in front: the topmost presented, the selected tab, the top of a stack.
    platform::ViewControllerBase* front() const { return window_.topViewController(); }
    // Every screen on display or held by one: presented screens, every tab,
    // every screen of a navigation stack, from the root up.
    void visitScreens(const std::function<void(platform::ViewControllerBase&)>& visit) const;
    // The screens the window shows one over another: the root, then each
    // modal screen presented by the root or by a screen it shows (a tab, the
    // top of a stack), alerts included.
    std::vector<platform::ViewControllerBase*> presentationChain() const;
    // The first screen of that class name among them, or null.
    platform::ViewControllerBase* screenNamed(std::string_view className) const;

    // A control outlet of the screen in front (its action), an action
    // selector of that screen ("onEvalTouched:"), or an alert's action title.
    GestureResult tap(std::string_view name);
    // The user turns a picker of the screen in front to `row`.
    GestureResult select(std::string_view outletName, int row);
    // The user taps tab `index` of the tab bar on display; tapping the tab on
    // display again takes its navigation stack back to its first screen.
    GestureResult selectTab(int index);
    // The back button of the navigation stack in front.
    GestureResult back();
    // The user pinches a zoomable scroll view of the screen in front to `scale`
    // (kept within the view's limits).
    GestureResult zoom(std::string_view outletName, double scale);
    // The user scrolls a scroll view of the screen in front to `offsetY`
    // (points from the top of its content).
    GestureResult scroll(std::string_view outletName, double offsetY);
    // A menu item or a drop opens a screen of the storyboard (by its
    // identifier) over the screen in front, covering it.
    GestureResult presentScreen(std::string_view identifier);
    // The user taps a row of a table of the screen in front.
    GestureResult selectRow(std::string_view outletName, int section, int row);
    // The user types into the search field of the screen in front (the
    // text replaces the field's), picks one of its scope buttons, or cancels.
    GestureResult search(std::string_view text);
    // Types `text` into a text field of the screen in front (the whole new text).
    GestureResult type(std::string_view outletName, std::string_view text);
    GestureResult scope(int index);
    GestureResult cancelSearch();
    // A long press (or a right click) on an outlet of the screen in front that
    // shows the edit menu (a copyable label).
    GestureResult longPress(std::string_view outletName);
    // The user picks a command of the edit menu on display ("copy:").
    GestureResult chooseMenuCommand(std::string_view command);
    // A touch on nothing in particular (or Escape on a desktop) while the
    // edit menu shows: the menu closes and nothing else happens.
    GestureResult dismissEditMenu();

private:
    platform::Window& window_;
};

}  // namespace quillow::app
