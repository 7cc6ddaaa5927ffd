// The Photos screen in the desktop app: reached from the measurement menu, a
// folder read into rows as the workers finish while the window stays live,
// a row's mode changed in its own control, the rows saved to a spot and the
// screen saying so.

#include "DesktopAppFixture.h"
#include "app/qt/DesktopApp.h"
#include "tests/platform/camera/PhotoWriter.h"
#include "tests/platform/camera/TempFolder.h"

#include <QQuickItem>
#include <QTest>

#include <string>

namespace quillow::desktop {
namespace {

using namespace platform::photo_testing;
using testing::WarningTrap;

class PhotosSceneTest : public testing::DesktopAppFixture {
protected:
    void SetUp() override {
        PhotoExif tags;
        tags.brightness = Fraction{55, 10};
        tags.dateTimeOriginal = "2026:12:10 09:15:00";
        tags.offsetTimeOriginal = "+01:00";
        folder.write("kitchen.jpg", encodeJpeg(96, 72, flat({70, 120, 50}), tags));
        tags.brightness = Fraction{30, 10};
        tags.dateTimeOriginal = "2026:12:10 09:20:00";
        folder.write("hall.jpg", encodeJpeg(96, 72, flat({70, 120, 50}), tags));
        folder.write("notes.jpg", std::vector<unsigned char>{'t', 'e', 'x', 't'});
    }
    void openPhotosFromTheMenu() {
        toMeasurement();
        click(QStringLiteral("measureMenuButton"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("menuPhotos")); }));
        click(QStringLiteral("menuPhotos"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("buttonOpenFolder")); }));
        app->settle();
    }
    TempFolder folder;
};

TEST_F(PhotosSceneTest, AFolderIsReadIntoRowsAChangedModeAndASaveShow) {
    WarningTrap warnings;
    startApp();
    openPhotosFromTheMenu();
    EXPECT_TRUE(shown(QStringLiteral("labelEmpty")));

    // What the folder dialog hands the screen when a folder is chosen.
    ASSERT_TRUE(app->bridge().tap(QStringLiteral("onImport:") + QString::fromStdString(folder.path().string())));
    ASSERT_TRUE(waitFor([&] {
        return text(QStringLiteral("labelProgress")).startsWith(QStringLiteral("All 3 photos"));
    })) << text(QStringLiteral("labelProgress")).toStdString();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("photoRow_2")); }));
    EXPECT_FALSE(shown(QStringLiteral("labelEmpty")));
    EXPECT_FALSE(shown(QStringLiteral("buttonCancel")));

    // The first row (the earliest photo) to the window mode, through its own control.
    auto* mode = item(QStringLiteral("rowMode_0"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->property("currentIndex").toInt(), 0);
    QMetaObject::invokeMethod(mode, "activated", Q_ARG(int, 1));
    ASSERT_TRUE(waitFor([&] {
        return item(QStringLiteral("rowMode_0")) &&
               item(QStringLiteral("rowMode_0"))->property("currentIndex").toInt() == 1;
    }));

    // A spot's name typed, then every readable row saved.
    click(QStringLiteral("textFieldSpot"));
    for (const char key : std::string("Kitchen")) QTest::keyClick(app->window(), key);
    click(QStringLiteral("buttonSaveAll"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("labelMessage")); }));
    EXPECT_EQ(text(QStringLiteral("labelMessage")),
              QStringLiteral("Saved 2 photos to “Kitchen”. 1 photo without a reading was left out."));
    auto* journal = app->app().spotsAccess.journal();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(QStringLiteral("\n")).toStdString();

    // Escape closes the screen.
    QTest::keyClick(app->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("ViewController"); }));
}

TEST_F(PhotosSceneTest, TheSceneFitsAPhoneAndAWideWindow) {
    for (const testing::WindowSize size : {testing::WindowSize{390, 844}, testing::WindowSize{1280, 800}}) {
        SCOPED_TRACE(size.width);
        startApp(size);
        openPhotosFromTheMenu();
        ASSERT_TRUE(app->bridge().tap(QStringLiteral("onImport:") + QString::fromStdString(folder.path().string())));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("photoRow_2")); }));
        app->settle();
        const QRectF window(0, 0, size.width, size.height);
        for (const char* name : {"buttonOpenFiles", "buttonOpenFolder", "switchSubfolders", "photoRow_0",
                                 "textFieldSpot", "buttonSaveAll", "buttonSaveSelected", "buttonClose"}) {
            SCOPED_TRACE(name);
            const QRectF place = rect(QString::fromLatin1(name));
            EXPECT_TRUE(window.contains(place))
                << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        }
        // The table uses the width it has.
        EXPECT_GT(rect(QStringLiteral("photoRow_0")).width(), size.width * 0.9);
        shoot(QStringLiteral("photos-%1.png").arg(size.width));
        app.reset();
    }
}

}  // namespace
}  // namespace quillow::desktop
