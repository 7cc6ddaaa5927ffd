// The text window plus a 480 × 360 picture from an image provider, replaced
// four times a second: the desktop app's preview size and rate, with nothing
// else. What the app's filming is measured against.

#include "app/qt/FrameTimestamps.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickImageProvider>
#include <QTimer>

namespace {

class PictureProvider final : public QQuickImageProvider {
public:
    PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        // A new picture each time, as a camera gives: a shade that moves on.
        const int serial = id.toInt();
        QImage image(480, 360, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((serial * 7) % 360, 80, 160));
        QPainter painter(&image);
        painter.fillRect(160 + serial % 20, 120, 160, 120, QColor(230, 230, 220));
        if (size) *size = image.size();
        return image;
    }
};

class Serial : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
public:
    int value() const { return value_; }
    void next() {
        ++value_;
        emit valueChanged();
    }
signals:
    void valueChanged();

private:
    int value_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImageProvider(QStringLiteral("floor"), new PictureProvider);
    Serial serial;
    engine.rootContext()->setContextProperty(QStringLiteral("pictureSerial"), &serial);
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 390; height: 844; visible: true
            title: "floor-picture"
            Image {
                objectName: "picture"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: parent.height * 0.6
                fillMode: Image.PreserveAspectCrop
                cache: false
                source: pictureSerial.value > 0 ? "image://floor/" + pictureSerial.value : ""
            }
            Text { anchors.centerIn: parent; text: "Bright indirect light" }
        }
    )");
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;
    quillow::desktop::reportFrames(*window);
    bool pictureReported = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (pictureReported || serial.value() == 0) return;
            pictureReported = true;
            quillow::desktop::reportTimestamp("first-preview");
        },
        Qt::DirectConnection);
    QTimer timer;
    timer.setInterval(250);
    QObject::connect(&timer, &QTimer::timeout, &serial, &Serial::next);
    timer.start();
    serial.next();
    return QGuiApplication::exec();
}

#include "picture_window.moc"
