#pragma once

#include "core/AppState.h"
#include "platform/camera/CameraAccess.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "shell/BootController.h"
#include "shell/InfoController.h"
#include "shell/ShellContext.h"
#include "shell/WelcomeController.h"
#include "shell/WhatsNewController.h"

#include <memory>
#include <optional>
#include <string>

namespace quillow::testing {

// A stand-in for a screen that has not been built here (the main tab bar).
class StubScreen : public platform::ViewControllerBase {
public:
    using ViewControllerBase::ViewControllerBase;
    int loads = 0;
    void viewDidLoad() override { ++loads; }
};

// The app shell on a virtual clock: boot, welcome, main and what's-new screens
// in a layout, preferences in memory, a simulated camera permission.
struct ShellApp {
    platform::VirtualRunLoop loop;
    platform::MainQueue mainQueue{loop};
    platform::Log log;
    platform::PreferencesStore defaults{log};
    platform::InlineSerialQueue permissionQueue{"PermissionQueue"};
    platform::SimulatedCameraAccess camera;
    platform::BundleInfo bundle;
    core::AppState state;
    shell::ShellContext context{state, defaults, mainQueue, loop, log, bundle, camera};
    platform::Storyboard storyboard;
    platform::Window window{loop, log};

    explicit ShellApp(platform::AuthorizationStatus permission = platform::AuthorizationStatus::NotDetermined,
                      platform::SimulatedCameraAccess::UserAnswer answer =
                          platform::SimulatedCameraAccess::UserAnswer::Grant,
                      platform::SimulatedCameraAccess::DeviceSet devices =
                          platform::SimulatedCameraAccess::DeviceSet::BackCamera,
                      std::optional<std::string> bundleName = std::string("Quillow"))
        : camera(permissionQueue, permission, answer, devices), bundle(std::move(bundleName)) {
        storyboard.registerScene("Boot", [this] { return std::make_shared<shell::BootController>(context); });
        storyboard.registerScene("WelcomeID", [this] { return std::make_shared<shell::WelcomeController>(context); });
        storyboard.registerScene("PlantTabController", [] { return std::make_shared<StubScreen>("PlantTabController"); });
        storyboard.registerScene("WhatsNewID", [this] { return std::make_shared<shell::WhatsNewController>(context); });
        storyboard.setInitialScene("Boot");
    }

    // Starts the app: the boot screen loads, appears and routes.
    void launch() {
        window.setRootViewController(storyboard.instantiateInitialViewController());
        loop.runUntilIdle();
    }

    platform::ViewControllerBase* front() const { return window.topViewController(); }
    std::string frontName() const { return front() ? front()->className() : "none"; }
    shell::BootController& boot() const { return static_cast<shell::BootController&>(*window.rootViewController()); }
};

}  // namespace quillow::testing
