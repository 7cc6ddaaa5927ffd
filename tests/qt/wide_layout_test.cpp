// The desktop app in a wide window: the camera beside the wheel and the
// result, a list beside the page it opened, lines of text no wider than a
// comfortable read; narrow, the phone layout as before.
#include "DesktopAppFixture.h"

#include "screens/plants/PlantDetailScenes.h"

namespace quillow::desktop {
namespace {

using testing::DesktopAppFixture;

// Each test starts the app at a given window size, drives it to a screen, lets it settle and then
// compares the rectangles of named items, so a check reads positions only once the layout has come
// to rest.
class WideLayoutTest : public DesktopAppFixture {
protected:
    // The longest a line of body text may be: about 80 characters.
    static constexpr double kReadableWidth = 640;

    // Opens the page through the scene's own call rather than a click on a row, so it works the
    // same in both layouts. A failed ASSERT in here leaves only this helper, not the test that
    // called it.
    void toPlantDetail(int plant) {
        app->bridge().selectTab(app->bridge().tabs().indexOf(QLatin1String("UINavigationController")));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("plantList")); }));
        auto* list = app->app().front();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(plants::openPlantDetail(*list, app->app().catalogue.entry(plant)));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("adviceText")); }));
        app->settle();
    }
    // Counts the list itself: 1 is the list alone, 2 is the list with a plant's page opened from
    // it.
    int stackDepth() {
        return static_cast<int>(app->bridge().navigationStack(QStringLiteral("MyTableViewController"))->rowCount());
    }
};

TEST_F(WideLayoutTest, TheMeasurementScreenPutsTheCameraBesideTheWheelAndTheResult) {
    struct Case {
        testing::WindowSize size;
        bool beside;
    };
    for (const Case& c : {Case{{390, 844}, false}, Case{{1280, 800}, true}}) {
        SCOPED_TRACE(c.size.width);
        startApp(c.size);
        toMeasurement();
        app->settle();
        const QRectF cameraView = rect(QStringLiteral("camView"));
        const QRectF wheel = rect(QStringLiteral("pickerFrame"));
        const QRectF evaluateButton = rect(QStringLiteral("m_buttonBigEval"));
        if (c.beside) {
            EXPECT_LE(cameraView.right(), wheel.left()) << "the wheel stands beside the camera";
            // At 1280 by 800 the camera must be at least 735 high, which is 800 less 64 and less
            // 1.
            EXPECT_GE(cameraView.height(), c.size.height - 64 - 1) << "the camera takes the whole height";
            // What is left for the wheel and the result is at most 640, so in a window 1280 wide
            // the camera reaches at least to x = 640.
            EXPECT_LE(app->window()->width() - cameraView.right(), kReadableWidth);
        } else {
            EXPECT_EQ(cameraView.width(), c.size.width) << "the phone layout: the camera over the wheel";
            EXPECT_LE(cameraView.bottom(), wheel.top());
        }
        EXPECT_LE(wheel.bottom(), evaluateButton.top());
        evaluate();
        app->settle();
        const QRectF advice = rect(QStringLiteral("label_plant_text"));
        EXPECT_LE(advice.width(), kReadableWidth);
        if (c.beside) {
            EXPECT_GE(advice.left(), cameraView.right());
        }
        // The app is closed before the next case, so the second size is tested on a fresh start
        // and not as a resize.
        app.reset();
    }
}

TEST_F(WideLayoutTest, ThePlantListStaysBesideThePlantItOpened) {
    startApp({1280, 800});
    toMeasurement();
    toPlantDetail(6);
    const QRectF list = rect(QStringLiteral("plantList"));
    const QRectF page = rect(QStringLiteral("detailScroll"));
    EXPECT_TRUE(shown(QStringLiteral("plantList"))) << "the list stays in view";
    EXPECT_LE(list.right(), page.left());
    EXPECT_LE(rect(QStringLiteral("adviceText")).width(), kReadableWidth);
    EXPECT_GE(rect(QStringLiteral("navigationBack")).left(), list.right()) << "back belongs to the page";

    // Another plant from the list replaces the page beside it.
    click(QStringLiteral("plantRow_0_1"));
    ASSERT_TRUE(waitFor(
        [&] { return app->bridge().screen() == QStringLiteral("PlantDetailViewController") && stackDepth() == 2; }));
    app->settle();
    // Had the second plant been pushed on top of the first, the depth would be 3 here.
    EXPECT_EQ(stackDepth(), 2);
    app->bridge().back();
    ASSERT_TRUE(waitFor([&] { return stackDepth() == 1; }));
    app->settle();
    // With the page popped the list stays where it is, and its neighbour shows the empty page.
    EXPECT_TRUE(shown(QStringLiteral("navigationEmptyPage")));
    shoot(QStringLiteral("wide-plants.png"));
}

TEST_F(WideLayoutTest, AWindowMadeWideOrNarrowChangesItsLayoutAtOnce) {
    startApp();
    toMeasurement();
    toPlantDetail(6);
    app->settle();
    EXPECT_FALSE(shown(QStringLiteral("navigationDivider")));
    EXPECT_EQ(rect(QStringLiteral("detailScroll")).left(), 0) << "narrow, the page covers the list";
    // The same running app is resized with the page still open, so the new layout has to come from
    // the size change alone.
    app->window()->resize(1280, 800);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("navigationDivider")); }));
    // The page must give up the left edge it held at 0 and leave more than 300 to the list.
    EXPECT_GT(rect(QStringLiteral("detailScroll")).left(), 300);
    EXPECT_TRUE(shown(QStringLiteral("plantList")));
    app->window()->resize(390, 844);
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("navigationDivider")); }));
    EXPECT_EQ(rect(QStringLiteral("detailScroll")).left(), 0);
}

}  // namespace
}  // namespace quillow::desktop
