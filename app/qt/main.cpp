// quillow: the desktop app. A phone-shaped window on Qt Quick, the simulated
// camera by default, and a light simulator panel to change the scene.

#include "app/qt/CommandLine.h"
#include "app/qt/DesktopApp.h"
#include "app/qt/FrameTimestamps.h"
#include "app/qt/ScreenshotTour.h"
#include "core/Version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdlib>
#include <iostream>

namespace {

using namespace quillow;

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Qt wants a private runtime folder; offscreen runs often have none.
void ensureRuntimeDir() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return;
    const QString path = QDir::temp().filePath(QStringLiteral("quillow-runtime-%1").arg(QString::number(getuid())));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", path.toLocal8Bit());
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::CommandLine line = desktop::parseCommandLine(arguments);
    if (!line.error.empty()) {
        std::cerr << "quillow: " << line.error << "\n\n" << desktop::kUsage;
        return 2;
    }
    if (line.help) {
        std::cout << desktop::kUsage;
        return 0;
    }
    if (line.version) {
        std::cout << "quillow " << core::kVersionText << '\n';
        return 0;
    }
    const bool noDisplay = !hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (noDisplay) {
        if (!line.screenshotDir) {
            if (line.prefsGiven || line.options.camera != platform::CaptureSystem::Kind::Scene) {
                std::cerr << "quillow: no display found, and the offscreen screenshots need the simulated camera and "
                             "fresh preferences: run it with a display, or without --camera and --prefs\n";
                return 2;
            }
            line.screenshotDir = "screenshots";
            line.options.prefsFile.reset();
        }
        std::cout << "quillow: no display found; rendering the screens offscreen into "
                  << QDir(QString::fromStdString(*line.screenshotDir)).absolutePath().toStdString() << "/" << std::endl;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ensureRuntimeDir();
    } else if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !line.screenshotDir) {
        std::cerr << "quillow: the offscreen platform shows nothing; add --screenshot DIR to render the screens\n";
        return 2;
    } else if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        ensureRuntimeDir();
    }
    const bool tour = line.screenshotDir.has_value();
    if (tour) line.options.followActivation = false;

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillow"));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(core::kVersionText));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    desktop::DesktopApp app(line.options);
    QString error;
    if (!app.start(&error)) {
        std::cerr << "quillow: " << error.toStdString() << '\n';
        return 1;
    }

    if (qEnvironmentVariableIsSet("QUILLOW_STARTUP_TIMING")) {
        QObject::connect(
            app.window(), &QQuickWindow::frameSwapped, &app,
            [&sinceStart] {
                static bool reported = false;
                if (reported) return;
                reported = true;
                std::cerr << "quillow: first frame after " << sinceStart.elapsed() << " ms\n";
            },
            Qt::DirectConnection);
    }

    if (qEnvironmentVariableIsSet("QUILLOW_FRAME_TIMESTAMPS")) {
        // For bench/desktop-vs-floor: every frame, and the first one showing the camera's picture.
        desktop::reportFrames(*app.window());
        QObject::connect(
            app.window(), &QQuickWindow::frameSwapped, &app,
            [&app, reported = false]() mutable {
                if (reported || app.feed().serial() == 0) return;
                reported = true;
                desktop::reportTimestamp("first-preview");
            },
            Qt::DirectConnection);
    }

    if (tour) {
        const QStringList files =
            desktop::runScreenshotTour(app, QDir(QString::fromStdString(*line.screenshotDir)), &error);
        for (const QString& file : files) std::cout << file.toStdString() << '\n';
        if (!error.isEmpty()) {
            std::cerr << "quillow: " << error.toStdString() << '\n';
            return 1;
        }
        return 0;
    }
    return QGuiApplication::exec();
}
