#include "app/qt/ScreenshotTour.h"

#include "core/PreferenceKeys.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/quiz/QuizzViewController.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotsViewController.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <initializer_list>

namespace quillow::desktop {

namespace {

constexpr int kStepTimeoutMs = 5000;
// A quiz level starts with fades and an intro of about four seconds.
constexpr int kQuizStepTimeoutMs = 12000;

bool framesFlow(DesktopApp& app) {
    const auto before = app.platform().camera.framesDelivered();
    return DesktopApp::waitFor([&] { return app.platform().camera.framesDelivered() >= before + 8; }, kStepTimeoutMs);
}

// The scene draws the item: visible all the way up and not transparent.
bool drawn(DesktopApp& app, const QString& objectName) {
    QQuickItem* item = app.window() ? findItem(app.window()->contentItem(), objectName) : nullptr;
    if (!item || !item->isVisible()) return false;
    for (auto* up = item; up; up = up->parentItem()) {
        if (up->opacity() <= 0.01) return false;
    }
    return true;
}

// The three pictures of the quiz question have loaded their photos.
bool quizPicturesLoaded(DesktopApp& app) {
    return DesktopApp::waitFor(
        [&] {
            for (int number = 1; number <= 3; ++number) {
                auto* photo = findItem(app.window()->contentItem(), QStringLiteral("bImage%1_photo").arg(number));
                if (!photo || photo->property("status").toInt() != 1) return false;  // Image.Ready
            }
            return true;
        },
        kStepTimeoutMs);
}

bool showsResult(DesktopApp& app) {
    return DesktopApp::waitFor(
        [&] {
            auto* screen = app.app().measureScreen();
            return screen && screen->isResult;
        },
        kStepTimeoutMs);
}

// One run of the tour: the pictures written so far and the first failure.
class Tour {
public:
    Tour(DesktopApp& app, const QDir& dir, const TourVisit& visit) : app_(app), dir_(dir), visit_(visit) {}

    // Saves the window as `name` once the scene has drawn, with a fresh
    // camera picture in the preview.
    bool shoot(const QString& name) {
        app_.settle();
        app_.feed().update();
        DesktopApp::waitFor([] { return false; }, 60);
        return grab(name);
    }
    // Saves the window as it is now (marks that stay only for a moment),
    // then the same state in a wide window.
    bool grab(const QString& name) {
        if (!save(name)) return false;
        QQuickWindow* window = app_.window();
        const QSize own = window->size();
        // The scenes follow the width as soon as the size change is handled;
        // a short pause draws them without letting a fleeting mark go.
        auto relayout = [] { DesktopApp::waitFor([] { return false; }, 80); };
        window->resize(kWideTourSize);
        relayout();
        const bool wide = save(QString(name).replace(QLatin1String(".png"), QLatin1String("-wide.png")));
        window->resize(own);
        relayout();
        return wide;
    }
    // The screen of class `screen` comes in front within the step's time.
    bool shows(const char* screen, int timeoutMs = kStepTimeoutMs) {
        return DesktopApp::waitFor([&] { return app_.bridge().screen() == QLatin1String(screen); }, timeoutMs);
    }
    // Records what went wrong; false, to return at once.
    bool fail(const QString& what) {
        error = what;
        return false;
    }

    QStringList written;
    QString error;

private:
    bool save(const QString& name) {
        const QString path = dir_.filePath(name);
        if (!saveScreenshot(app_, path)) return false;
        written << path;
        if (visit_) visit_(name);
        return true;
    }

    DesktopApp& app_;
    const QDir& dir_;
    const TourVisit& visit_;
};

// The row of a table whose cell has this title; -1 for none.
int rowTitled(platform::TableView& table, const std::string& title) {
    const auto& sections = table.sections();
    if (sections.empty()) return -1;
    const auto& rows = sections.front().rows;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (const auto& [name, value] : rows[row].cell) {
            const auto* text = std::get_if<std::string>(&value);
            if (name == "title" && text && *text == title) return static_cast<int>(row);
        }
    }
    return -1;
}

// The spots journal: readings saved through the result's Save to spot, to
// two spots over a week of the tour's calendar, the save sheet, the spots
// list and a spot's page (its chart and figures, its plants, its readings
// with one selected). Pictures from "40-…" on.
bool spotsTour(DesktopApp& app, Tour& tour) {
    auto& wired = app.app();
    auto& bridge = app.bridge();
    auto& camera = app.platform().camera;
    auto fail = [&](const QString& what) { return tour.fail(what); };
    auto shows = [&](const char* screen) { return tour.shows(screen); };
    auto shoot = [&](const QString& name) { return tour.shoot(name); };
    // The calendar moves to a day and hour of the tour's week (UTC): a
    // calendar that cannot be put forward keeps every reading today.
    auto* calendar = app.platform().steppedClock;
    const std::int64_t firstDay = calendar ? calendar->utcSeconds() - calendar->utcSeconds() % 86400 : 0;
    auto moveTo = [&](int day, int hour) {
        if (!calendar) return;
        const std::int64_t target = firstDay + day * std::int64_t{86400} + hour * std::int64_t{3600};
        if (target > calendar->utcSeconds()) calendar->putForward(target - calendar->utcSeconds());
    };
    // The spots' names, as a user of the language would type them.
    auto named = [&](const char* name) {
        return app.localizer()
            .tr(QString::fromLatin1(name), QStringLiteral("Screenshots - a sample spot's name"))
            .toStdString();
    };
    const std::string kitchen = named("Kitchen window");
    const std::string bedroom = named("Bedroom shelf");

    // Measuring a leaf again; the feedback question stays out of these pictures.
    app.platform().defaultsStore->setInteger(core::PreferenceKey::rateCounter, 200);
    bridge.selectTab(bridge.tabs().indexOf(QLatin1String("ViewController")));
    if (!shows("ViewController") || !chooseDetectionMode(app, "detection_leaf")) {
        return fail(QStringLiteral("the leaf mode did not come back"));
    }
    bridge.tap(QStringLiteral("onLeafModeOk:"));

    // One reading: the scene's light, Evaluate, Save to spot, then an
    // existing spot's row or a new spot's name; the sheet closes itself.
    auto save = [&](double lux, const std::string& spot, const QString& picture = {}) {
        camera.setScene({lux, platform::LightColour::white(), platform::Target::Leaf});
        if (!framesFlow(app)) return fail(QStringLiteral("no camera frames for the spots"));
        bridge.tap(QStringLiteral("m_buttonBigEval"));
        if (!showsResult(app)) return fail(QStringLiteral("no result to save to a spot"));
        bridge.tap(QStringLiteral("onSaveToSpot:"));
        auto* sheet = dynamic_cast<spots::SaveReadingViewController*>(shows("SaveReadingViewController") ? wired.front()
                                                                                                         : nullptr);
        if (!sheet) return fail(QStringLiteral("the save sheet did not open"));
        if (!picture.isEmpty() && !shoot(picture)) return fail(QStringLiteral("cannot save the save sheet"));
        if (const int row = rowTitled(sheet->spotsTable, spot); row >= 0) {
            bridge.selectRow(QStringLiteral("spotsTable"), 0, row);
        } else {
            bridge.type(QStringLiteral("nameField"), QString::fromStdString(spot));
            bridge.tap(QStringLiteral("buttonSaveNew"));
        }
        if (!shows("ViewController")) return fail(QStringLiteral("the save sheet did not close"));
        bridge.tap(QStringLiteral("m_buttonRetry"));
        return DesktopApp::waitFor([&] { return !wired.measureScreen()->isResult; }, kStepTimeoutMs) ||
               fail(QStringLiteral("the measuring did not start again"));
    };
    struct Visit {
        int day;
        int hour;
        double lux;
        const std::string& spot;
        const char* picture;
    };
    // Bright mornings by the kitchen window and a dim shelf, a day without
    // readings, two readings of one day (a range) and a second week.
    const Visit visits[] = {{0, 9, 2600, kitchen, nullptr},
                            {0, 19, 420, bedroom, nullptr},
                            {1, 10, 3400, kitchen, nullptr},
                            {2, 8, 1900, kitchen, nullptr},
                            {4, 9, 4300, kitchen, "40-spots-save.png"},
                            {4, 15, 2200, kitchen, nullptr},
                            {4, 18, 520, bedroom, nullptr},
                            {7, 11, 3000, kitchen, nullptr}};
    for (const auto& visit : visits) {
        moveTo(visit.day, visit.hour);
        if (!save(visit.lux, visit.spot, visit.picture ? QString::fromLatin1(visit.picture) : QString())) return false;
    }

    bridge.tap(QStringLiteral("onSpots:"));
    auto* list = dynamic_cast<spots::SpotsViewController*>(shows("SpotsViewController") ? wired.front() : nullptr);
    if (!list || !shoot(QStringLiteral("41-spots-list.png"))) return fail(QStringLiteral("cannot save the spots list"));
    const int kitchenRow = rowTitled(list->spotsTable, kitchen);
    bridge.selectRow(QStringLiteral("spotsTable"), 0, kitchenRow);
    if (kitchenRow < 0 || !shows("SpotDetailViewController") || !shoot(QStringLiteral("42-spot-page.png"))) {
        return fail(QStringLiteral("cannot save the spot's page"));
    }
    // Further down: the plants for its light and its readings, one selected.
    bridge.selectRow(QStringLiteral("readingsTable"), 0, 1);
    auto* page = app.window() ? findItem(app.window()->contentItem(), QStringLiteral("spotDetailScroll")) : nullptr;
    auto* plants = app.window() ? findItem(app.window()->contentItem(), QStringLiteral("plantsTable")) : nullptr;
    if (!page || !plants) return fail(QStringLiteral("the spot's page has no plants"));
    page->setProperty("contentY", plants->y() - 8);
    if (!shoot(QStringLiteral("43-spot-page-plants.png"))) return fail(QStringLiteral("cannot save the spot's plants"));
    page->setProperty("contentY", std::max(0.0, page->property("contentHeight").toDouble() - page->height()));
    if (!shoot(QStringLiteral("44-spot-page-readings.png"))) {
        return fail(QStringLiteral("cannot save the spot's readings"));
    }
    bridge.back();
    bridge.tap(QStringLiteral("buttonClose"));
    return shows("ViewController") || fail(QStringLiteral("the spots did not close"));
}

// The quiz, where the language has it: a fresh install's levels (only the
// first open), a question, an answer with both marks, and the end of the
// level played through. Pictures from "30-…" on.
bool quizTour(DesktopApp& app, Tour& tour) {
    auto& wired = app.app();
    auto& bridge = app.bridge();
    auto fail = [&](const QString& what) { return tour.fail(what); };
    auto shoot = [&](const QString& name) { return tour.shoot(name); };
    const int tab = static_cast<int>(bridge.tabs().indexOf(QLatin1String("QuizzViewController")));
    if (tab < 0) return true;
    bridge.selectTab(tab);
    if (!tour.shows("QuizzViewController")) return fail(QStringLiteral("the quiz did not come"));
    auto* quiz = dynamic_cast<quiz::QuizzViewController*>(wired.screenNamed("QuizzViewController"));
    if (!quiz || !DesktopApp::waitFor([&] { return drawn(app, QStringLiteral("welcomeView")); }, kStepTimeoutMs) ||
        !shoot(QStringLiteral("30-quiz-welcome.png"))) {
        return fail(QStringLiteral("cannot save the quiz's levels"));
    }
    using QuizState = quiz::QuizzViewController::State;
    auto quizReaches = [&](std::initializer_list<QuizState> states) {
        return DesktopApp::waitFor(
            [&] { return std::find(states.begin(), states.end(), quiz->state()) != states.end(); }, kQuizStepTimeoutMs);
    };
    bridge.tap(QStringLiteral("welcomeButtonStart"));
    if (!quizReaches({QuizState::Question}) || !quizPicturesLoaded(app) ||
        !shoot(QStringLiteral("31-quiz-question.png"))) {
        return fail(QStringLiteral("cannot save the quiz's question"));
    }
    // A wrong answer: its mark and the right picture's. The marks stay for
    // a moment only, so the grab comes as soon as they are drawn.
    const int wrong = (quiz->game().correctAnswer + 1) % 3 + 1;
    bridge.tap(QStringLiteral("bImage%1").arg(wrong));
    if (!DesktopApp::waitFor([&] { return drawn(app, QStringLiteral("viewW%1").arg(wrong)); }, kStepTimeoutMs)) {
        return fail(QStringLiteral("the quiz's answer marks did not show"));
    }
    if (!tour.grab(QStringLiteral("32-quiz-answer.png"))) return fail(QStringLiteral("cannot save the quiz's answer"));
    // The rest of the level answered right: seven of eight pass it.
    while (quiz->state() != QuizState::LevelEnd) {
        if (!quizReaches({QuizState::Question, QuizState::LevelEnd})) {
            return fail(QStringLiteral("the quiz's next question did not come"));
        }
        if (quiz->state() == QuizState::Question) {
            const int asked = quiz->game().question;
            bridge.tap(QStringLiteral("bImage%1").arg(quiz->game().correctAnswer + 1));
            if (!DesktopApp::waitFor(
                    [&] { return quiz->state() != QuizState::Question || quiz->game().question != asked; },
                    kStepTimeoutMs)) {
                return fail(QStringLiteral("the quiz took no answer"));
            }
        }
    }
    if (!DesktopApp::waitFor([&] { return drawn(app, QStringLiteral("completeView")); }, kStepTimeoutMs) ||
        !shoot(QStringLiteral("33-quiz-level-end.png"))) {
        return fail(QStringLiteral("cannot save the end of the quiz's level"));
    }
    return true;
}

}  // namespace

bool chooseDetectionMode(DesktopApp& app, std::string_view mode) {
    auto& store = *app.platform().defaultsStore;
    store.setString(core::PreferenceKey::detectionMode, std::string(mode));
    store.setBool(core::PreferenceKey::modeChanged, true);
    app.app().state.resetDisplayRequest = true;
    // The measurement screen reads the mode when it appears again: leave
    // it for another tab until its camera stopped, then come back.
    auto* screen = app.app().measureScreen();
    if (!screen) return false;
    app.bridge().selectTab(3);
    const bool left = DesktopApp::waitFor([screen] { return !screen->cameraRunning; }, kStepTimeoutMs);
    app.bridge().selectTab(0);
    return left && DesktopApp::waitFor([screen] { return screen->cameraRunning; }, kStepTimeoutMs);
}

bool saveScreenshot(DesktopApp& app, const QString& path) {
    QQuickWindow* window = app.window();
    if (!window) return false;
    const QImage image = window->grabWindow();
    return !image.isNull() && image.save(path);
}

QStringList runScreenshotTour(DesktopApp& app, const QDir& dir, QString* error, const TourVisit& visit) {
    Tour tour(app, dir, visit);
    auto fail = [&](const QString& what) {
        tour.fail(what);
        if (error) *error = tour.error;
        return tour.written;
    };
    auto shoot = [&](const QString& name) { return tour.shoot(name); };
    auto shows = [&](const char* screen) { return tour.shows(screen); };
    if (!dir.exists() && !QDir().mkpath(dir.path())) return fail(QStringLiteral("cannot make ") + dir.path());

    auto& camera = app.platform().camera;
    auto& wired = app.app();
    auto& bridge = app.bridge();
    camera.setScene({800, platform::LightColour::white(), platform::Target::Leaf});

    if (!shows("WelcomeController")) {
        return fail(QStringLiteral("the welcome screen did not come"));
    }
    if (!shoot(QStringLiteral("01-boot-welcome.png"))) return fail(QStringLiteral("cannot save the welcome screen"));

    bridge.tap(QStringLiteral("onButton:"));
    if (!shows("ViewController")) {
        return fail(QStringLiteral("the measurement screen did not come"));
    }
    if (!framesFlow(app)) return fail(QStringLiteral("no camera frames"));
    // A plant on the wheel, so the result compares it.
    if (auto* screen = wired.measureScreen()) {
        const auto titles = screen->picker.titles();
        for (std::size_t row = 0; row < titles.size(); ++row) {
            if (titles[row] == "Monstera") {
                bridge.select(QStringLiteral("picker"), static_cast<int>(row));
                break;
            }
        }
    }
    if (!shoot(QStringLiteral("02-measuring.png"))) return fail(QStringLiteral("cannot save the measuring state"));

    bridge.tap(QStringLiteral("m_buttonBigEval"));
    if (!showsResult(app)) return fail(QStringLiteral("no leaf result"));
    if (!shoot(QStringLiteral("03-leaf-result.png"))) return fail(QStringLiteral("cannot save the leaf result"));

    bridge.tap(QStringLiteral("m_buttonRetry"));
    camera.setScene({3000, platform::LightColour::white(), platform::Target::Paper});
    if (!DesktopApp::waitFor([&] { return !wired.measureScreen()->isResult; }, kStepTimeoutMs) ||
        !chooseDetectionMode(app, "detection_expert")) {
        return fail(QStringLiteral("the paper mode did not start"));
    }
    bridge.tap(QStringLiteral("onPaperModeOk:"));
    if (!framesFlow(app)) return fail(QStringLiteral("no camera frames in the paper mode"));
    bridge.tap(QStringLiteral("m_buttonBigEval"));
    if (!showsResult(app)) return fail(QStringLiteral("no paper result"));
    if (!shoot(QStringLiteral("04-paper-result.png"))) return fail(QStringLiteral("cannot save the paper result"));

    bridge.tap(QStringLiteral("m_buttonRetry"));
    camera.setScene({20000, platform::LightColour::white(), platform::Target::Window});
    if (!DesktopApp::waitFor([&] { return !wired.measureScreen()->isResult; }, kStepTimeoutMs) ||
        !chooseDetectionMode(app, "detection_window")) {
        return fail(QStringLiteral("the window mode did not start"));
    }
    if (!framesFlow(app)) return fail(QStringLiteral("no camera frames in the window mode"));
    if (!shoot(QStringLiteral("05-window-mode.png"))) return fail(QStringLiteral("cannot save the window mode"));

    // The plant list, a search, and the favourites scope with one favourite.
    if (auto* record = wired.catalogue.entry(14).get()) wired.favourites.addFavourite(14, record);
    bridge.selectTab(bridge.tabs().indexOf(QLatin1String("UINavigationController")));
    if (!shows("MyTableViewController") || !shoot(QStringLiteral("10-plant-list.png"))) {
        return fail(QStringLiteral("cannot save the plant list"));
    }
    bridge.search(QStringLiteral("fic"));
    if (!shoot(QStringLiteral("11-plant-search.png"))) return fail(QStringLiteral("cannot save the plant search"));
    bridge.cancelSearch();
    bridge.scope(1);
    if (!shoot(QStringLiteral("12-plant-favourites.png"))) return fail(QStringLiteral("cannot save the favourites"));
    bridge.scope(0);

    // A plant with a credited photo, and the credits its credit line leads to.
    auto* list = wired.front();
    if (!list || !plants::openPlantDetail(*list, wired.catalogue.entry(6)) || !shows("PlantDetailViewController") ||
        !shoot(QStringLiteral("13-plant-detail.png"))) {
        return fail(QStringLiteral("cannot save the plant detail"));
    }
    bridge.tap(QStringLiteral("button_credit"));
    if (!shows("ImageCreditsController") || !shoot(QStringLiteral("14-image-credits.png"))) {
        return fail(QStringLiteral("cannot save the image credits"));
    }
    bridge.back();
    bridge.back();

    // Settings, the suggestion sheet over them, the FAQ's topics and an answer.
    // Some languages have one tab fewer: find the tabs by their screens.
    auto selectTabOf = [&](const char* screen) { bridge.selectTab(bridge.tabs().indexOf(QLatin1String(screen))); };
    selectTabOf("SettingsViewController");
    if (!shows("SettingsViewController") || !shoot(QStringLiteral("20-settings.png"))) {
        return fail(QStringLiteral("cannot save the settings"));
    }
    // Languages without the suggestion row have no sheet to show.
    if (bridge.tap(QStringLiteral("suggestionTableViewCell"))) {
        if (!shows("SuggestionController") || !shoot(QStringLiteral("21-suggestion.png"))) {
            return fail(QStringLiteral("cannot save the suggestion sheet"));
        }
        bridge.tap(QStringLiteral("onCancel:"));
        if (!shows("SettingsViewController")) return fail(QStringLiteral("the suggestion sheet did not close"));
    }
    selectTabOf("FAQViewController");
    if (!shows("FaqRootTableViewController") || !shoot(QStringLiteral("22-faq-topics.png"))) {
        return fail(QStringLiteral("cannot save the FAQ topics"));
    }
    bridge.tap(QStringLiteral("topic4"));
    if (!shows("FaqTableViewController")) return fail(QStringLiteral("the FAQ answer did not open"));
    bridge.longPress(QStringLiteral("answer0"));
    if (!shoot(QStringLiteral("23-faq-answer.png"))) return fail(QStringLiteral("cannot save the FAQ answer"));
    bridge.chooseMenuCommand(QStringLiteral("copy:"));

    // The calibration sheet over the settings, as it opens.
    selectTabOf("SettingsViewController");
    if (!shows("SettingsViewController") || !bridge.tap(QStringLiteral("onCalibration:")) ||
        !shows("CalibrationViewController") || !shoot(QStringLiteral("24-calibration.png"))) {
        return fail(QStringLiteral("cannot save the calibration sheet"));
    }
    bridge.tap(QStringLiteral("buttonCancel"));
    if (!shows("SettingsViewController")) return fail(QStringLiteral("the calibration sheet did not close"));

    if (!quizTour(app, tour) || !spotsTour(app, tour)) return fail(tour.error);
    return tour.written;
}

}  // namespace quillow::desktop
