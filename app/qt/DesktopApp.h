#pragma once

#include "app/qt/Appearance.h"
#include "app/qt/CameraFeed.h"
#include "app/qt/DesktopPlatform.h"
#include "app/qt/Localizer.h"
#include "app/qt/ScreenBridge.h"
#include "app/wiring/App.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;
class QQuickItem;

namespace quillow::desktop {

// The desktop app: the app on the desktop's platform, its QML window, and
// the objects the scenes see as singletons (Bridge, L10n, CameraFeed,
// Notices, Appearance). One instance per window.
class DesktopApp : public QObject {
    Q_OBJECT

public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp() override;

    // Loads the window and launches the app; false (with the reason in
    // `error`) when the window could not be made.
    bool start(QString* error = nullptr);

    QQuickWindow* window() const;
    DesktopPlatform& platform() { return *platform_; }
    app::App& app() { return *app_; }
    ScreenBridge& bridge() { return *bridge_; }
    CameraFeed& feed() { return *feed_; }
    Localizer& localizer() { return *localizer_; }
    Appearance& appearance() { return *appearance_; }
    QtRunLoop& loop() { return platform_->loop; }
    DesktopNotices& notices() { return platform_->notices; }
    platform::Log& servicesLog() { return platform_->servicesLog; }
    QQmlApplicationEngine& engine() { return *engine_; }

    // Runs Qt's events until `done` holds or `timeoutMs` passed; whether it held.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs);
    // Waits for the app's animations to end, then for the scene to draw them.
    bool settle(int timeoutMs = 3000);

private:
    void windowActiveChanged();

    DesktopOptions options_;
    std::unique_ptr<DesktopPlatform> platform_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<ScreenBridge> bridge_;
    std::unique_ptr<CameraFeed> feed_;
    std::unique_ptr<Localizer> localizer_;
    std::unique_ptr<Appearance> appearance_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    bool wasActive_ = false;
};

// Finds a QML item by objectName under `root` (QML items are not QObject
// children of the window's content item, so walk childItems()).
QQuickItem* findItem(QQuickItem* root, const QString& objectName);

}  // namespace quillow::desktop
