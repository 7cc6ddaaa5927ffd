// Only the screen in front takes input: a click where a screen beneath has a
// control, on a part of the front screen that has none, stops at the front
// screen; keys typed go to the front screen, not to a field beneath it.

#include "DesktopAppFixture.h"

#include <QQuickItem>
#include <QTest>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

class FrontSceneInputTest : public testing::DesktopAppFixture {
protected:
    // The spots list, with one spot and a reading, presented from the measurement screen.
    void toSpotsList() { toSpotsListWithOneSpot(); }
    static bool within(QQuickItem* item, QQuickItem* ancestor) {
        for (; item; item = item->parentItem()) {
            if (item == ancestor) return true;
        }
        return false;
    }
    // The front scene's own items at `point` that take a mouse press (the
    // scene's backstop aside): the click's premise is that there is none.
    static QStringList controlsAt(QQuickItem* root, QPointF point) {
        QStringList found;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (!at->isVisible()) return;
            if (at->acceptedMouseButtons() != Qt::NoButton &&
                !at->objectName().startsWith(QStringLiteral("sceneBackstop_")) &&
                at->contains(at->mapFromScene(point))) {
                found << (at->objectName().isEmpty() ? QString::fromUtf8(at->metaObject()->className())
                                                     : at->objectName());
            }
            for (auto* child : at->childItems()) visit(child);
        };
        visit(root);
        return found;
    }
};

TEST_F(FrontSceneInputTest, AClickOverAControlOfAScreenBeneathStopsAtTheFrontScreen) {
    struct Case {
        const char* front;         // the screen brought in front
        const char* frontScene;    // its scene
        const char* lowerScene;    // a scene beneath it
        const char* lowerControl;  // a control of that scene
    };
    for (const Case& c :
         {Case{"SpotDetailViewController", "scene_SpotDetailViewController", "scene_SpotsViewController",
               "buttonClose"},
          Case{"SpotsViewController", "scene_UINavigationController", "scene_UITabBarController", "spotsButton"}}) {
        SCOPED_TRACE(c.front);
        startApp();
        toSpotsList();
        if (QLatin1String(c.front) == QLatin1String("SpotDetailViewController")) {
            click(QStringLiteral("spotRow_0"));
            ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String(c.front); }));
            ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("labelDli")); }));
            app->settle();
        }
        QQuickItem* lower = item(QString::fromUtf8(c.lowerScene));
        QQuickItem* control = findItem(lower, QString::fromUtf8(c.lowerControl));
        QQuickItem* front = item(QString::fromUtf8(c.frontScene));
        ASSERT_NE(control, nullptr);
        ASSERT_NE(front, nullptr);
        ASSERT_TRUE(control->isVisible());
        // A point of the control that the front scene leaves bare.
        std::optional<QPointF> bare;
        for (double fy = 0.5; fy > 0.05 && !bare; fy -= 0.1) {
            for (double fx = 0.5; fx < 0.96 && !bare; fx += 0.1) {
                const QPointF point = control->mapToScene(QPointF(control->width() * fx, control->height() * fy));
                if (controlsAt(front, point).isEmpty()) bare = point;
            }
        }
        ASSERT_TRUE(bare.has_value()) << "the front scene has controls all over " << c.lowerControl;

        WarningTrap trap;
        QTest::mousePress(app->window(), Qt::LeftButton, {}, bare->toPoint());
        QQuickItem* grabber = app->window()->mouseGrabberItem();
        EXPECT_FALSE(within(grabber, lower))
            << "the press went to " << (grabber ? grabber->objectName().toStdString() : std::string("nothing"));
        QTest::mouseRelease(app->window(), Qt::LeftButton, {}, bare->toPoint());
        app->settle();
        EXPECT_EQ(app->bridge().screen(), QLatin1String(c.front));
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
        app.reset();
    }
}

TEST_F(FrontSceneInputTest, KeysGoToTheFrontScreenNotToAFieldBeneath) {
    startApp();
    toMeasurement();
    click(QStringLiteral("tabButton1"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("plantList")); }));
    click(QStringLiteral("plantSearchField"));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("plantSearchField"))->hasActiveFocus(); }));
    auto* plants = app->app().screenNamed("MyTableViewController");
    ASSERT_NE(plants, nullptr);

    // A plant's page over the list: what is typed no longer searches the list.
    app->bridge().selectRow(QStringLiteral("tableView"), 0, 0);
    ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("PlantDetailViewController"); }));
    app->settle();
    EXPECT_FALSE(item(QStringLiteral("plantSearchField"))->hasActiveFocus());
    WarningTrap trap;
    for (const char key : {'f', 'i', 'c', 'u', 's'}) QTest::keyClick(app->window(), key);
    app->settle();
    EXPECT_EQ(text(QStringLiteral("plantSearchField")), QString());
    EXPECT_EQ(app->bridge().screen(), QStringLiteral("PlantDetailViewController"));
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace quillow::desktop
