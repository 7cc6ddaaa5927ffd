#include "app/wiring/App.h"

#include "catalogue/HemisphereRewrite.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TabBarController.h"
#include "screens/measure/MeasureScenes.h"
#include "screens/measure/ViewController.h"
#include "screens/photos/PhotosScenes.h"
#include "screens/plants/PlantListScenes.h"
#include "screens/quiz/QuizScenes.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotsScenes.h"
#include "shell/ShellScenes.h"
#include "shell/WhatsNewController.h"
#include "spots/LightSource.h"
#include "spots/ShownLux.h"

namespace quillow::app {

namespace {

// The tabs after the measurement screen and the plants: the screen their
// library registered, or a placeholder while it has none.
constexpr std::string_view kPlaceholderTabs[] = {"QuizzViewController", "SettingsViewController", "FAQViewController"};

void registerTabBar(platform::Storyboard& storyboard) {
    for (std::string_view name : kPlaceholderTabs) {
        // A tab whose screen library registered its screen keeps that screen.
        if (storyboard.hasScene(std::string(name) + "ID")) continue;
        storyboard.registerScene(std::string(name) + "ID", std::string(name), "PlaceholderScene.qml",
                                 [name] { return std::make_shared<PlaceholderScreen>(std::string(name)); });
    }
    storyboard.registerScene(
        std::string(shell::kPlantTabController), "UITabBarController", "TabsScene.qml", [&storyboard] {
            auto tabs = std::make_shared<platform::TabBarController>();
            std::vector<std::shared_ptr<platform::ViewControllerBase>> screens{
                storyboard.instantiateViewControllerWithIdentifier(measure::kMeasureID),
                storyboard.instantiateViewControllerWithIdentifier(plants::kPlantsNavigationID)};
            for (std::string_view name : kPlaceholderTabs) {
                screens.push_back(storyboard.instantiateViewControllerWithIdentifier(std::string(name) + "ID"));
            }
            tabs->setViewControllers(std::move(screens));
            return tabs;
        });
    // The alert is drawn by the window over whatever is on display.
    storyboard.declareClass("UIAlertController");
    storyboard.declareClass("UINavigationController", "NavigationScene.qml");
    storyboard.declareClass("MailComposer");
}

}  // namespace

// A shown result as the journal keeps it.
spots::NewReading spotReadingOf(const measure::ShownReading& shown) {
    spots::NewReading reading;
    reading.lux = shown.lux;
    reading.unit = shown.shownInLux ? spots::DisplayUnit::Lux : spots::DisplayUnit::FootCandles;
    // The figure the result showed, by the display's own rule, kept beside
    // the measured lux.
    reading.shownLux = spots::shownLuxFor(shown.lux, reading.unit, shown.mode);
    reading.intensityClass = shown.intensityClass;
    reading.mode = shown.mode;
    reading.light = spots::lightSourceOfColourCoefficient(shown.colourCoefficient);
    reading.photoName = shown.photoName;
    return reading;
}

App::App(const platform::AppServices& given)
    : services(given),
      catalogue(services.l10n, services.log, services.locale),
      favourites(services.defaults, services.log, &catalogue),
      shellContext{services, state},
      measureContext{services, state, catalogue, favourites},
      plantsContext{services, state, catalogue, favourites},
      window(services.runLoop, services.log) {
    catalogue::installHemisphereHook(state, services.log);
    measureContext.presentWhatsNew = [](platform::ViewControllerBase& screen) { shell::presentWhatsNew(screen); };
    shell::registerScenes(storyboard, shellContext);
    measure::registerScenes(storyboard, measureContext);
    plants::registerScenes(storyboard, plantsContext);
    plants::registerDetailScenes(storyboard, detailContext);
    quiz::registerScenes(storyboard, quizContext);
    spots::registerScenes(storyboard, spotsContext);
    photos::registerScenes(storyboard, photosContext);
    measureContext.saveToSpot = [](platform::ViewControllerBase& screen, const measure::ShownReading& shown,
                                   const measure::ResultSaves& saves,
                                   std::function<void(std::int64_t, const std::string&)> saved) {
        if (!spots::presentSaveReading(screen, spotReadingOf(shown))) return;
        if (auto* sheet = dynamic_cast<spots::SaveReadingViewController*>(screen.presentedViewController())) {
            sheet->alreadySavedTo = saves.spots;
            sheet->onSaved = std::move(saved);
        }
    };
    measureContext.showSpots = [](platform::ViewControllerBase& screen) { spots::presentSpots(screen); };
    registerTabBar(storyboard);
    storyboard.setInitialScene(std::string(shell::kBootID));
    appDelegate.window = std::shared_ptr<platform::Window>(&window, [](platform::Window*) {});
}

// The host stops its run loop first, so nothing queued reaches a screen that is going.
App::~App() = default;

void App::launch() {
    appDelegate.applicationDidFinishLaunching();
    window.setRootViewController(storyboard.instantiateInitialViewController());
}

measure::ViewController* App::measureScreen() const {
    return dynamic_cast<measure::ViewController*>(screenNamed("ViewController"));
}

void App::postActive() { services.notifications.post(platform::NotificationName::applicationDidBecomeActive); }

void App::postResign() {
    services.notifications.post(platform::NotificationName::applicationWillResignActive);
    // Whatever could not be saved yet (a read-only folder, say) gets another try.
    services.defaults.synchronize();
}

// The system takes the camera away first and tells the app after, as a real
// session does: no frame arrives between the two notices.
void App::postInterrupted(std::optional<std::int64_t> reason) {
    services.camera.beginInterruption();
    platform::Notification notice{std::string(platform::NotificationName::captureSessionWasInterrupted), {}};
    if (reason) notice.userInfo[std::string(platform::kInterruptionReasonKey)] = *reason;
    services.notifications.post(notice);
}

void App::postInterruptionEnded() {
    services.camera.endInterruption();
    services.notifications.post(platform::NotificationName::captureSessionInterruptionEnded);
}

}  // namespace quillow::app
