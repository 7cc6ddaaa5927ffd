// The window draws what changes on screen and nothing else: a camera frame
// whose reading is hidden leaves the scene alone, and with the camera stopped
// the app does not look for new pictures.

#include "DesktopAppFixture.h"

#include "platform/camera/SceneModel.h"
#include "screens/measure/ViewController.h"

#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillow::desktop {
namespace {

class QuietWindowTest : public testing::DesktopAppFixture {
protected:
    measure::ViewController& screen() { return *app->app().measureScreen(); }

    // Films one frame of `lux` and waits until the screen has measured it.
    void film(double lux, std::uint64_t index) {
        platform::Scene scene;
        scene.lux = lux;
        const auto before = screen().labelLux.revision();
        app->platform().camera.deliverFrame(platform::makeSampleBuffer(scene, {.frameIndex = index}));
        ASSERT_TRUE(waitFor([&] { return screen().labelLux.revision() != before; })) << lux;
    }
};

TEST_F(QuietWindowTest, FramesWithTheReadingHiddenLeaveTheWindowUndrawn) {
    camera = platform::CaptureSystem::Kind::Manual;
    startApp();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeStart")); }));
    click(QStringLiteral("welcomeStart"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    film(6000, 0);
    app->settle();
    ASSERT_TRUE(screen().labelLux.isHidden()) << "live leaf readings show the class alone";
    auto* value = item(QStringLiteral("labelLux"));
    ASSERT_NE(value, nullptr);

    QSignalSpy drawn(app->window(), &QQuickWindow::frameSwapped);
    QSignalSpy valueText(value, SIGNAL(textChanged(QString)));
    const auto revisionBefore = screen().labelLux.revision();
    constexpr int kFrames = 30;
    // Two values of one class, turn about: the value changes with every frame, the class does not.
    for (int frame = 1; frame <= kFrames; ++frame) film(frame % 2 ? 4000 : 6000, static_cast<std::uint64_t>(frame));
    app->settle();

    EXPECT_EQ(screen().labelLux.revision() - revisionBefore, static_cast<std::uint64_t>(kFrames))
        << "the outlet still follows every frame, for the dumps and the expert text";
    EXPECT_EQ(valueText.count(), 0) << "the hidden value's text is left alone";
    // Neither the value nor the scale's cursor shows: nothing to draw.
    EXPECT_LE(drawn.count(), 1) << "the window drew " << drawn.count() << " times for " << kFrames
                                << " frames that change nothing on screen";
}

TEST_F(QuietWindowTest, TheFeedLooksForPicturesOnlyWhileTheCameraFilms) {
    startApp();
    toMeasurement();
    EXPECT_TRUE(app->feed().watching());
    const QString tabs[] = {QStringLiteral("tabButton3"), QStringLiteral("tabButton1"), QStringLiteral("tabButton4")};
    for (const QString& tab : tabs) {
        click(tab);
        ASSERT_TRUE(waitFor([&] { return !app->platform().camera.isFilming(); })) << tab.toStdString();
        EXPECT_FALSE(app->feed().watching()) << tab.toStdString() << ": nothing films, nothing to look for";
        click(QStringLiteral("tabButton0"));
        ASSERT_TRUE(waitFor([&] { return app->platform().camera.isFilming(); }));
        EXPECT_TRUE(app->feed().watching()) << "back on the Measure tab the preview follows the camera again";
        ASSERT_TRUE(framesFlow());
    }
}

}  // namespace
}  // namespace quillow::desktop
