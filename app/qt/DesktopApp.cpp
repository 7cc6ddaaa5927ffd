#include "app/qt/DesktopApp.h"

#include "app/qt/PlantImageProvider.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuillowPlugin)

namespace quillow::desktop {

namespace {

constexpr const char* kHostProperty = "quillowDesktopApp";

DesktopApp* hostOf(QQmlEngine* engine) {
    return engine ? static_cast<DesktopApp*>(engine->property(kHostProperty).value<QObject*>()) : nullptr;
}

template <typename T>
QObject* owned(T* object) {
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

// The scenes' singletons, once per process; each engine answers with its
// own app's objects, so several apps (tests) can run one after another.
void registerSingletons() {
    static const bool registered = [] {
        constexpr const char* kUri = "Quillow.Host";
        qmlRegisterSingletonType<ScreenBridge>(kUri, 1, 0, "Bridge", [](QQmlEngine* engine, QJSEngine*) {
            return owned(&hostOf(engine)->bridge());
        });
        qmlRegisterSingletonType<Localizer>(kUri, 1, 0, "L10n", [](QQmlEngine* engine, QJSEngine*) {
            return owned(&hostOf(engine)->localizer());
        });
        qmlRegisterSingletonType<CameraFeed>(kUri, 1, 0, "CameraFeed", [](QQmlEngine* engine, QJSEngine*) {
            return owned(&hostOf(engine)->feed());
        });
        qmlRegisterSingletonType<DesktopNotices>(kUri, 1, 0, "Notices", [](QQmlEngine* engine, QJSEngine*) {
            return owned(&hostOf(engine)->notices());
        });
        qmlRegisterUncreatableType<OutletObject>(kUri, 1, 0, "OutletObject", QStringLiteral("outlets come from Bridge"));
        qmlRegisterUncreatableType<RowListModel>(kUri, 1, 0, "RowListModel", QStringLiteral("rows come from outlets"));
        qmlRegisterUncreatableType<ScreenListModel>(kUri, 1, 0, "ScreenListModel",
                                                    QStringLiteral("screen lists come from Bridge"));
        return true;
    }();
    (void)registered;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // Quitting: what is still only in memory gets its last chance.
    if (platform_) platform_->defaultsStore->synchronize();
    // Nothing runs from here on: queued tasks are dropped, which frees the
    // capture queue if it waits on the main thread, so it can be joined.
    if (platform_) platform_->loop.stop();
    engine_.reset();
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
    localizer_ = std::make_unique<Localizer>(*platform_->localization);

    registerSingletons();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine_->addImageProvider(QStringLiteral("camera"), new CameraImageProvider(*feed_));
    engine_->addImageProvider(QStringLiteral("plant"), new PlantImageProvider(QString::fromStdString(app_->images.folder())));
    engine_->setInitialProperties({{QStringLiteral("width"), options_.width},
                                   {QStringLiteral("height"), options_.height}});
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
