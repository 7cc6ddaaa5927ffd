#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/Capture.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/l10n/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/services/Services.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "screens/measure/MeasureContext.h"
#include "screens/measure/ViewController.h"
#include "shell/AppDelegate.h"
#include "shell/ShellContext.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillow::app {

// How to start the app: everything a host or a test may choose.
struct HarnessOptions {
    std::string language = "en";      // gettext language of the shipped catalogues
    std::string region = "US";        // with the language: the locale ("en_US")
    // Another localization (an in-memory one in unit tests) instead of gettext.
    std::shared_ptr<platform::Localization> localization;
    std::optional<std::filesystem::path> prefsFile;  // none: preferences in memory
    platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene;
    // The JPEG the Photo camera films (only with camera = Photo).
    std::optional<std::filesystem::path> photoPath;
    platform::AuthorizationStatus permission = platform::AuthorizationStatus::Authorized;
    platform::SimulatedCameraAccess::UserAnswer permissionAnswer = platform::SimulatedCameraAccess::UserAnswer::Grant;
    std::optional<std::string> bundleName = std::string("Quillow");
    double screenWidth = 390;
    double screenHeight = 844;  // points
    bool canSendMail = true;

    // A host with its own clock and services (the desktop app) passes them
    // here; by default the app runs on the harness's virtual clock and
    // records what it asks of the services.
    platform::RunLoop* runLoop = nullptr;
    platform::UrlOpener* urlOpener = nullptr;
    platform::ReviewPrompt* review = nullptr;
    platform::MailService* mail = nullptr;
};

// A screen whose tab has not been built yet: it only says so.
class PlaceholderScreen : public platform::ViewControllerBase {
public:
    using ViewControllerBase::ViewControllerBase;
};

// The whole app wired on the virtual clock with the simulated camera and
// recording services: what the headless driver runs and what scenario tests
// drive. One instance is one running app.
class AppHarness {
public:
    explicit AppHarness(HarnessOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Starts the app: the boot screen loads, appears and routes.
    void launch();
    void idle() { loop.runUntilIdle(); }
    void advance(double seconds) { loop.advance(seconds); }

    // The measurement screen (null until the main tab bar was made).
    measure::ViewController* measureScreen() const { return measure_.lock().get(); }
    // The screen in front: the topmost presented, the selected tab, the top of a stack.
    platform::ViewControllerBase* front() const { return window.topViewController(); }
    // The first screen of that class name on display or in the tab bar, or null.
    platform::ViewControllerBase* screenNamed(std::string_view className) const;

    // Posts an application or camera notice ("active", "resign", "interrupted", "interruption-ended").
    void postActive() { notifications.post(platform::NotificationName::applicationDidBecomeActive); }
    void postResign() { notifications.post(platform::NotificationName::applicationWillResignActive); }
    void postInterrupted(std::optional<std::int64_t> reason);
    void postInterruptionEnded() { notifications.post(platform::NotificationName::captureSessionInterruptionEnded); }

    const HarnessOptions options;
    core::AppState state;
    platform::Log log;
    platform::VirtualRunLoop loop;   // the virtual clock (unused when a host brings its own)
    platform::RunLoop& mainLoop;     // the loop the app runs on
    platform::MainQueue mainQueue{mainLoop};
    std::unique_ptr<platform::PreferencesStore> defaultsStore;
    std::shared_ptr<platform::Localization> localization;
    platform::Locale locale;
    platform::BundleInfo bundle;
    platform::InlineSerialQueue permissionQueue{"PermissionQueue"};
    platform::SimulatedCameraAccess cameraAccess;
    platform::CaptureSystem camera;
    platform::NotificationCenter notifications;
    platform::Animator animator{mainLoop};
    platform::RecordingUrlOpener urlOpener;
    platform::RecordingReviewPrompt review;
    platform::RecordingMailService mail;
    catalogue::PlantCatalogue catalogue;
    catalogue::Favourites favourites;
    shell::ShellContext shellContext;
    measure::MeasureContext measureContext;
    platform::Storyboard storyboard;
    platform::Window window;
    shell::AppDelegate appDelegate;

private:
    std::weak_ptr<measure::ViewController> measure_;
};

}  // namespace quillow::app
