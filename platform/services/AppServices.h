#pragma once

#include "platform/camera/CameraAccess.h"
#include "platform/camera/Capture.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RandomSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Animation.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quillow::platform {

// The device the app runs on, as the screens' layout rules see it.
struct ScreenMetrics {
    double width = 390;   // points
    double height = 844;  // points
    bool isPad = false;
    // The interface is in its dark style.
    bool darkInterface = false;
};

// Everything the app asks of the platform, in one bundle. A host builds its
// own set (the desktop app: Qt's event loop, a threaded capture queue, the
// desktop's mail and opener) and the tests and the headless driver build
// another (a virtual clock and recording services); the app itself is wired
// the same way on both. The bundle only refers: whoever builds it owns.
struct AppServices {
    RunLoop& runLoop;
    MainQueue& mainQueue;
    Log& log;
    PreferencesStore& defaults;
    const Localization& l10n;
    const Locale& locale;
    // The locale id numbers are formatted for ("en_US"); empty = the process's.
    std::string numberLocale;
    const BundleInfo& bundle;
    CameraAccess& cameraAccess;
    CaptureSystem& camera;
    NotificationCenter& notifications;
    Animator& animator;
    UrlOpener& urlOpener;
    MailService& mail;
    ShareService& share;
    ReviewPrompt& review;
    // Where draws and shuffles take their chance from.
    RandomSource& random;
    // The calendar time readings are stamped with.
    WallClock& clock;
    // The spots journal's file (empty: kept in memory) and where exports go.
    std::filesystem::path spotsFile;
    std::filesystem::path exportFolder;
    ScreenMetrics screen;
    // Makes a serial queue (the capture queue): threaded in the desktop app,
    // inline in tests and the driver.
    std::function<std::shared_ptr<SerialQueue>(const std::string& label)> makeSerialQueue;
};

}  // namespace quillow::platform
