#pragma once

#include "core/AppState.h"
#include "core/PreferenceKeys.h"
#include "platform/camera/CameraAccess.h"
#include "platform/l10n/BundleInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/foundation/RunLoop.h"

namespace quillow::shell {

// What the app shell's screens share: the app's state and the platform
// services they call. Owned by the app; screens hold a reference.
struct ShellContext {
    core::AppState& state;
    platform::PreferencesStore& defaults;
    platform::MainQueue& mainQueue;
    platform::RunLoop& runLoop;
    platform::Log& log;
    const platform::BundleInfo& bundle;
    platform::CameraAccess& camera;
};

// Screen identifiers of the screen layout.
inline constexpr std::string_view kWelcomeID = "WelcomeID";
inline constexpr std::string_view kPlantTabController = "PlantTabController";
inline constexpr std::string_view kWhatsNewID = "WhatsNewID";

namespace StartupKey = core::PreferenceKey;

}  // namespace quillow::shell
