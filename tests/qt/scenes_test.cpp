// The desktop app offscreen: every scene loads without a QML warning, and the
// main flows click through with the items showing what the screens say.

#include "DesktopAppFixture.h"
#include "app/qt/DesktopApp.h"
#include "app/qt/ScreenshotTour.h"
#include "core/PreferenceKeys.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <utility>

namespace quillow::desktop {
namespace {

using testing::kTimeoutMs;
using testing::WarningTrap;

class DesktopAppTest : public testing::DesktopAppFixture {};

TEST_F(DesktopAppTest, EverySceneLoadsWithoutAWarning) {
    WarningTrap trap;
    startApp();
    toMeasurement();
    for (int tab = 1; tab < 5; ++tab) {
        click(QStringLiteral("tabButton%1").arg(tab));
        ASSERT_TRUE(waitFor([&] { return app->bridge().selectedTab() == tab; }));
        // Each tab's scene loads and shows, whichever screen the tab holds.
        const QString loader = QStringLiteral("tab_") + app->bridge().tabs().at(tab);
        EXPECT_TRUE(waitFor([&] {
            auto* found = item(loader);
            return drawn(found) && found->property("status").toInt() == 1;  // Loader.Ready
        })) << loader.toStdString();
    }
    click(QStringLiteral("tabButton0"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    app->settle();

    // The scenes no flow shows by itself, made directly in the same engine
    // with what their hosts give them: the screen class they draw (and a
    // stack's root screen, here none).
    const QVariantMap stackInputs{{QStringLiteral("screenClass"), QStringLiteral("UINavigationController")},
                                  {QStringLiteral("rootClass"), QString()}};
    for (const auto& [scene, inputs] : std::initializer_list<std::pair<const char*, QVariantMap>>{
             {"BootScene", {{QStringLiteral("screenClass"), QStringLiteral("BootController")}}},
             {"WelcomeScene", {{QStringLiteral("screenClass"), QStringLiteral("WelcomeController")}}},
             {"WhatsNewScene", {{QStringLiteral("screenClass"), QStringLiteral("WhatsNewController")}}},
             {"InfoScene", {{QStringLiteral("screenClass"), QStringLiteral("InfoController")}}},
             {"PlaceholderScene", {{QStringLiteral("screenClass"), QStringLiteral("QuizzViewController")}}},
             {"TabsScene", {{QStringLiteral("screenClass"), QStringLiteral("UITabBarController")}}},
             {"MeasureScene", {{QStringLiteral("screenClass"), QStringLiteral("ViewController")}}},
             {"SettingsScene", {{QStringLiteral("screenClass"), QStringLiteral("SettingsViewController")}}},
             {"SuggestionScene", {{QStringLiteral("screenClass"), QStringLiteral("SuggestionController")}}},
             {"NavigationScene", stackInputs},
             {"FAQTopicsScene", {{QStringLiteral("screenClass"), QStringLiteral("FaqRootTableViewController")}}},
             {"FAQAnswerScene", {{QStringLiteral("screenClass"), QStringLiteral("FaqTableViewController")}}}}) {
        QQmlComponent component(&app->engine(),
                                QUrl(QStringLiteral("qrc:/qt/qml/Quillow/%1.qml").arg(QLatin1String(scene))));
        std::unique_ptr<QObject> made(component.createWithInitialProperties(inputs));
        EXPECT_NE(made, nullptr) << scene << ": " << component.errorString().toStdString();
        if (auto* madeItem = qobject_cast<QQuickItem*>(made.get()))
            madeItem->setParentItem(app->window()->contentItem());
        QCoreApplication::processEvents();
    }
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

// One table, kept by the screen libraries, says which scene draws which
// screen: every file named there compiles, and a class missing from it is a
// warning (which the scene tests fail on) rather than a silent placeholder.
TEST_F(DesktopAppTest, EveryScreenClassNamesASceneThatLoads) {
    startApp();
    const auto& storyboard = app->app().storyboard;
    for (const auto& name : storyboard.classNames()) {
        const auto file = storyboard.sceneFileFor(name);
        if (file.empty()) continue;  // drawn by the window itself, as the alert is
        const QString url = QStringLiteral("qrc:/qt/qml/Quillow/") + QString::fromStdString(file);
        QQmlComponent component(&app->engine(), QUrl(url));
        EXPECT_TRUE(component.isReady()) << name << " -> " << file << ": " << component.errorString().toStdString();
        // A scene draws the screen class its host gives it: one made without
        // is refused rather than drawing some other screen's outlets.
        std::unique_ptr<QObject> unnamed(component.create());
        EXPECT_EQ(unnamed, nullptr) << file;
        EXPECT_TRUE(
            component.errorString().contains(QStringLiteral("Required property screenClass was not initialized")))
            << file << ": " << component.errorString().toStdString();
        EXPECT_EQ(app->bridge().sceneFor(QString::fromStdString(name)), QString::fromStdString(file));
    }
    WarningTrap trap;
    EXPECT_EQ(app->bridge().sceneFor(QStringLiteral("QuizViewController")), QStringLiteral("PlaceholderScene.qml"));
    EXPECT_EQ(trap.warnings(),
              QStringList{QStringLiteral("Quillow scene: no scene for screen class QuizViewController")});
}

TEST_F(DesktopAppTest, LeafModeClicksThroughOnboardingEvaluateAndRetry) {
    startApp();
    app->platform().camera.setScene({800, platform::LightColour::white(), platform::Target::Leaf});
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeStart")); }));
    EXPECT_EQ(app->bridge().screen(), QStringLiteral("WelcomeController"));
    toMeasurement();

    // Measuring: instruction, wheel and Evaluate; no reading yet.
    EXPECT_TRUE(shown(QStringLiteral("tutoLabel")));
    EXPECT_TRUE(shown(QStringLiteral("picker")));
    EXPECT_FALSE(shown(QStringLiteral("labelIntensity")));
    EXPECT_FALSE(shown(QStringLiteral("m_buttonRetry")));
    shoot(QStringLiteral("leaf-measuring.png"));

    click(QStringLiteral("m_buttonBigEval"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonRetry")); }));
    auto* screen = app->app().measureScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isResult);
    EXPECT_TRUE(shown(QStringLiteral("labelIntensity")));
    EXPECT_EQ(text(QStringLiteral("labelIntensity")), QString::fromStdString(screen->labelIntensity.text()));
    EXPECT_FALSE(text(QStringLiteral("labelIntensity")).isEmpty());
    EXPECT_TRUE(shown(QStringLiteral("m_storyBar")));
    EXPECT_TRUE(shown(QStringLiteral("scrollview")));
    EXPECT_EQ(text(QStringLiteral("label_plant_name")), QString::fromStdString(screen->label_plant_name.text()));
    EXPECT_FALSE(shown(QStringLiteral("m_buttonBigEval")));
    EXPECT_FALSE(shown(QStringLiteral("picker")));
    // The leaf result names the class, not the number: the value stays transparent.
    EXPECT_FALSE(shown(QStringLiteral("labelLux")));
    shoot(QStringLiteral("leaf-result.png"));

    click(QStringLiteral("m_buttonRetry"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    EXPECT_FALSE(screen->isResult);
    EXPECT_FALSE(shown(QStringLiteral("m_buttonRetry")));
    EXPECT_FALSE(shown(QStringLiteral("labelIntensity")));
}

TEST_F(DesktopAppTest, PaperModeShowsItsPanelThenAResultWithTheBannerFadingIn) {
    startApp();
    app->platform().camera.setScene({3000, platform::LightColour::white(), platform::Target::Paper});
    toMeasurement();
    ASSERT_TRUE(chooseDetectionMode(*app, "detection_expert"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("view_paperMode")); }));
    EXPECT_FALSE(shown(QStringLiteral("view_leafMode")));
    EXPECT_TRUE(shown(QStringLiteral("debugTarget")));
    click(QStringLiteral("view_paperMode_ok"));
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("view_paperMode")); }));
    EXPECT_TRUE(shown(QStringLiteral("label_paper")));
    ASSERT_TRUE(framesFlow());

    click(QStringLiteral("m_buttonBigEval"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonRetry")); }));
    // The banner replays its fade: seen part-way, then at 0.9.
    bool partWay = false;
    auto* banner = item(QStringLiteral("viewModeSelected"));
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(waitFor([&] {
        const double alpha = banner->opacity();
        if (alpha > 0.05 && alpha < 0.85) partWay = true;
        return alpha > 0.89;
    }));
    EXPECT_TRUE(partWay);
    EXPECT_TRUE(shown(QStringLiteral("viewMode_label_paper")));
    EXPECT_TRUE(shown(QStringLiteral("labelLux")));
    EXPECT_EQ(text(QStringLiteral("labelLux")), QString::fromStdString(app->app().measureScreen()->labelLux.text()));
    shoot(QStringLiteral("paper-result.png"));

    click(QStringLiteral("m_buttonRetry"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    EXPECT_FALSE(shown(QStringLiteral("viewModeSelected")));
}

// The tour goes through every screen (and takes each away again) without a
// QML warning on the way.
TEST_F(DesktopAppTest, ScreenshotTourWritesEveryScreen) {
    WarningTrap trap;
    startApp();
    const QDir dir(QStringLiteral(QUILLOW_TEST_SHOTS "/tour"));
    QString error;
    const QStringList files = runScreenshotTour(*app, dir, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Each state in the phone's size and in a wide window.
    ASSERT_EQ(files.size(), 48);
    for (const QString& file : files) {
        const QImage image(file);
        const bool wide = file.endsWith(QLatin1String("-wide.png"));
        EXPECT_EQ(image.size(), wide ? kWideTourSize : QSize(390, 844)) << file.toStdString();
    }
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace quillow::desktop
