#include "app/qt/ScreenshotTour.h"

#include "core/PreferenceKeys.h"
#include "screens/plants/PlantDetailScenes.h"

#include <QImage>
#include <QQuickWindow>

namespace quillow::desktop {

namespace {

constexpr int kStepTimeoutMs = 5000;

bool framesFlow(DesktopApp& app) {
    const auto before = app.platform().camera.framesDelivered();
    return DesktopApp::waitFor([&] { return app.platform().camera.framesDelivered() >= before + 8; }, kStepTimeoutMs);
}

bool showsResult(DesktopApp& app) {
    return DesktopApp::waitFor(
        [&] {
            auto* screen = app.app().measureScreen();
            return screen && screen->isResult;
        },
        kStepTimeoutMs);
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

QStringList runScreenshotTour(DesktopApp& app, const QDir& dir, QString* error) {
    QStringList written;
    auto fail = [&](const QString& what) {
        if (error) *error = what;
        return written;
    };
    auto shoot = [&](const QString& name) {
        app.settle();
        // Give the camera preview a fresh picture before the grab.
        app.feed().update();
        DesktopApp::waitFor([] { return false; }, 60);
        const QString path = dir.filePath(name);
        if (!saveScreenshot(app, path)) return false;
        written << path;
        return true;
    };
    if (!dir.exists() && !QDir().mkpath(dir.path())) return fail(QStringLiteral("cannot make ") + dir.path());

    auto& camera = app.platform().camera;
    auto& wired = app.app();
    auto& bridge = app.bridge();
    camera.setScene({800, platform::LightColour::white(), platform::Target::Leaf});

    if (!DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String("WelcomeController"); }, kStepTimeoutMs)) {
        return fail(QStringLiteral("the welcome screen did not come"));
    }
    if (!shoot(QStringLiteral("01-boot-welcome.png"))) return fail(QStringLiteral("cannot save the welcome screen"));

    bridge.tap(QStringLiteral("onButton:"));
    if (!DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String("ViewController"); }, kStepTimeoutMs)) {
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
    if (!DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String("MyTableViewController"); }, kStepTimeoutMs) ||
        !shoot(QStringLiteral("10-plant-list.png"))) {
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
    if (!list || !plants::openPlantDetail(*list, wired.catalogue.entry(6)) ||
        !DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String("PlantDetailViewController"); },
                             kStepTimeoutMs) ||
        !shoot(QStringLiteral("13-plant-detail.png"))) {
        return fail(QStringLiteral("cannot save the plant detail"));
    }
    bridge.tap(QStringLiteral("button_credit"));
    if (!DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String("ImageCreditsController"); }, kStepTimeoutMs) ||
        !shoot(QStringLiteral("14-image-credits.png"))) {
        return fail(QStringLiteral("cannot save the image credits"));
    }
    bridge.back();
    bridge.back();

    // Settings, the suggestion sheet over them, the FAQ's topics and an answer.
    auto shows = [&](const char* screen) {
        return DesktopApp::waitFor([&] { return bridge.screen() == QLatin1String(screen); }, kStepTimeoutMs);
    };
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
    return written;
}

}  // namespace quillow::desktop
