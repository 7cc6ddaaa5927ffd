#include "app/qt/DesktopPlatform.h"

#include "platform/l10n/GettextLocalization.h"

#include <iostream>

namespace quillow::desktop {

namespace {

std::string localeId(const DesktopOptions& options) {
    return options.region.empty() ? options.language : options.language + "_" + options.region;
}

std::unique_ptr<platform::PreferencesStore> makeStore(const DesktopOptions& options, platform::Log& log) {
    if (options.prefsFile) return std::make_unique<platform::PreferencesStore>(*options.prefsFile, log);
    return std::make_unique<platform::PreferencesStore>(log);
}

platform::SimulatedCameraAccess::DeviceSet deviceSet(platform::CaptureSystem::Kind kind) {
    using Kind = platform::CaptureSystem::Kind;
    using Set = platform::SimulatedCameraAccess::DeviceSet;
    if (kind == Kind::None) return Set::None;
    if (kind == Kind::FrontOnly) return Set::FrontOnly;
    return Set::BackCamera;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : defaultsStore(makeStore(options, log)),
      localization(std::make_unique<platform::GettextLocalization>(options.language, platform::installedLocaleDir())),
      locale(localeId(options)),
      numberLocale(localeId(options)),
      bundle(std::string("Quillow")),
      cameraAccess(permissionQueue, platform::AuthorizationStatus::Authorized,
                   platform::SimulatedCameraAccess::UserAnswer::Grant, deviceSet(options.camera)),
      camera(options.camera, loop, cameraAccess, log),
      urlOpener(servicesLog, options.launcher, findOpener({QStringLiteral("xdg-open")})),
      mail(servicesLog, options.launcher, findOpener({QStringLiteral("xdg-email"), QStringLiteral("xdg-open")})),
      screen{options.width, options.height, false} {
    if (options.camera == platform::CaptureSystem::Kind::Photo) {
        // Decoded off the main thread: the window opens at once and shows the
        // photo's reading when it is ready; a bad file is reported here too.
        camera.setPhotoWorker(std::make_shared<platform::ThreadedSerialQueue>("PhotoQueue"));
        camera.setPhotoObserver([](const platform::PhotoLoadStatus& status) {
            if (status.state == platform::PhotoLoadStatus::State::Failed) {
                std::cerr << "quillow: " << status.message() << '\n';
            }
        });
        camera.setPhoto(options.photoPath.value_or(std::filesystem::path{}));
    }
}

DesktopPlatform::~DesktopPlatform() {
    // Nothing runs from here on: queued tasks are dropped, which frees the
    // capture queue if it waits on the main thread, so it can be joined.
    loop.stop();
}

platform::AppServices DesktopPlatform::services() {
    return platform::AppServices{
        .runLoop = loop,
        .mainQueue = mainQueue,
        .log = log,
        .defaults = *defaultsStore,
        .l10n = *localization,
        .locale = locale,
        .numberLocale = numberLocale,
        .bundle = bundle,
        .cameraAccess = cameraAccess,
        .camera = camera,
        .notifications = notifications,
        .animator = animator,
        .urlOpener = urlOpener,
        .mail = mail,
        .share = share,
        .review = review,
        .screen = screen,
        .makeSerialQueue = [](const std::string& label) {
            return std::make_shared<platform::ThreadedSerialQueue>(label);
        },
    };
}

}  // namespace quillow::desktop
