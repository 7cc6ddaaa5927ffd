#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

#include <memory>
#include <vector>

namespace quillow::shell {

// The welcome screen: its button asks for the camera and leads on to the main
// tab bar, once, whichever comes first of the permission answer and a tick.
class WelcomeController : public platform::ViewControllerBase {
public:
    const platform::ActionTable& actionTable() const override;
    static constexpr double kTickInterval = 0.2;

    explicit WelcomeController(ShellContext& context);

    platform::Label welcomeLabel{*this, "welcomeLabel"};
    platform::PreferencesStore& defaults;
    bool isTransitionMain = false;

    void viewDidAppear(bool animated) override;

    void onButton();
    void tickWelcome();
    void transitionToMain();
    void gotoMain();
    void prepareForUnwind() {}

private:
    ShellContext& context_;
    std::vector<std::shared_ptr<platform::Timer>> tickTimers_;
};

}  // namespace quillow::shell
