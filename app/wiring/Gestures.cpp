/*
 * Carries out a user's gestures on the running app by name or index, and reports how each went. A
 * gesture starts from the screen in front or from the window's edit menu, looks up its target,
 * checks that the target can take the gesture, and only then passes it on. An unknown name and a
 * target that can't act now get different results, so a caller can tell a misspelling from a
 * refusal. The edit menu is shared state: tap, select, selectTab and back close it before anything
 * else, while chooseMenuCommand and dismissEditMenu need it visible.
 */
#include "app/wiring/Gestures.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace quillow::app {

namespace {

// Depth first: the screen itself, then its children, then what it presents. This order decides
// which screen screenNamed finds first. A null screen ends the recursion, which also covers a
// window without a root.
void visitFrom(platform::ViewControllerBase* screen, const std::function<void(platform::ViewControllerBase&)>& visit) {
    if (!screen) return;
    visit(*screen);
    for (auto* child : screen->childViewControllers()) visitFrom(child, visit);
    visitFrom(screen->presentedViewController(), visit);
}

// The search field of the screen in front, when it has one on display.
platform::SearchController* searchOnDisplay(platform::ViewControllerBase* front) {
    if (!front) return nullptr;
    for (auto* outlet : front->outlets()) {
        // The cast gives null for outlets of other kinds, so they are skipped. The first search
        // bar that is interactive and has a controller wins.
        auto* bar = dynamic_cast<platform::SearchBar*>(outlet);
        if (bar && bar->isInteractive() && bar->searchController()) return bar->searchController();
    }
    return nullptr;
}

}  // namespace

// The visitor should leave the screen tree as it is, since the walk is still going through the
// child lists when it is called.
void Gestures::visitScreens(const std::function<void(platform::ViewControllerBase&)>& visit) const {
    visitFrom(window_.rootViewController(), visit);
}

// Lists the root first, then each screen presented over the one before.
std::vector<platform::ViewControllerBase*> Gestures::presentationChain() const {
    std::vector<platform::ViewControllerBase*> chain;
    for (auto* screen = window_.rootViewController(); screen;) {
        chain.push_back(screen);
        platform::ViewControllerBase* next = nullptr;
        // The presenter may be a child deep inside a container, so the search goes down the
        // displayed children until one presents something. If a tab bar's selected screen presents
        // a sheet, the chain is the tab bar and the sheet; the selected screen itself is not
        // listed.
        for (auto* shown = screen; shown && !next; shown = shown->displayedChild())
            next = shown->presentedViewController();
        screen = next;
    }
    return chain;
}

platform::ViewControllerBase* Gestures::screenNamed(std::string_view className) const {
    platform::ViewControllerBase* found = nullptr;
    visitScreens([&](platform::ViewControllerBase& screen) {
        // The walk can't be stopped early, so the test on found keeps the first match from being
        // replaced by a later one of the same class.
        if (!found && screen.className() == className) found = &screen;
    });
    return found;
}

GestureResult Gestures::tap(std::string_view name) {
    // A touch anywhere else closes the edit menu, as on the device.
    window_.editMenu().hideMenu();
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    // An alert in front takes the tap whatever the name: only its own actions are searched, and
    // nothing beneath it can be reached.
    if (auto* alert = dynamic_cast<platform::AlertController*>(screen)) {
        if (alert->tapAction(std::string(name))) return GestureResult::ok();
        return GestureResult::refused("the alert has no action " + std::string(name));
    }
    // A tappable outlet goes before an action of the same name. An outlet that isn't tappable, or
    // no outlet at all, falls through to the actions.
    if (auto* tappable = dynamic_cast<platform::Tappable*>(screen->outletNamed(name))) {
        // The text is both the test and the reason: empty means the tap may go ahead.
        if (auto why = tappable->refusesTap(); !why.empty()) return GestureResult::refused(why);
        tappable->userTaps();
        return GestureResult::ok();
    }
    if (screen->performAction(name)) return GestureResult::ok();
    // A declared action that does not apply now (a close of a screen that was
    // pushed, a link the credits do not hold) is refused, not unknown.
    if (screen->actionTable().find(name)) {
        return GestureResult::refused(screen->className() + " refused " + std::string(name));
    }
    return GestureResult::unknownName(screen->className() + " has no control or action " + std::string(name));
}

GestureResult Gestures::select(std::string_view outletName, int row) {
    window_.editMenu().hideMenu();
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    auto* picker = dynamic_cast<platform::PickerView*>(outlet);
    // The kind is checked before the display state, so the wrong sort of outlet is reported as
    // such even while it is hidden.
    if (!picker) return GestureResult::refused(std::string(outletName) + " is not a picker or a table");
    if (!picker->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    if (!picker->userSelectsRow(row)) {
        return GestureResult::refused("no row " + std::to_string(row) + " in " + std::string(outletName));
    }
    return GestureResult::ok();
}

GestureResult Gestures::selectTab(int index) {
    window_.editMenu().hideMenu();
    auto* screen = front();
    // The tab bar the front screen sits in.
    auto* tabs = platform::TabBarController::holding(screen);
    if (!tabs) return GestureResult::refused("no tab bar on display");
    // Refused here, before the index reaches the tab bar. With five tabs, 0 to 4 pass.
    if (index < 0 || index >= static_cast<int>(tabs->viewControllers().size())) {
        return GestureResult::refused("no tab " + std::to_string(index));
    }
    // The tab on display tapped again goes back to its first screen, as the
    // platform's tab bars do (a plant's detail back to the list).
    if (index == tabs->selectedIndex()) {
        // A tab that holds no navigation stack has nothing to pop, and the tap still counts as
        // done.
        if (auto* stack = dynamic_cast<platform::NavigationController*>(tabs->selectedViewController())) {
            stack->popToRootViewControllerAnimated(true);
        }
        return GestureResult::ok();
    }
    tabs->setSelectedIndex(index);
    return GestureResult::ok();
}

// Unlike tap, this doesn't close the edit menu first: the menu is handed to the target along with
// the screen.
GestureResult Gestures::longPress(std::string_view outletName) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    // The outlet and the target are two views of one object, so the display check below speaks for
    // both.
    auto* target = dynamic_cast<platform::LongPressTarget*>(outlet);
    if (!target) return GestureResult::refused(std::string(outletName) + " takes no long press");
    if (!outlet->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    target->userLongPresses(*screen, window_.editMenu());
    return GestureResult::ok();
}

// The second half of a two-step gesture: the menu must still be visible, so a tap, select,
// selectTab or back in between makes this refuse.
GestureResult Gestures::chooseMenuCommand(std::string_view command) {
    auto& menu = window_.editMenu();
    if (!menu.isMenuVisible()) return GestureResult::refused("no edit menu on display");
    if (!menu.perform(command)) return GestureResult::refused("the edit menu offers no " + std::string(command));
    return GestureResult::ok();
}

GestureResult Gestures::dismissEditMenu() {
    auto& menu = window_.editMenu();
    // Closing a menu that isn't there is refused, whereas tap and the others hide it without
    // asking.
    if (!menu.isMenuVisible()) return GestureResult::refused("no edit menu on display");
    menu.hideMenu();
    return GestureResult::ok();
}

GestureResult Gestures::back() {
    window_.editMenu().hideMenu();
    auto* screen = front();
    auto* stack = screen ? platform::NavigationController::enclosing(*screen) : nullptr;
    // A stack with one screen is already at its first; with a list and a detail on it, size 2, the
    // detail can be popped. A front screen outside any stack is refused the same way.
    if (!stack || stack->viewControllers().size() < 2) return GestureResult::refused("nothing to go back to");
    stack->popViewControllerAnimated(true);
    return GestureResult::ok();
}

GestureResult Gestures::zoom(std::string_view outletName, double scale) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    auto* scroll = dynamic_cast<platform::ScrollView*>(outlet);
    if (!scroll) return GestureResult::refused(std::string(outletName) + " is not a scroll view");
    if (!scroll->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    // The scroll view itself decides whether it zooms; the scale is passed on unchecked.
    if (!scroll->userZooms(scale)) return GestureResult::refused(std::string(outletName) + " does not zoom");
    return GestureResult::ok();
}

GestureResult Gestures::scroll(std::string_view outletName, double offsetY) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    auto* scrollView = dynamic_cast<platform::ScrollView*>(outlet);
    if (!scrollView) return GestureResult::refused(std::string(outletName) + " is not a scroll view");
    if (!scrollView->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    // Only the vertical position is set; the current horizontal offset is passed back so that the
    // content doesn't jump sideways. offsetY is a position in the content, not a distance to move.
    scrollView->userScrolls({scrollView->contentOffset().x, offsetY});
    return GestureResult::ok();
}

GestureResult Gestures::presentScreen(std::string_view identifier) {
    auto* shown = front();
    // The new screen is made by the front screen's own storyboard, so a screen without one can't
    // open another.
    if (!shown || !shown->storyboard()) return GestureResult::refused("no screen to open it from");
    // Checked before the new screen is made, so a refusal here creates nothing.
    if (shown->presentedViewController()) return GestureResult::refused("another screen is opening");
    auto screen = shown->storyboard()->instantiateViewControllerWithIdentifier(identifier);
    if (!screen) return GestureResult::unknownName("no screen " + std::string(identifier));
    // Over the whole window: the screen beneath appears again when it closes,
    // so a list it shows catches up with what was done meanwhile.
    screen->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    shown->presentViewController(std::move(screen), true);
    return GestureResult::ok();
}

GestureResult Gestures::selectRow(std::string_view outletName, int section, int row) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("the app is not launched");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    auto* table = dynamic_cast<platform::TableView*>(outlet);
    if (!table) return GestureResult::refused(std::string(outletName) + " is not a table");
    if (!table->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not on display");
    // Section and row travel as one index, and a refusal prints them the same way: 1:4 is row 4 of
    // section 1.
    if (!table->userSelectsRow({section, row})) {
        return GestureResult::refused("no row " + std::to_string(section) + ":" + std::to_string(row) + " in " +
                                      std::string(outletName));
    }
    return GestureResult::ok();
}

GestureResult Gestures::type(std::string_view outletName, std::string_view text) {
    auto* screen = front();
    if (!screen) return GestureResult::refused("no screen on display");
    auto* outlet = screen->outletNamed(outletName);
    if (!outlet) {
        return GestureResult::unknownName(screen->className() + " has no outlet " + std::string(outletName));
    }
    auto* field = dynamic_cast<platform::TextField*>(outlet);
    if (!field) return GestureResult::refused(std::string(outletName) + " is not a text field");
    // Asked before isInteractive so that a hidden field gets its own reason; whatever else fails
    // is reported as not enabled.
    if (field->isHidden()) return GestureResult::refused(std::string(outletName) + " is hidden");
    if (!field->isInteractive()) return GestureResult::refused(std::string(outletName) + " is not enabled");
    field->userTypes(text);
    return GestureResult::ok();
}

// Takes no outlet name: the field is whichever one searchOnDisplay finds. With no screen in front
// it finds none, so that case gets the same refusal.
GestureResult Gestures::search(std::string_view text) {
    auto* search = searchOnDisplay(front());
    if (!search) return GestureResult::refused("no search field on this screen");
    search->userTypes(text);
    return GestureResult::ok();
}

GestureResult Gestures::scope(int index) {
    auto* search = searchOnDisplay(front());
    if (!search) return GestureResult::refused("no search field on this screen");
    // The search controller judges the index; its false becomes the refusal.
    if (!search->userSelectsScope(index)) return GestureResult::refused("no scope " + std::to_string(index));
    return GestureResult::ok();
}

GestureResult Gestures::cancelSearch() {
    auto* search = searchOnDisplay(front());
    if (!search) return GestureResult::refused("no search field on this screen");
    search->userCancels();
    return GestureResult::ok();
}

}  // namespace quillow::app
