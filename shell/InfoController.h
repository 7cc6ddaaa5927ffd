#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/ui/ViewControllerBase.h"

namespace quillow::shell {

// An information screen that closes itself.
class InfoController : public platform::ViewControllerBase {
public:
    const platform::ActionTable& actionTable() const override;
    explicit InfoController(platform::MainQueue& mainQueue);

    void onButton();
    // The image credits of the plant photos, over this screen.
    void onImageCredits();

private:
    platform::MainQueue& mainQueue_;
};

// Presents the information screen over `from` (the "About Quillow" entry).
void presentInfo(platform::ViewControllerBase& from);

}  // namespace quillow::shell
