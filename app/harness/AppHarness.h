#pragma once

#include "app/wiring/App.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/Capture.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/VirtualRunLoop.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Animation.h"
#include "screens/measure/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillow::app {

// How to start the app under test: everything a test or the driver may choose.
struct HarnessOptions {
    std::string language = "en";  // gettext language of the shipped catalogues
    std::string region = "US";    // with the language: the locale ("en_US")
    // Another localization (an in-memory one in unit tests) instead of gettext.
    std::shared_ptr<platform::Localization> localization;
    std::optional<std::filesystem::path> prefsFile;  // none: preferences in memory
    platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene;
    // The JPEG the Photo camera films (only with camera = Photo).
    std::optional<std::filesystem::path> photoPath;
    platform::AuthorizationStatus permission = platform::AuthorizationStatus::Authorized;
    platform::SimulatedCameraAccess::UserAnswer permissionAnswer = platform::SimulatedCameraAccess::UserAnswer::Grant;
    std::optional<std::string> bundleName = std::string("Quillow");
    // The bundle's version keys; empty stands for a key the bundle lacks.
    std::string shortVersion = platform::BundleInfo::kDefaultShortVersion;
    std::string buildNumber = platform::BundleInfo::defaultBuildNumber();
    double screenWidth = 390;
    double screenHeight = 844;  // points
    bool isPad = false;
    bool canSendMail = true;
    // The quiz's chance: a scripted source, else a seeded one, else the
    // system's random device (as in the app).
    std::shared_ptr<platform::RandomSource> random;
    std::optional<std::uint64_t> seed;
    bool darkInterface = false;
    // The spots journal's file; none keeps it in memory. Exports go to
    // `exportFolder` (none: the system's temporary folder).
    std::optional<std::filesystem::path> spotsFile;
    std::optional<std::filesystem::path> exportFolder;
    // The calendar time at launch (UTC seconds: 2026-12-18 08:00), then the
    // virtual clock's; local time is UTC.
    std::int64_t clockStart = 1797580800;
};

// The services of the app under test: the virtual clock, the simulated
// camera inline on it, preferences in memory or in a file, and recording
// stand-ins for mail, sharing, reviews and links.
struct TestServices {
    explicit TestServices(const HarnessOptions& options);
    platform::AppServices bundle();

    platform::Log log;
    platform::VirtualRunLoop loop;
    platform::MainQueue mainQueue{loop};
    std::unique_ptr<platform::PreferencesStore> defaultsStore;
    std::shared_ptr<platform::Localization> localization;
    platform::Locale locale;
    std::string numberLocale;
    platform::BundleInfo bundleInfo;
    platform::InlineSerialQueue permissionQueue{"PermissionQueue"};
    platform::SimulatedCameraAccess cameraAccess;
    platform::CaptureSystem camera;
    platform::NotificationCenter notifications;
    platform::Animator animator{loop};
    platform::RecordingUrlOpener urlOpener;
    platform::RecordingReviewPrompt review;
    platform::RecordingMailService mail;
    platform::RecordingShareService share;
    std::shared_ptr<platform::RandomSource> random;
    std::unique_ptr<platform::WallClock> clock;
    std::filesystem::path spotsFile;
    std::filesystem::path exportFolder;
    platform::ScreenMetrics screen;
};

// The app the hosts run, on the test services: what the headless driver runs
// and what scenario tests drive. One instance is one running app.
class AppHarness {
public:
    explicit AppHarness(HarnessOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Starts the app (the boot screen loads, appears and routes) and runs
    // what that queued.
    void launch();
    void idle() { loop.runUntilIdle(); }
    void advance(double seconds) { loop.advance(seconds); }

    measure::ViewController* measureScreen() const { return app_->measureScreen(); }
    platform::ViewControllerBase* front() const { return app_->front(); }
    platform::ViewControllerBase* screenNamed(std::string_view className) const { return app_->screenNamed(className); }
    Gestures& gestures() { return app_->gestures; }
    App& app() { return *app_; }

    void postActive() { app_->postActive(); }
    void postResign() { app_->postResign(); }
    void postInterrupted(std::optional<std::int64_t> reason) { app_->postInterrupted(reason); }
    void postInterruptionEnded() { app_->postInterruptionEnded(); }

    const HarnessOptions options;

private:
    std::unique_ptr<TestServices> services_;
    std::unique_ptr<App> app_;

public:
    // The services and the app's parts, by the names tests use.
    platform::Log& log;
    platform::VirtualRunLoop& loop;
    platform::RunLoop& mainLoop;
    platform::MainQueue& mainQueue;
    std::unique_ptr<platform::PreferencesStore>& defaultsStore;
    std::shared_ptr<platform::Localization>& localization;
    platform::Locale& locale;
    platform::SimulatedCameraAccess& cameraAccess;
    platform::CaptureSystem& camera;
    platform::NotificationCenter& notifications;
    platform::Animator& animator;
    platform::RecordingUrlOpener& urlOpener;
    platform::RecordingReviewPrompt& review;
    platform::RecordingMailService& mail;
    platform::RecordingShareService& share;
    core::AppState& state;
    catalogue::PlantCatalogue& catalogue;
    catalogue::Favourites& favourites;
    shell::ShellContext& shellContext;
    measure::MeasureContext& measureContext;
    platform::Storyboard& storyboard;
    platform::Window& window;
};

}  // namespace quillow::app
