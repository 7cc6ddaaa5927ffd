#pragma once

#include "app/qt/Appearance.h"
#include "app/qt/DesktopServices.h"
#include "app/qt/QtRunLoop.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/Capture.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Animation.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillow::desktop {

struct DesktopOptions {
    platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene;
    std::optional<std::filesystem::path> photoPath;  // the Photo camera's picture
    std::optional<std::filesystem::path> prefsFile;  // none: in memory
    std::string language = "en";
    std::string region = "US";
    // Fixes the quiz's draws (the same questions on every run); none: the
    // system's random device.
    std::optional<std::uint64_t> seed;
    // The spots journal's file; empty keeps it in memory (tests, the
    // screenshot tour). The program names the user's own file.
    std::filesystem::path spotsFile;
    // Where spot exports go; empty: the user's documents folder.
    std::filesystem::path exportFolder;
    // The calendar starts at this UTC moment and can be put forward
    // (`DesktopPlatform::steppedClock`); none: the system's clock.
    std::optional<std::int64_t> calendarStart;
    double width = 390;
    double height = 844;
    // Open the window where and as large as it was last closed (kept in the
    // preferences), instead of at width × height; the program does, a fixed
    // size (the screenshot tour, tests) does not.
    bool rememberGeometry = false;
    // Light or dark whatever the desktop's palette says; none: the desktop's.
    std::optional<ColourScheme> appearance;
    // Post the app's active/resign notices as the window gains or loses focus.
    bool followActivation = true;
    // Launchers for the desktop's opener (tests record instead).
    Launcher launcher = detachedLauncher();
};

// The platform as the desktop app has it: Qt's event loop, a threaded capture
// queue, the shipped translations, the camera of the options, and the
// desktop's own mail, links, sharing and review dialog.
class DesktopPlatform {
public:
    explicit DesktopPlatform(const DesktopOptions& options);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    platform::AppServices services();

    platform::Log log;
    QtRunLoop loop;
    platform::MainQueue mainQueue{loop};
    std::unique_ptr<platform::PreferencesStore> defaultsStore;
    std::unique_ptr<platform::Localization> localization;
    platform::Locale locale;
    std::string numberLocale;
    platform::BundleInfo bundleInfo;
    platform::InlineSerialQueue permissionQueue{"PermissionQueue"};
    platform::SimulatedCameraAccess cameraAccess;
    platform::CaptureSystem camera;
    platform::NotificationCenter notifications;
    platform::Animator animator{loop};
    DesktopNotices notices{*localization};
    platform::Log servicesLog;  // what the desktop services did
    DesktopUrlOpener urlOpener;
    DesktopMailService mail;
    DesktopShareService share{notices};
    DesktopReviewPrompt review{notices};
    // Seeded when the options fix the draws.
    std::unique_ptr<platform::RandomSource> random;
    std::unique_ptr<platform::WallClock> clock = std::make_unique<platform::SystemWallClock>();
    // The clock when the options fixed the calendar's start, else null.
    platform::RunLoopWallClock* steppedClock = nullptr;
    // The spots journal's file and where exports go.
    std::filesystem::path spotsFile;
    std::filesystem::path exportFolder;
    platform::ScreenMetrics screen;
};

}  // namespace quillow::desktop
