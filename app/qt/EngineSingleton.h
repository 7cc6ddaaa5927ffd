#pragma once

#include <QByteArray>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QtGlobal>

namespace quillow::desktop {

// The scenes' singletons (Bridge, L10n, CameraFeed, Notices) are objects of
// one running app. The desktop app hands each of them to the engine that draws
// its window, and the type's static `create`, which QML calls once per engine,
// takes it back from there. Nothing is kept per process, so apps made one
// after another in one process (the offscreen tests) never see each other's.

template <typename T>
QByteArray engineSingletonKey() {
    return QByteArrayLiteral("quillowSingleton:") + T::staticMetaObject.className();
}

template <typename T>
void provideEngineSingleton(QQmlEngine& engine, T& object) {
    engine.setProperty(engineSingletonKey<T>().constData(), QVariant::fromValue(static_cast<QObject*>(&object)));
}

// The engine's instance of T, owned by the app (QML never deletes it); null,
// with a warning, for an engine no desktop app set up.
template <typename T>
T* engineSingleton(QQmlEngine* engine) {
    T* object = engine
                    ? qobject_cast<T*>(engine->property(engineSingletonKey<T>().constData()).template value<QObject*>())
                    : nullptr;
    if (!object) {
        qWarning("Quillow scene: no %s for this engine", T::staticMetaObject.className());
        return nullptr;
    }
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

}  // namespace quillow::desktop
