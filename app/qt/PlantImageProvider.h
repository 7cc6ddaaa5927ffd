#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

namespace quillow::desktop {

// The plant pictures for the scenes: `image://plant/NAME?size=S&light=L`.
// NAME is the catalogue's image name ("01_jadePlant.png", percent-encoded),
// S the longest side wanted in pixels (default 600; a photo is never
// enlarged) and L the plant's light code (2, 3, 4), whose colour the drawn
// picture of a plant without a photo takes; `tint=%23RRGGBB` gives that colour
// directly. Each photo is decoded once per size and kept, so a list of
// thumbnails scrolls without decoding again. Safe on QML's loader threads.
class PlantImageProvider : public QQuickImageProvider {
public:
    explicit PlantImageProvider(QString folder);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The picture drawn for a plant without a photo: a leaf on its light colour.
    static QImage drawnPlant(int side, const QColor& colour);
    // How many photos were decoded (each once per size).
    int decodedPhotos() const;

private:
    QImage photo(const QString& name, int side);

    QString folder_;
    mutable QMutex mutex_;
    QCache<QString, QImage> cache_;
    int decoded_ = 0;
};

}  // namespace quillow::desktop
