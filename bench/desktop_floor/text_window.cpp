// The lightest window a Qt Quick app can show: 390 × 844 with one Text.
// What the desktop app is measured against when idle and at launch.

#include "app/qt/FrameTimestamps.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 390; height: 844; visible: true
            title: "floor-text"
            Text { anchors.centerIn: parent; text: "Bright indirect light" }
        }
    )");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    quillow::desktop::reportFrames(*window);
    return QGuiApplication::exec();
}
