/*
 * Feeds QML with the camera's picture, the state of the photo being measured and the simulated
 * scene. While the camera films, a timer calls update, which converts a new camera buffer into a
 * small RGB preview and a centre square, stores both under a mutex and raises the serial.
 * CameraImageProvider then hands out copies of those images when QML asks for them. Photo changes
 * pass through notePhotoChanged, which also forgets the last buffer so that the next update
 * converts it again. The photo and scene getters read the camera directly and keep no copy.
 */
#include "app/qt/CameraFeed.h"

#include "app/qt/EngineSingleton.h"

#include <algorithm>
#include <filesystem>

#include <QTransform>
#include <QUrl>

namespace quillow::desktop {

namespace {

constexpr int kPreviewMilliseconds = 250;  // four looks a second
// A target, not an exact width, because the step is a whole number: 1920 pixels give step 4 and a
// width of 480, while 1280 give step 2 and a width of 640.
constexpr int kPreviewWidth = 480;

// Strong colours leave the byte range: luma 255 with a Cr offset of 127 gives a red of about 433
// in BT.601. Converting such a value to a byte without the clamp would be undefined.
std::uint8_t clamp8(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

}  // namespace

// Always returns a drawable image: a step below 1 counts as 1, and a buffer smaller than one step
// gives a single black pixel.
QImage downscaledImage(const platform::ImageBuffer& buffer, int step) {
    step = std::max(1, step);
    // Rounding down keeps the last sample inside the buffer: 1000 pixels at step 3 give 333
    // columns, the last read at 996.
    const int width = buffer.width() / step;
    const int height = buffer.height() / step;
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    out.fill(Qt::black);
    if (width <= 0 || height <= 0) return out;
    const bool bt709 = buffer.matrix() == platform::YCbCrMatrix::BT709;
    const double crToR = bt709 ? 1.5748 : 1.402;
    const double cbToG = bt709 ? 0.1873 : 0.344136;
    const double crToG = bt709 ? 0.4681 : 0.714136;
    const double cbToB = bt709 ? 1.8556 : 1.772;
    for (int y = 0; y < height; ++y) {
        const int sy = y * step;
        const std::uint8_t* luma = buffer.lumaRow(sy);
        // NV12 stores one Cb, Cr pair for each two by two block of pixels, so chroma has half as
        // many rows as luma.
        const std::uint8_t* chroma = buffer.chromaRow(sy / 2);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int sx = x * step;
            const double luminance = luma[sx];
            // Halving and doubling lands on the first byte of the pair: column 5 reads Cb at byte
            // 4 and Cr at byte 5. Subtracting 128 centres both on zero, which means no colour.
            const double cb = chroma[2 * (sx / 2)] - 128.0;
            const double cr = chroma[2 * (sx / 2) + 1] - 128.0;
            line[x] = qRgb(clamp8(luminance + crToR * cr), clamp8(luminance - cbToG * cb - crToG * cr),
                           clamp8(luminance + cbToB * cb));
        }
    }
    return out;
}

// Orientation 1 and any value outside 1 to 8 return the image unchanged. For 5 and 7 the order of
// mirror and turn matters: with 5, the top right corner is mirrored to the top left and then
// turned to the bottom left, as a transpose does. Turning first would leave it at the top right.
QImage orientedImage(const QImage& image, int orientation) {
    // Qt turns clockwise (y points down); a mirror comes first, left to right.
    QTransform turn;
    bool mirror = false;
    switch (orientation) {
        case 2: mirror = true; break;
        case 3: turn.rotate(180); break;
        case 4:
            mirror = true;
            turn.rotate(180);
            break;
        case 5:
            mirror = true;
            turn.rotate(270);
            break;  // the transpose
        case 6: turn.rotate(90); break;
        case 7:
            mirror = true;
            turn.rotate(90);
            break;  // the transverse
        case 8: turn.rotate(270); break;
        default: return image;
    }
    const QImage source = mirror ? image.mirrored(true, false) : image;
    return source.transformed(turn);
}

CameraFeed::CameraFeed(platform::CaptureSystem& camera, QObject* parent) : QObject(parent), camera_(camera) {
    timer_.setInterval(kPreviewMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &CameraFeed::update);
    // Looking only while the camera films: a stopped camera makes no new
    // picture, and an idle app should not wake up four times a second.
    camera_.setFilmingObserver([this](bool filming) { filmingChanged(filming); });
    // The camera may already be filming, so its present state is applied once by hand. If it is
    // not filming, this still runs one update.
    filmingChanged(camera_.isFilming());
}

// The observer captures `this`, so it must be removed before the feed goes away. The camera itself
// has to outlive the feed.
CameraFeed::~CameraFeed() { camera_.setFilmingObserver(nullptr); }

void CameraFeed::filmingChanged(bool filming) {
    if (filming) {
        timer_.start();
        return;
    }
    timer_.stop();
    update();  // the last picture, and the photo's state as filming ended
}

CameraFeed* CameraFeed::create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<CameraFeed>(engine); }

// The photo's state is checked before the picture because notePhotoChanged clears `shown_`. A
// buffer already shown is then converted again, now with the new photo's orientation.
void CameraFeed::update() {
    const auto& status = camera_.photoStatus();
    if (status.state != seenPhotoState_ || status.path != seenPhotoPath_) {
        seenPhotoState_ = status.state;
        seenPhotoPath_ = status.path;
        notePhotoChanged();
    }
    auto latest = camera_.lastImage();
    // Compares buffer identity, not content. Holding `shown_` keeps the old buffer alive, so a new
    // one cannot turn up at the same address and be missed.
    if (!latest || latest == shown_) return;
    shown_ = latest;
    const int step = std::max(1, latest->width() / kPreviewWidth);
    QImage converted = downscaledImage(*latest, step);
    // The colour step's square: 500 pixels of the frame (less for a smaller
    // frame) around its centre, in the preview's scale.
    const int side = std::min({500, latest->width(), latest->height()}) / step;
    QImage square = converted.copy((converted.width() - side) / 2, (converted.height() - side) / 2, side, side);
    const int orientation = camera_.filmsPhoto() ? camera_.photoStatus().orientation : 1;
    {
        // The slow conversion is done before locking, so a reader waits only while the two images
        // are replaced.
        std::lock_guard lock(mutex_);
        image_ = orientedImage(converted, orientation);
        square_ = std::move(square);
    }
    // Raised only after the images are stored, so a reload set off by the signal finds the new
    // picture.
    ++serial_;
    emit serialChanged();
}

QImage CameraFeed::image() const {
    std::lock_guard lock(mutex_);
    return image_;
}

QImage CameraFeed::analysedSquare() const {
    std::lock_guard lock(mutex_);
    return square_;
}

QString CameraFeed::photoName() const {
    const auto& status = camera_.photoStatus();
    if (status.state == platform::PhotoLoadStatus::State::None) return {};
    return QString::fromStdString(status.path.filename().string());
}

QString CameraFeed::exposureSource() const {
    if (!camera_.filmsPhoto() || camera_.photoStatus().state != platform::PhotoLoadStatus::State::Ready) return {};
    switch (camera_.photoStatus().exposureSource) {
        case platform::ExposureSource::BrightnessValue: return QStringLiteral("brightness");
        case platform::ExposureSource::Apex: return QStringLiteral("apex");
        case platform::ExposureSource::None: break;
    }
    // Reached only when the photo gave no exposure source. Values that were present but impossible
    // are told apart from missing ones.
    const auto& unavailable = camera_.photoStatus().exposureUnavailable;
    return unavailable && !unavailable->impossible.empty() ? QStringLiteral("impossible") : QStringLiteral("none");
}

bool CameraFeed::photoLoading() const {
    return camera_.photoStatus().state == platform::PhotoLoadStatus::State::Loading;
}

QString CameraFeed::photoError() const { return QString::fromStdString(camera_.photoStatus().error); }

namespace {

std::filesystem::path pathOf(const QString& location) {
    const QUrl url(location);
    const QString local = url.isLocalFile() ? url.toLocalFile() : location;
    return std::filesystem::path(local.toStdString());
}

}  // namespace

// Judges by name only and does not open the file. Any folder passes, even one without photos, and
// the error code keeps a failed lookup from throwing.
bool CameraFeed::isPhoto(const QString& location) const {
    const auto path = pathOf(location);
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored) || platform::PhotoAlbum::isPhotoName(path);
}

// On false the current photo stays. True means only that the location was accepted; photoLoading
// and photoError tell how the reading goes.
bool CameraFeed::openPhoto(const QString& location) {
    if (location.isEmpty() || !isPhoto(location)) return false;
    camera_.setPhoto(pathOf(location));
    notePhotoChanged();
    return true;
}

bool CameraFeed::nextPhoto() {
    const bool moved = camera_.nextPhoto();
    if (moved) notePhotoChanged();
    return moved;
}

void CameraFeed::notePhotoChanged() {
    shown_.reset();  // the same picture may need turning another way
    emit photoChanged();
}

QString CameraFeed::light() const {
    using Kind = platform::LightColour::Kind;
    switch (camera_.scene().light.kind) {
        case Kind::White: return QStringLiteral("white");
        case Kind::Blue: return QStringLiteral("blue");
        case Kind::Purple: return QStringLiteral("purple");
        case Kind::Red: return QStringLiteral("red");
        case Kind::Custom: break;
    }
    return QStringLiteral("custom");
}

QString CameraFeed::target() const {
    switch (camera_.scene().target) {
        case platform::Target::Leaf: return QStringLiteral("leaf");
        case platform::Target::Paper: return QStringLiteral("paper");
        case platform::Target::Window: break;
    }
    return QStringLiteral("window");
}

void CameraFeed::setScene(double lux, const QString& light, const QString& target) {
    platform::Scene scene = camera_.scene();
    // Zero is a valid darkness; a negative value, such as -1, leaves the brightness alone.
    if (lux >= 0) scene.lux = lux;
    if (light == QLatin1String("white")) scene.light = platform::LightColour::white();
    else if (light == QLatin1String("blue")) scene.light = platform::LightColour::blue();
    else if (light == QLatin1String("purple")) scene.light = platform::LightColour::purple();
    else if (light == QLatin1String("red")) scene.light = platform::LightColour::red();
    if (target == QLatin1String("leaf")) scene.target = platform::Target::Leaf;
    else if (target == QLatin1String("paper")) scene.target = platform::Target::Paper;
    else if (target == QLatin1String("window")) scene.target = platform::Target::Window;
    // Comes before the check for an unchanged scene, so choosing the values already set still
    // leaves the photo and returns to the simulator.
    if (camera_.kind() == platform::CaptureSystem::Kind::Scene && camera_.filmsPhoto()) {
        // Changing the scene goes back to filming it.
        camera_.clearPhoto();
        notePhotoChanged();
    }
    if (scene == camera_.scene()) return;
    camera_.setScene(scene);
    emit sceneChanged();
}

// Only the "square/" prefix of the id is examined; any other id gets the whole preview. Until the
// first picture is converted, a small plain image stands in.
QImage CameraImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = id.startsWith(QLatin1String("square/")) ? feed_.analysedSquare() : feed_.image();
    if (image.isNull()) {
        image = QImage(4, 3, QImage::Format_RGB32);
        image.fill(QColor(0x1f, 0x2a, 0x24));
    }
    // The result covers the requested size and may exceed it on one side: 480 by 270 asked for as
    // 100 by 100 comes out about 177 by 100. A request with a zero or negative side gets the
    // unscaled image.
    if (requestedSize.isValid() && !requestedSize.isEmpty()) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    if (size) *size = image.size();
    return image;
}

}  // namespace quillow::desktop
