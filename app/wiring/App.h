#pragma once

#include "app/wiring/Gestures.h"
#include "catalogue/Favourites.h"
#include "catalogue/PlantCatalogue.h"
#include "core/AppState.h"
#include "platform/services/AppServices.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "screens/measure/MeasureContext.h"
#include "screens/measure/ViewController.h"
#include "screens/photos/PhotosContext.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/plants/PlantListScenes.h"
#include "screens/quiz/QuizContext.h"
#include "screens/spots/SpotsContext.h"
#include "shell/AppDelegate.h"
#include "shell/ShellContext.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillow::app {

// A screen whose tab has not been built yet: its scene says so.
class PlaceholderScreen : public platform::ViewControllerBase {
public:
    using ViewControllerBase::ViewControllerBase;
};

// The app: state, catalogue, favourites, the screen layout and the window,
// wired over the services a host gives it. The desktop app and the test
// harness run this same wiring; only their services differ.
class App {
public:
    explicit App(const platform::AppServices& services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts the app: the boot screen loads, appears and routes.
    void launch();

    // The measurement screen (null until the main tab bar was made).
    measure::ViewController* measureScreen() const;
    // The screen in front: the topmost presented, the selected tab, the top of a stack.
    platform::ViewControllerBase* front() const { return window.topViewController(); }
    // The first screen of that class name anywhere on display, or null.
    platform::ViewControllerBase* screenNamed(std::string_view className) const {
        return gestures.screenNamed(className);
    }

    // Application and camera notices, as the system posts them.
    void postActive();
    void postResign();
    void postInterrupted(std::optional<std::int64_t> reason);
    void postInterruptionEnded();

    platform::AppServices services;
    core::AppState state;
    catalogue::PlantCatalogue catalogue;
    catalogue::Favourites favourites;
    shell::ShellContext shellContext;
    measure::MeasureContext measureContext;
    plants::PlantsContext plantsContext;
    // The pictures shipped beside the program, by catalogue image name.
    platform::ImageLibrary images{platform::installedImageDir(), services.log};
    plants::PlantDetailContext detailContext{services, state, favourites, images, plants::builtInImageCredits()};
    quiz::QuizContext quizContext{services, state, catalogue, images, services.random};
    // The spots journal, opened when a spots screen first needs it.
    spots::SpotsAccess spotsAccess{services.spotsFile, services.log, services.clock};
    spots::SpotsContext spotsContext{services, state, catalogue, spotsAccess};
    photos::PhotosContext photosContext{services, state, spotsAccess};
    platform::Storyboard storyboard;
    platform::Window window;
    shell::AppDelegate appDelegate;
    Gestures gestures{window};
};

// A shown result as the spots journal keeps it (its time is set when saved).
spots::NewReading spotReadingOf(const measure::ShownReading& shown);

}  // namespace quillow::app
