#include "app/harness/AppHarness.h"

#include "app/wiring/ServiceChoices.h"
#include "platform/l10n/GettextLocalization.h"

namespace quillow::app {

namespace {

std::shared_ptr<platform::Localization> makeLocalization(const HarnessOptions& options) {
    if (options.localization) return options.localization;
    return std::make_shared<platform::GettextLocalization>(options.language, platform::installedLocaleDir());
}

std::shared_ptr<platform::RandomSource> makeRandom(const HarnessOptions& options) {
    if (options.random) return options.random;
    if (options.seed) return std::make_shared<platform::SeededRandomSource>(*options.seed);
    return std::make_shared<platform::SystemRandomSource>();
}

}  // namespace

TestServices::TestServices(const HarnessOptions& options)
    : defaultsStore(makePreferences(options.prefsFile, log)),
      localization(makeLocalization(options)),
      locale(localeId(options.language, options.region)),
      numberLocale(localeId(options.language, options.region)),
      bundleInfo(options.bundleName, options.shortVersion, options.buildNumber),
      cameraAccess(permissionQueue, options.permission, options.permissionAnswer, deviceSetFor(options.camera)),
      camera(options.camera, loop, cameraAccess, log),
      mail(options.canSendMail),
      random(makeRandom(options)),
      clock(std::make_unique<platform::RunLoopWallClock>(loop, options.clockStart)),
      spotsFile(options.spotsFile.value_or(std::filesystem::path{})),
      exportFolder(options.exportFolder.value_or(std::filesystem::temp_directory_path())),
      screen{options.screenWidth, options.screenHeight, options.isPad, options.darkInterface} {
    if (options.camera == platform::CaptureSystem::Kind::Photo) {
        camera.setPhoto(options.photoPath.value_or(std::filesystem::path{}));
    }
}

platform::AppServices TestServices::bundle() { return servicesOf<platform::InlineSerialQueue>(*this); }

AppHarness::AppHarness(HarnessOptions chosen)
    : options(std::move(chosen)),
      services_(std::make_unique<TestServices>(options)),
      app_(std::make_unique<App>(services_->bundle())),
      log(services_->log),
      loop(services_->loop),
      mainLoop(services_->loop),
      mainQueue(services_->mainQueue),
      defaultsStore(services_->defaultsStore),
      localization(services_->localization),
      locale(services_->locale),
      cameraAccess(services_->cameraAccess),
      camera(services_->camera),
      notifications(services_->notifications),
      animator(services_->animator),
      urlOpener(services_->urlOpener),
      review(services_->review),
      mail(services_->mail),
      share(services_->share),
      state(app_->state),
      catalogue(app_->catalogue),
      favourites(app_->favourites),
      shellContext(app_->shellContext),
      measureContext(app_->measureContext),
      storyboard(app_->storyboard),
      window(app_->window) {
    // Local time is UTC here, for photos too, whatever the machine's zone.
    app_->photosContext.zoneForLocal = [](std::chrono::sys_seconds) { return 0; };
    app_->photosContext.zoneAt = [](std::chrono::sys_seconds) { return 0; };
}

AppHarness::~AppHarness() {
    // Stop frames before the screens go, then the app before its services.
    loop.stop();
    app_.reset();
}

void AppHarness::launch() {
    app_->launch();
    loop.runUntilIdle();
}

}  // namespace quillow::app
