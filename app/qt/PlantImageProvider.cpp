#include "app/qt/PlantImageProvider.h"

#include "platform/ui/ImageLibrary.h"
#include "screens/plants/PlantPicture.h"

#include <QImageReader>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace quillow::desktop {

namespace {

constexpr int kDefaultSide = 600;
constexpr int kLargestSide = 1200;
// Decoded pictures kept, in kilobytes: the whole catalogue's thumbnails and a few large photos.
constexpr int kCacheKilobytes = 48 * 1024;

QColor qtColour(const platform::Colour& colour) {
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.alpha));
}

}  // namespace

PlantImageProvider::PlantImageProvider(QString folder)
    : QQuickImageProvider(QQuickImageProvider::Image), folder_(std::move(folder)) {
    cache_.setMaxCost(kCacheKilobytes);
}

int PlantImageProvider::decodedPhotos() const {
    QMutexLocker lock(&mutex_);
    return decoded_;
}

QImage PlantImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const auto question = id.indexOf(QLatin1Char('?'));
    const QString name = QUrl::fromPercentEncoding(id.left(question < 0 ? id.size() : question).toUtf8());
    const QUrlQuery query(question < 0 ? QString() : id.mid(question + 1));

    int side = query.queryItemValue(QStringLiteral("size")).toInt();
    if (side <= 0) side = std::max(requestedSize.width(), requestedSize.height());
    if (side <= 0) side = kDefaultSide;
    side = std::clamp(side, 16, kLargestSide);

    QImage image = name.isEmpty() ? QImage() : photo(name, side);
    if (image.isNull()) {
        QColor colour(QUrl::fromPercentEncoding(query.queryItemValue(QStringLiteral("tint")).toUtf8()));
        if (!colour.isValid())
            colour = qtColour(plants::lightClassColour(query.queryItemValue(QStringLiteral("light")).toInt()));
        image = drawnPlant(side, colour);
    }
    if (size) *size = image.size();
    return image;
}

QImage PlantImageProvider::photo(const QString& name, int side) {
    const QString key = name + QLatin1Char('@') + QString::number(side);
    {
        QMutexLocker lock(&mutex_);
        if (const QImage* kept = cache_.object(key)) return *kept;
    }
    // The same checks as the core's (safe name, whole file); the core logged a bad one already.
    const auto file = platform::ImageLibrary::fileFor(folder_.toStdString(), name.toStdString());
    if (!file) return {};
    QImageReader reader(QString::fromStdString(file->string()));
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && std::max(full.width(), full.height()) > side) {
        // Scaling while decoding: the JPEG decoder skips what it would throw away.
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatio));
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) return {};
    decoded = decoded.convertToFormat(QImage::Format_RGB32);
    QMutexLocker lock(&mutex_);
    ++decoded_;
    cache_.insert(key, new QImage(decoded), std::max<qsizetype>(1, decoded.sizeInBytes() / 1024));
    return decoded;
}

QImage PlantImageProvider::drawnPlant(int side, const QColor& colour) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    // A leaf leaning to the right, its tip up: two curves meeting at base and tip.
    const QPointF base(0.34 * s, 0.80 * s);
    const QPointF tip(0.70 * s, 0.20 * s);
    QPainterPath leaf(base);
    leaf.cubicTo(QPointF(0.12 * s, 0.52 * s), QPointF(0.36 * s, 0.22 * s), tip);
    leaf.cubicTo(QPointF(0.80 * s, 0.50 * s), QPointF(0.60 * s, 0.78 * s), base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawPath(leaf);
    // The midrib and a short stem, in the background's colour darkened.
    QPen rib(colour.darker(135), std::max(1.0, s * 0.018), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(rib);
    painter.setBrush(Qt::NoBrush);
    QPainterPath midrib(QPointF(0.28 * s, 0.88 * s));
    midrib.quadTo(QPointF(0.46 * s, 0.56 * s), QPointF(0.66 * s, 0.26 * s));
    painter.drawPath(midrib);
    return image;
}

}  // namespace quillow::desktop
