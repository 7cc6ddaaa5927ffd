#include "app/qt/DesktopPlatform.h"

#include "app/wiring/ServiceChoices.h"
#include "platform/foundation/UserFolders.h"
#include "platform/l10n/GettextLocalization.h"

#include <iostream>

namespace quillow::desktop {

namespace {

std::unique_ptr<platform::RandomSource> makeRandom(const DesktopOptions& options) {
    if (options.seed) return std::make_unique<platform::SeededRandomSource>(*options.seed);
    return std::make_unique<platform::SystemRandomSource>();
}

// The shipped translations; a missing catalogue is said loudly, once, since
// the app then shows raw keys and English where it should not.
std::unique_ptr<platform::Localization> makeLocalization(const std::string& language, platform::Log& log) {
    auto gettext = std::make_unique<platform::GettextLocalization>(language, platform::installedLocaleDir());
    if (const auto line = platform::missingCataloguesLine(gettext->missingCatalogues()); !line.empty()) {
        log.write(line);
        std::cerr << "quillow: " << line << std::endl;
    }
    return gettext;
}

// Spot exports go to the user's documents folder as the desktop names it,
// made here when missing (a fresh account has none); without a home, the
// folder the app runs in.
std::filesystem::path exportFolderFor(const DesktopOptions& options) {
    if (!options.exportFolder.empty()) return options.exportFolder;
    const auto documents = platform::documentsFolder();
    if (documents.empty()) return std::filesystem::current_path();
    std::error_code error;  // an export there then says why it cannot write
    std::filesystem::create_directories(documents, error);
    return documents;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : defaultsStore(app::makePreferences(options.prefsFile, log)),
      localization(makeLocalization(options.language, log)),
      locale(app::localeId(options.language, options.region)),
      numberLocale(app::localeId(options.language, options.region)),
      bundleInfo(std::string("Quillow")),
      cameraAccess(permissionQueue, platform::AuthorizationStatus::Authorized,
                   platform::SimulatedCameraAccess::UserAnswer::Grant, app::deviceSetFor(options.camera)),
      camera(options.camera, loop, cameraAccess, log),
      urlOpener(servicesLog, options.launcher, findOpener({QStringLiteral("xdg-open")})),
      mail(servicesLog, options.launcher, findOpener({QStringLiteral("xdg-email"), QStringLiteral("xdg-open")})),
      random(makeRandom(options)),
      spotsFile(options.spotsFile),
      exportFolder(exportFolderFor(options)),
      screen{options.width, options.height, false} {
    using Kind = platform::CaptureSystem::Kind;
    if (options.camera == Kind::Photo || options.camera == Kind::Scene) {
        // Decoded off the main thread: the window opens at once and shows the
        // photo's reading when it is ready; a bad file is reported here too.
        // The scene camera takes photos too ("Open photo…", a dropped file).
        auto worker = std::make_shared<platform::ThreadedSerialQueue>("PhotoQueue");
        camera.setPhotoWorker(worker);
        // The scene's picture too: the first frame of the window does not
        // wait for it.
        camera.setSceneWorker(worker);
        camera.setPhotoObserver([](const platform::PhotoLoadStatus& status) {
            if (status.state == platform::PhotoLoadStatus::State::Failed) {
                std::cerr << "quillow: " << status.message() << '\n';
            }
        });
    }
    if (options.camera == Kind::Photo) camera.setPhoto(options.photoPath.value_or(std::filesystem::path{}));
    if (options.calendarStart) {
        auto stepped = std::make_unique<platform::RunLoopWallClock>(loop, *options.calendarStart);
        steppedClock = stepped.get();
        clock = std::move(stepped);
    }
}

DesktopPlatform::~DesktopPlatform() {
    // Nothing runs from here on: queued tasks are dropped, which frees the
    // capture queue if it waits on the main thread, so it can be joined.
    loop.stop();
}

platform::AppServices DesktopPlatform::services() { return app::servicesOf<platform::ThreadedSerialQueue>(*this); }

}  // namespace quillow::desktop
