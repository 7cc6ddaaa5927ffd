#pragma once

#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/camera/Capture.h"
#include "platform/foundation/Localization.h"
#include "platform/l10n/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/services/Services.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <memory>
#include <string>

namespace quillow::measure {

// Everything the measurement screen works with, owned by the app.
struct MeasureContext {
    core::AppState& state;
    platform::PreferencesStore& defaults;
    platform::MainQueue& mainQueue;
    platform::RunLoop& runLoop;
    platform::Log& log;
    const platform::Localization& l10n;
    const platform::Locale& locale;
    catalogue::PlantCatalogue& catalogue;
    catalogue::Favourites& favourites;
    platform::CaptureSystem& camera;
    platform::NotificationCenter& notifications;
    platform::Animator& animator;
    platform::UrlOpener& urlOpener;
    platform::ReviewPrompt& review;
    platform::MailService& mail;
    // Makes the capture queue: threaded in the desktop app, inline in tests and the driver.
    std::function<std::shared_ptr<platform::SerialQueue>(const std::string& label)> makeSerialQueue;
    // Presents the what's-new screen over the given screen (the app shell's).
    std::function<void(platform::ViewControllerBase&)> presentWhatsNew;
    // Build settings.
    std::string supportAddress = "support@quillow.app";
    std::string storeLink = "https://quillow.app/store";
    // The locale id numbers are formatted for ("en_US"); empty = the process's.
    std::string numberLocale;
};

}  // namespace quillow::measure
