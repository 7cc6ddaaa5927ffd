#include "app/harness/AppHarness.h"

#include "catalogue/HemisphereRewrite.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/ui/TabBarController.h"
#include "shell/BootController.h"
#include "shell/WelcomeController.h"
#include "shell/WhatsNewController.h"

namespace quillow::app {

namespace {

std::unique_ptr<platform::PreferencesStore> makeStore(const HarnessOptions& options, platform::Log& log) {
    if (options.prefsFile) return std::make_unique<platform::PreferencesStore>(*options.prefsFile, log);
    return std::make_unique<platform::PreferencesStore>(log);
}

std::shared_ptr<platform::Localization> makeLocalization(const HarnessOptions& options) {
    if (options.localization) return options.localization;
    return std::make_shared<platform::GettextLocalization>(options.language, QUILLOW_LOCALE_DIR);
}

std::string localeId(const HarnessOptions& options) {
    return options.region.empty() ? options.language : options.language + "_" + options.region;
}

// The measurement screen's layout sizes, in points.
void layOut(measure::ViewController& screen, const HarnessOptions& options) {
    screen.view().setSize({options.screenWidth, options.screenHeight});
    screen.camView.setSize({options.screenWidth, options.screenHeight * 0.45});
    screen.m_storyBar.setSize({options.screenWidth - 60, 12});
    screen.m_storyCursor.setSize({20, 20});
}

}  // namespace

AppHarness::AppHarness(HarnessOptions chosen)
    : options(std::move(chosen)),
      mainLoop(options.runLoop ? *options.runLoop : static_cast<platform::RunLoop&>(loop)),
      defaultsStore(makeStore(options, log)),
      localization(makeLocalization(options)),
      locale(localeId(options)),
      bundle(options.bundleName),
      cameraAccess(permissionQueue, options.permission, options.permissionAnswer,
                   options.camera == platform::CaptureSystem::Kind::None
                       ? platform::SimulatedCameraAccess::DeviceSet::None
                       : options.camera == platform::CaptureSystem::Kind::FrontOnly
                             ? platform::SimulatedCameraAccess::DeviceSet::FrontOnly
                             : platform::SimulatedCameraAccess::DeviceSet::BackCamera),
      camera(options.camera, mainLoop, cameraAccess, log),
      mail(options.canSendMail),
      catalogue(*localization, log, locale),
      favourites(*defaultsStore, log),
      shellContext{state, *defaultsStore, mainQueue, mainLoop, log, bundle, cameraAccess},
      measureContext{.state = state,
                     .defaults = *defaultsStore,
                     .mainQueue = mainQueue,
                     .runLoop = mainLoop,
                     .log = log,
                     .l10n = *localization,
                     .locale = locale,
                     .catalogue = catalogue,
                     .favourites = favourites,
                     .camera = camera,
                     .notifications = notifications,
                     .animator = animator,
                     .urlOpener = options.urlOpener ? *options.urlOpener : urlOpener,
                     .review = options.review ? *options.review : review,
                     .mail = options.mail ? *options.mail : mail,
                     .makeSerialQueue = {},
                     .presentWhatsNew = {},
                     .numberLocale = localeId(options)},
      window(mainLoop, log) {
    catalogue::installHemisphereHook(state, log);
    if (options.camera == platform::CaptureSystem::Kind::Photo) {
        camera.setPhoto(options.photoPath.value_or(std::filesystem::path{}));
    }
    measureContext.makeSerialQueue = [](const std::string& label) {
        return std::make_shared<platform::InlineSerialQueue>(label);
    };
    measureContext.presentWhatsNew = [](platform::ViewControllerBase& screen) { shell::presentWhatsNew(screen); };

    storyboard.registerScene("Boot", [this] { return std::make_shared<shell::BootController>(shellContext); });
    storyboard.registerScene("WelcomeID", [this] { return std::make_shared<shell::WelcomeController>(shellContext); });
    storyboard.registerScene("WhatsNewID", [this] { return std::make_shared<shell::WhatsNewController>(shellContext); });
    storyboard.registerScene("PlantTabController", [this] {
        auto tabs = std::make_shared<platform::TabBarController>();
        auto measureScreen = std::make_shared<measure::ViewController>(measureContext);
        layOut(*measureScreen, options);
        measure_ = measureScreen;
        tabs->setViewControllers({measureScreen, std::make_shared<PlaceholderScreen>("MyTableViewController"),
                                  std::make_shared<PlaceholderScreen>("QuizzViewController"),
                                  std::make_shared<PlaceholderScreen>("SettingsViewController"),
                                  std::make_shared<PlaceholderScreen>("FAQViewController")});
        return tabs;
    });
    storyboard.setInitialScene("Boot");
    appDelegate.window = std::shared_ptr<platform::Window>(&window, [](platform::Window*) {});
}

AppHarness::~AppHarness() {
    // Stop frames before the screens go.
    loop.stop();
}

void AppHarness::launch() {
    appDelegate.applicationDidFinishLaunching();
    window.setRootViewController(storyboard.instantiateInitialViewController());
    if (!options.runLoop) loop.runUntilIdle();
}

platform::ViewControllerBase* AppHarness::screenNamed(std::string_view className) const {
    platform::ViewControllerBase* found = nullptr;
    std::function<void(platform::ViewControllerBase*)> visit = [&](platform::ViewControllerBase* screen) {
        if (!screen || found) return;
        if (screen->className() == className) {
            found = screen;
            return;
        }
        if (auto* tabs = dynamic_cast<platform::TabBarController*>(screen)) {
            for (const auto& tab : tabs->viewControllers()) visit(tab.get());
        }
        visit(screen->presentedViewController());
    };
    visit(window.rootViewController());
    return found;
}

void AppHarness::postInterrupted(std::optional<std::int64_t> reason) {
    platform::Notification notice{std::string(platform::NotificationName::captureSessionWasInterrupted), {}};
    if (reason) notice.userInfo[std::string(platform::kInterruptionReasonKey)] = *reason;
    notifications.post(notice);
}

}  // namespace quillow::app
