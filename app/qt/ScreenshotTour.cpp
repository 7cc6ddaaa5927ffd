#include "app/qt/ScreenshotTour.h"

#include "core/PreferenceKeys.h"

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
    return written;
}

}  // namespace quillow::desktop
