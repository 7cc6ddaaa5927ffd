// The measurement scene's expert display and photos offscreen: the menu's
// actions reach the screen, the expert text, swatch and analysed square
// show, and an opened photo is named with where its exposure came from.

#include "DesktopAppFixture.h"
#include "app/qt/DesktopApp.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>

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
    EXPECT_TRUE(waitFor([&] {
        return text(QStringLiteral("photoExposureSource")) == QStringLiteral("Belichtung: Helligkeitswert");
    }));
    shoot(QStringLiteral("photo-expert-de.png"));
}

}  // namespace
}  // namespace quillow::desktop
