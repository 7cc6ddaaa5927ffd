#pragma once

#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

namespace quillow::shell {

// Shown once over the main screen after an upgrade.
class WhatsNewController : public platform::ViewControllerBase {
public:
    const platform::ActionTable& actionTable() const override;
    explicit WhatsNewController(ShellContext& context);

    platform::PreferencesStore& defaults;

    void onContinue();

private:
    ShellContext& context_;
};

// Presents the what's-new screen over `mainScreen` as a page sheet sliding up.
// Nothing happens when the layout has no such screen.
void presentWhatsNew(platform::ViewControllerBase& mainScreen);

}  // namespace quillow::shell
