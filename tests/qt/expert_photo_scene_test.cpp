// The measurement scene's expert display and photos offscreen: the menu's
// actions reach the screen, the expert text, swatch and analysed square
// show, an opened photo is named with where its exposure came from, a photo
// that gives no reading says why, and the preview turns a photo as its EXIF
// orientation says.

#include "DesktopAppFixture.h"
#include "app/qt/DesktopApp.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

#include <array>
#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace quillow::desktop {
namespace {

using namespace platform::photo_testing;

class ExpertPhotoSceneTest : public testing::DesktopAppFixture {};

TEST_F(ExpertPhotoSceneTest, TheExpertDisplayShowsItsTextSwatchAndSquare) {
    startApp();
    toMeasurement();
    ASSERT_TRUE(app->bridge().tap(QStringLiteral("onToggle:")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("expertText")); }));
    EXPECT_TRUE(shown(QStringLiteral("debugViewColor")));
    // The swatch takes the average colour once the colour step has run
    // (one frame in four): the leaf's green.
    EXPECT_TRUE(waitFor([&] {
        const QColor colour = item(QStringLiteral("debugViewColor"))->property("color").value<QColor>();
        return colour.green() > colour.red() && colour.green() > 40;
    }));
    EXPECT_TRUE(shown(QStringLiteral("analysedSquare")));
    EXPECT_TRUE(shown(QStringLiteral("debugButton")));
    EXPECT_FALSE(shown(QStringLiteral("m_buttonBigEval")));
    shoot(QStringLiteral("expert-display.png"));

    click(QStringLiteral("debugButton"));  // the same switch
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("expertText")); }));
    EXPECT_TRUE(shown(QStringLiteral("m_buttonBigEval")));
}

TEST_F(ExpertPhotoSceneTest, AnOpenedPhotoIsNamedWithItsExposureSource) {
    TempFolder folder;
    PhotoExif apex;
    apex.exposure = Fraction{1, 60};
    apex.fNumber = Fraction{9, 5};
    apex.iso = 100;
    const auto path = folder.write("fern.jpg", encodeJpeg(64, 48, flat({60, 110, 50}), apex));
    startApp();
    toMeasurement();
    EXPECT_FALSE(shown(QStringLiteral("photoBar")));
    EXPECT_FALSE(app->feed().openPhoto(QStringLiteral("notes.txt")));
    ASSERT_TRUE(app->feed().openPhoto(QUrl::fromLocalFile(QString::fromStdString(path.string())).toString()));
    ASSERT_TRUE(waitFor([&] { return app->feed().exposureSource() == QStringLiteral("apex"); }));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("photoBar")); }));
    EXPECT_EQ(text(QStringLiteral("photoName")), QStringLiteral("fern.jpg"));
    // The scene hears of the finished photo with the next preview look.
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("photoExposureSource")) == QStringLiteral("exposure: time, aperture and ISO");
    })) << text(QStringLiteral("photoExposureSource")).toStdString();
    EXPECT_FALSE(shown(QStringLiteral("nextPhoto")));
    shoot(QStringLiteral("photo-opened.png"));
}

TEST_F(ExpertPhotoSceneTest, ThePhotoBarAndTheExpertButtonSpeakGerman) {
    TempFolder folder;
    PhotoExif bv;
    bv.brightness = Fraction{5, 1};
    const auto photos = folder / "photos";
    std::filesystem::create_directory(photos);
    writeFile(photos / "a.jpg", encodeJpeg(64, 48, flat({60, 110, 50}), bv));
    writeFile(photos / "b.heic.jpg", encodeJpeg(64, 48, flat({200, 200, 190}), bv));
    startApp({}, "de");
    toMeasurement();
    ASSERT_TRUE(app->feed().openPhoto(QString::fromStdString(photos.string())));
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("photoExposureSource")) == QStringLiteral("Belichtung: Helligkeitswert");
    })) << text(QStringLiteral("photoExposureSource")).toStdString();
    EXPECT_TRUE(shown(QStringLiteral("nextPhoto")));
    EXPECT_EQ(text(QStringLiteral("nextPhoto")), QStringLiteral("Weiter ›"));
    click(QStringLiteral("nextPhoto"));
    EXPECT_TRUE(waitFor([&] { return text(QStringLiteral("photoName")) == QStringLiteral("b.heic.jpg"); }));
    ASSERT_TRUE(app->bridge().tap(QStringLiteral("onToggle:")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("debugButton")); }));
    EXPECT_TRUE(waitFor(
        [&] { return text(QStringLiteral("photoExposureSource")) == QStringLiteral("Belichtung: Helligkeitswert"); }));
    shoot(QStringLiteral("photo-expert-de.png"));
}

// A photo read whole whose ISO is 0 gives no reading: the screen says why,
// with no number and no Evaluate, and the photo bar does not call it unreadable.
TEST_F(ExpertPhotoSceneTest, APhotoWithImpossibleExposureSaysWhyAndShowsNoNumber) {
    TempFolder folder;
    PhotoExif iso0;
    iso0.exposure = Fraction{1, 50};
    iso0.fNumber = Fraction{2, 1};
    iso0.iso = 0;
    const auto path = folder.write("iso0.jpg", encodeJpeg(64, 48, flat({60, 110, 50}), iso0));
    startApp();
    toMeasurement();
    ASSERT_TRUE(app->feed().openPhoto(QString::fromStdString(path.string())));
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("labelIntensity")) ==
               QStringLiteral("\nThis photo's exposure data cannot be right: ISO 0");
    })) << text(QStringLiteral("labelIntensity")).toStdString();
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("photoExposureSource")) == QStringLiteral("exposure data cannot be right");
    })) << text(QStringLiteral("photoExposureSource")).toStdString();
    EXPECT_TRUE(app->feed().photoError().isEmpty());
    EXPECT_FALSE(shown(QStringLiteral("m_buttonBigEval")));
    EXPECT_TRUE(text(QStringLiteral("labelLux")).trimmed().isEmpty()) << text(QStringLiteral("labelLux")).toStdString();
    EXPECT_TRUE(shown(QStringLiteral("cameraPreview"))) << "the photo is there; only its exposure is wrong";
    shoot(QStringLiteral("photo-impossible-exposure.png"));

    // A photo that can be measured, opened next, is measured again.
    PhotoExif good = iso0;
    good.iso = 100;
    ASSERT_TRUE(app->feed().openPhoto(
        QString::fromStdString(folder.write("good.jpg", encodeJpeg(64, 48, flat({60, 110, 50}), good)).string())));
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    EXPECT_FALSE(text(QStringLiteral("labelIntensity")).contains(QStringLiteral("exposure")));
}

// The photo camera given a named pipe: refused at once on the decoding
// worker, and the screen says the photo cannot be read rather than showing
// a number no frame made.
TEST_F(ExpertPhotoSceneTest, APhotoThatCannotBeReadShowsNoNumber) {
    TempFolder folder;
    const auto pipe = folder / "window.jpg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    DesktopOptions options;
    options.followActivation = false;
    options.launcher = [](const QString&, const QStringList&) { return true; };
    options.camera = platform::CaptureSystem::Kind::Photo;
    options.photoPath = pipe;
    app = std::make_unique<DesktopApp>(options);
    QString error;
    ASSERT_TRUE(app->start(&error)) << error.toStdString();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeStart")); }));
    click(QStringLiteral("welcomeStart"));
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("labelIntensity")) == QStringLiteral("\nThis photo cannot be read");
    })) << text(QStringLiteral("labelIntensity")).toStdString();
    EXPECT_FALSE(shown(QStringLiteral("m_buttonBigEval")));
    EXPECT_TRUE(text(QStringLiteral("labelLux")).trimmed().isEmpty()) << text(QStringLiteral("labelLux")).toStdString();
    EXPECT_EQ(app->feed().photoError(), QStringLiteral("is a named pipe, not a photo file"));
}

// The eight EXIF orientations as pixel mappings: the stored pixel that
// shows at (x, y) of the turned picture, for a stored picture of
// width × height.
QPoint storedPixel(int orientation, int x, int y, int width, int height) {
    switch (orientation) {
        case 2: return {width - 1 - x, y};               // mirrored left to right
        case 3: return {width - 1 - x, height - 1 - y};  // upside down
        case 4: return {x, height - 1 - y};              // mirrored top to bottom
        case 5: return {y, x};                           // rows become columns, top row on the left
        case 6: return {y, height - 1 - x};              // turned a quarter clockwise
        case 7: return {width - 1 - y, height - 1 - x};  // rows become columns, top row on the right, upside down
        case 8: return {width - 1 - y, x};               // turned a quarter anticlockwise
        default: return {x, y};
    }
}

TEST_F(ExpertPhotoSceneTest, ThePreviewTurnsEachOfTheEightOrientationsAsTheStandardSays) {
    // Six colours in 16-pixel blocks, three across and two down: every turn
    // and mirror of it looks different.
    constexpr int kBlock = 16, kWidth = 3 * kBlock, kHeight = 2 * kBlock;
    const std::array<std::array<Rgb, 3>, 2> blocks{
        {{{{220, 30, 30}, {30, 200, 40}, {30, 60, 220}}}, {{{230, 220, 40}, {230, 230, 230}, {20, 20, 20}}}}};
    const auto colourAt = [&](int x, int y) {
        return blocks[static_cast<std::size_t>(y / kBlock)][static_cast<std::size_t>(x / kBlock)];
    };
    // Each block's centre of the turned picture holds the colour of the
    // stored pixel the mapping names.
    const auto turnedRight = [&](const QImage& shown, int orientation) {
        const bool across = orientation >= 5;
        if (shown.size() != (across ? QSize(kHeight, kWidth) : QSize(kWidth, kHeight))) return false;
        for (int y = kBlock / 2; y < shown.height(); y += kBlock) {
            for (int x = kBlock / 2; x < shown.width(); x += kBlock) {
                const QPoint from = storedPixel(orientation, x, y, kWidth, kHeight);
                const Rgb want = colourAt(from.x(), from.y());
                const QColor got = shown.pixelColor(x, y);
                if (std::abs(got.red() - want.r) > 40 || std::abs(got.green() - want.g) > 40 ||
                    std::abs(got.blue() - want.b) > 40) {
                    return false;
                }
            }
        }
        return true;
    };
    TempFolder folder;
    startApp();
    toMeasurement();
    for (int orientation = 1; orientation <= 8; ++orientation) {
        PhotoExif exif;
        exif.brightness = Fraction{5, 1};
        exif.orientation = static_cast<std::uint16_t>(orientation);
        const auto path =
            folder.write("turned-" + std::to_string(orientation) + ".jpg", encodeJpeg(kWidth, kHeight, colourAt, exif));
        ASSERT_TRUE(app->feed().openPhoto(QString::fromStdString(path.string())));
        EXPECT_TRUE(waitFor([&] { return turnedRight(app->feed().image(), orientation); }))
            << "orientation " << orientation;
    }
}

}  // namespace
}  // namespace quillow::desktop
