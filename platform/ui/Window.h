#pragma once

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <memory>

namespace quillow::platform {

// The app's window: holds the root screen and runs the screens' transitions
// on the main run loop.
class Window {
public:
    Window(RunLoop& runLoop, Log& log) : runLoop_(runLoop), log_(log) {}

    // Makes `root` the window's screen: it loads and appears.
    void setRootViewController(std::shared_ptr<ViewControllerBase> root);
    ViewControllerBase* rootViewController() const { return root_.get(); }

    // The screen in front: the last one presented over the root, looking
    // into the selected tab of a tab bar (and what that tab presents).
    ViewControllerBase* topViewController() const;

    // The shared edit menu and the general pasteboard of the screens in this window.
    EditMenu& editMenu() { return editMenu_; }
    Pasteboard& pasteboard() { return pasteboard_; }

    RunLoop& runLoop() { return runLoop_; }
    Log& log() { return log_; }

    // Told whenever what the window shows changes: a screen presented or
    // dismissed, another tab selected, a screen pushed or popped. Hosts
    // redraw their screen stack from it instead of polling.
    void setDisplayChangeListener(std::function<void()> listener) { displayChanged_ = std::move(listener); }
    void noteDisplayChanged() {
        if (displayChanged_) displayChanged_();
    }

private:
    std::function<void()> displayChanged_;
    RunLoop& runLoop_;
    Log& log_;
    std::shared_ptr<ViewControllerBase> root_;
    Pasteboard pasteboard_;
    EditMenu editMenu_{pasteboard_};
};

}  // namespace quillow::platform
