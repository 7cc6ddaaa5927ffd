#pragma once

#include "app/harness/AppHarness.h"
#include "core/AppState.h"
#include "platform/camera/CameraAccess.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/preferences/PreferencesStore.h"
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

// The app the hosts run, on the test services, seen from its shell: boot,
// welcome, the main tab bar and what's new, preferences in memory, a
// simulated camera permission.
struct ShellApp {
    std::unique_ptr<app::AppHarness> harness;
    platform::VirtualRunLoop& loop;
    platform::MainQueue& mainQueue;
    platform::Log& log;
    platform::PreferencesStore& defaults;
    platform::SimulatedCameraAccess& camera;
    core::AppState& state;
    shell::ShellContext& context;
    platform::Storyboard& storyboard;
    platform::Window& window;

    explicit ShellApp(
        platform::AuthorizationStatus permission = platform::AuthorizationStatus::NotDetermined,
        platform::SimulatedCameraAccess::UserAnswer answer = platform::SimulatedCameraAccess::UserAnswer::Grant,
        platform::SimulatedCameraAccess::DeviceSet devices = platform::SimulatedCameraAccess::DeviceSet::BackCamera,
        std::optional<std::string> bundleName = std::string("Quillow"))
        : harness(std::make_unique<app::AppHarness>(options(permission, answer, devices, std::move(bundleName)))),
          loop(harness->loop),
          mainQueue(harness->mainQueue),
          log(harness->log),
          defaults(*harness->defaultsStore),
          camera(harness->cameraAccess),
          state(harness->state),
          context(harness->shellContext),
          storyboard(harness->storyboard),
          window(harness->window) {}

    // Starts the app: the boot screen loads, appears and routes.
    void launch() { harness->launch(); }

    platform::ViewControllerBase* front() const { return window.topViewController(); }
    std::string frontName() const { return front() ? front()->className() : "none"; }
    shell::BootController& boot() const { return static_cast<shell::BootController&>(*window.rootViewController()); }
    // The screen the boot screen routed to (the welcome screen or the main tab bar).
    platform::ViewControllerBase* routed() const { return boot().presentedViewController(); }
    std::string routedName() const { return routed() ? routed()->className() : "none"; }
    // Whether the main tab bar is what the window shows (modals over it included).
    bool mainShown() const {
        auto* tabs = harness->screenNamed("UITabBarController");
        return tabs && tabs->isViewInWindow() && front() && front()->className() != "WelcomeController";
    }

private:
    static app::HarnessOptions options(platform::AuthorizationStatus permission,
                                       platform::SimulatedCameraAccess::UserAnswer answer,
                                       platform::SimulatedCameraAccess::DeviceSet devices,
                                       std::optional<std::string> bundleName) {
        app::HarnessOptions chosen;
        chosen.permission = permission;
        chosen.permissionAnswer = answer;
        chosen.camera = devices == platform::SimulatedCameraAccess::DeviceSet::None
                            ? platform::CaptureSystem::Kind::None
                        : devices == platform::SimulatedCameraAccess::DeviceSet::FrontOnly
                            ? platform::CaptureSystem::Kind::FrontOnly
                            : platform::CaptureSystem::Kind::Scene;
        chosen.bundleName = std::move(bundleName);
        return chosen;
    }
};

}  // namespace quillow::testing
