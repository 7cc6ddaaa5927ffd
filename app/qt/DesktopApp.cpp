#include "app/qt/DesktopApp.h"

#include "app/qt/EngineSingleton.h"
#include "app/qt/PlantImageProvider.h"
#include "app/qt/WindowGeometry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// The scenes (Quillow) and the C++ types they see (Quillow.Host).
Q_IMPORT_QML_PLUGIN(QuillowPlugin)
Q_IMPORT_QML_PLUGIN(QuillowHostPlugin)

namespace quillow::desktop {

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // Quitting: the window's frame is remembered, and what is still only in
    // memory gets its last chance.
    if (platform_ && options_.rememberGeometry && window()) {
        rememberWindowGeometry(*platform_->defaultsStore, window()->geometry());
    }
    if (platform_) platform_->defaultsStore->synchronize();
    // Nothing runs from here on: queued tasks are dropped, which frees the
    // capture queue if it waits on the main thread, so it can be joined.
    if (platform_) platform_->loop.stop();
    engine_.reset();
    appearance_.reset();
    feed_.reset();
    bridge_.reset();
    app_.reset();
    platform_.reset();
}

bool DesktopApp::start(QString* error) {
    platform_ = std::make_unique<DesktopPlatform>(options_);
    app_ = std::make_unique<app::App>(platform_->services());
    bridge_ = std::make_unique<ScreenBridge>(*app_);
    feed_ = std::make_unique<CameraFeed>(platform_->camera);
    localizer_ = std::make_unique<Localizer>(*platform_->localization, platform_->numberLocale);
    appearance_ = std::make_unique<Appearance>(options_.appearance);

    engine_ = std::make_unique<QQmlApplicationEngine>();
    provideEngineSingleton(*engine_, *bridge_);
    provideEngineSingleton(*engine_, *localizer_);
    provideEngineSingleton(*engine_, *feed_);
    provideEngineSingleton(*engine_, platform_->notices);
    provideEngineSingleton(*engine_, *appearance_);
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_->addImageProvider(QStringLiteral("camera"), new CameraImageProvider(*feed_));
    engine_->addImageProvider(QStringLiteral("plant"),
                              new PlantImageProvider(QString::fromStdString(app_->images.folder())));
    QVariantMap frame{{QStringLiteral("width"), options_.width}, {QStringLiteral("height"), options_.height}};
    if (const auto remembered =
            options_.rememberGeometry ? rememberedWindowGeometry(*platform_->defaultsStore) : std::nullopt) {
        frame[QStringLiteral("width")] = remembered->width();
        frame[QStringLiteral("height")] = remembered->height();
        // A place on a screen that is gone would hide the window: the window
        // manager places it instead.
        if (QGuiApplication::screenAt(remembered->center())) {
            frame[QStringLiteral("x")] = remembered->x();
            frame[QStringLiteral("y")] = remembered->y();
        }
    }
    engine_->setInitialProperties(frame);
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Quillow/Main.qml")));
    if (!window()) {
        if (error) *error = QStringLiteral("the window's scene did not load");
        return false;
    }
    if (options_.followActivation) {
        connect(window(), &QWindow::activeChanged, this, &DesktopApp::windowActiveChanged);
    }
    // The measurement screen's height rules (font size, compact panels) follow
    // the window: they read the view's size the next time they run.
    const auto followWindowSize = [this] {
        if (auto* screen = app_->measureScreen(); screen && window()) {
            screen->view().setSize({static_cast<double>(window()->width()), static_cast<double>(window()->height())});
        }
    };
    connect(window(), &QWindow::widthChanged, this, followWindowSize);
    connect(window(), &QWindow::heightChanged, this, followWindowSize);
    app_->launch();
    return true;
}

QQuickWindow* DesktopApp::window() const {
    if (!engine_ || engine_->rootObjects().isEmpty()) return nullptr;
    return qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
}

void DesktopApp::windowActiveChanged() {
    const bool active = window() && window()->isActive();
    if (active == wasActive_) return;
    wasActive_ = active;
    if (active) {
        app_->postActive();
    } else {
        app_->postResign();
    }
}

bool DesktopApp::waitFor(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool DesktopApp::settle(int timeoutMs) {
    const bool ended = waitFor([this] { return platform_->animator.runningAnimations() == 0; }, timeoutMs);
    // Let the scene's replay of the last animation (and a stack's 350 ms
    // slide) reach its end and draw.
    QDeadlineTimer margin(400);
    waitFor([&margin] { return margin.hasExpired(); }, 500);
    return ended;
}

QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
    if (!root) return nullptr;
    if (root->objectName() == objectName) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = findItem(child, objectName)) return found;
    }
    return nullptr;
}

}  // namespace quillow::desktop
