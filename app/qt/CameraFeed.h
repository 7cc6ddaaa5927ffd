#pragma once

#include "platform/camera/Capture.h"
#include "platform/camera/ImageBuffer.h"

#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <memory>
#include <mutex>

class QJSEngine;
class QQmlEngine;

namespace quillow::desktop {

// NV12 (full range) to a small RGB picture: every `step`-th pixel, BT.601 or
// BT.709 as the buffer says.
QImage downscaledImage(const platform::ImageBuffer& buffer, int step);

// The picture turned for viewing as EXIF orientation `orientation` (1–8) says.
QImage orientedImage(const QImage& image, int orientation);

// The camera preview, the photo being measured and the light simulator. A
// few times a second while the camera films it takes the camera's last
// picture and, when it is a new one, converts it for the `image://camera/`
// provider; `serial` then changes so QML reloads it.
class CameraFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int serial READ serial NOTIFY serialChanged)
    Q_PROPERTY(bool simulated READ simulated CONSTANT)
    Q_PROPERTY(double lux READ lux NOTIFY sceneChanged)
    Q_PROPERTY(QString light READ light NOTIFY sceneChanged)
    Q_PROPERTY(QString target READ target NOTIFY sceneChanged)
    // The photo being measured: its file name, where its exposure came from
    // ("brightness", "apex"; "none" when it lacks exposure data, "impossible"
    // when its values cannot be right; empty while none is filmed), whether
    // it is being read, the reason it could not be, and whether there is a
    // next one.
    Q_PROPERTY(QString photoName READ photoName NOTIFY photoChanged)
    Q_PROPERTY(QString exposureSource READ exposureSource NOTIFY photoChanged)
    Q_PROPERTY(bool photoLoading READ photoLoading NOTIFY photoChanged)
    Q_PROPERTY(QString photoError READ photoError NOTIFY photoChanged)
    Q_PROPERTY(bool hasNextPhoto READ hasNextPhoto NOTIFY photoChanged)

public:
    CameraFeed(platform::CaptureSystem& camera, QObject* parent = nullptr);
    ~CameraFeed() override;
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // Whether the feed looks for new pictures: only while the camera films.
    bool watching() const { return timer_.isActive(); }

    // The feed of the app whose window the engine draws.
    static CameraFeed* create(QQmlEngine* engine, QJSEngine*);

    int serial() const { return serial_; }
    bool simulated() const { return camera_.kind() == platform::CaptureSystem::Kind::Scene; }
    double lux() const { return camera_.scene().lux; }
    QString light() const;   // white, blue, purple, red, custom
    QString target() const;  // leaf, paper, window

    // Changes the simulated scene; unknown names keep the current value.
    Q_INVOKABLE void setScene(double lux, const QString& light, const QString& target);

    QString photoName() const;
    QString exposureSource() const;
    bool photoLoading() const;
    QString photoError() const;
    bool hasNextPhoto() const { return camera_.photoAlbum().size() > 1; }

    // Measures the photo at `location` (a file URL or a path) or, for a
    // folder, its photos in name order. False for what is no JPEG or HEIC.
    Q_INVOKABLE bool openPhoto(const QString& location);
    // The folder's next photo.
    Q_INVOKABLE bool nextPhoto();
    // Whether `location` names a photo the app reads (for drag and drop).
    Q_INVOKABLE bool isPhoto(const QString& location) const;

    QImage image() const;
    // The centre square the colour step averages, from the same picture.
    QImage analysedSquare() const;
    // Tells QML the photo's state changed (the camera's photo observer).
    void notePhotoChanged();

public slots:
    void update();

signals:
    void serialChanged();
    void sceneChanged();
    void photoChanged();

private:
    void filmingChanged(bool filming);

    platform::CaptureSystem& camera_;
    QTimer timer_;
    std::shared_ptr<const platform::ImageBuffer> shown_;
    mutable std::mutex mutex_;
    QImage image_;
    QImage square_;
    // The photo state QML last heard of.
    platform::PhotoLoadStatus::State seenPhotoState_ = platform::PhotoLoadStatus::State::None;
    std::filesystem::path seenPhotoPath_;
    int serial_ = 0;
};

class CameraImageProvider final : public QQuickImageProvider {
public:
    explicit CameraImageProvider(const CameraFeed& feed)
        : QQuickImageProvider(QQuickImageProvider::Image), feed_(feed) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    const CameraFeed& feed_;
};

}  // namespace quillow::desktop
