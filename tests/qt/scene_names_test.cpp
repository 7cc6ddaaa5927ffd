// Every outlet and action name a scene's source hands the bridge is one the
// screen class it draws declares: checked for every scene of the layout,
// whether or not a test ever shows it, so a misspelled name in a rarely
// shown state cannot hide.

#include "SceneNameReader.h"

#include "app/harness/AppHarness.h"
#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace quillow::desktop {
namespace {

using testing::SceneName;
using testing::SceneNameReader;

class SceneNamesTest : public ::testing::Test {
protected:
    // What is wrong with the names `sceneFile` hands the bridge while it
    // draws a screen of `screenClass`, one line each.
    QStringList problemsInScene(const QString& sceneFile, const QString& screenClass) {
        if (!sources.hasFile(sceneFile)) return {QStringLiteral("%1: no scene file %2").arg(screenClass, sceneFile)};
        QStringList problems;
        for (const SceneName& named : sources.namesInScene(sceneFile, screenClass)) {
            const auto problem = [&](const QString& what) {
                problems << QStringLiteral("%1: %2").arg(named.where, what);
            };
            if (!harness.storyboard.knowsClass(named.screenClass.toStdString())) {
                problem(QStringLiteral("no screen class %1 (name %2)").arg(named.screenClass, named.name));
                continue;
            }
            auto* screen = screenOf(named.screenClass);
            if (!screen) {
                problem(
                    QStringLiteral("the layout makes no %1 to check %2 against").arg(named.screenClass, named.name));
                continue;
            }
            auto* outlet = screen->outletNamed(named.name.toStdString());
            if (named.use == SceneName::Use::Outlet && !outlet) {
                problem(QStringLiteral("%1 has no outlet %2").arg(named.screenClass, named.name));
            }
            if (named.use == SceneName::Use::Tap && !dynamic_cast<platform::Tappable*>(outlet) &&
                !screen->actionTable().find(named.name.toStdString())) {
                problem(QStringLiteral("%1 has no control or action %2").arg(named.screenClass, named.name));
            }
        }
        return problems;
    }

    // A screen of the class as the layout makes it, never shown: its
    // outlets and actions are the ones the class declares.
    platform::ViewControllerBase* screenOf(const QString& screenClass) {
        auto& screen = screens_[screenClass];
        if (!screen) screen = harness.storyboard.makeScreenOfClass(screenClass.toStdString());
        return screen.get();
    }

    // A scene of its own with `members` in it, as a slip would sit in a real one.
    void addProbeScene(const QString& members) {
        sources.setFile(QStringLiteral("ProbeScene.qml"),
                        QStringLiteral("import QtQuick\nimport Quillow.Host\n\nRectangle {\n    id: scene\n"
                                       "    property string screenClass\n%1\n}\n")
                            .arg(members));
    }

    app::AppHarness harness;
    SceneNameReader sources{QStringLiteral(QUILLOW_QML_SOURCE_DIR)};

private:
    std::map<QString, std::shared_ptr<platform::ViewControllerBase>> screens_;
};

TEST_F(SceneNamesTest, EveryScenesNamesAreDeclaredByTheClassItDraws) {
    QStringList problems;
    int scenes = 0;
    for (const auto& className : harness.storyboard.classNames()) {
        const auto sceneFile = QString::fromStdString(harness.storyboard.sceneFileFor(className));
        if (sceneFile.isEmpty()) continue;
        ++scenes;
        problems << problemsInScene(sceneFile, QString::fromStdString(className));
    }
    EXPECT_GT(scenes, 15);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SceneNamesTest, ScreenClassesTheScenesCompareWithAreKnown) {
    const auto compared = sources.comparedScreenClasses();
    EXPECT_FALSE(compared.empty());
    for (const auto& [screenClass, file] : compared) {
        EXPECT_TRUE(harness.storyboard.knowsClass(screenClass.toStdString()))
            << file.toStdString() << ": no screen class " << screenClass.toStdString();
    }
}

// The reader follows names through shared components: a settings row's
// name is its cell's outlet, and a row that runs an action taps that action
// and binds no outlet.
TEST_F(SceneNamesTest, NamesReachTheBridgeThroughSharedComponents) {
    const auto names =
        sources.namesInScene(QStringLiteral("SettingsScene.qml"), QStringLiteral("SettingsViewController"));
    const auto has = [&](SceneName::Use use, const char* name) {
        return std::any_of(names.begin(), names.end(), [&](const SceneName& named) {
            return named.use == use && named.name == QLatin1String(name) &&
                   named.screenClass == QLatin1String("SettingsViewController") &&
                   named.where.contains(QLatin1String("SettingsRow.qml"));
        });
    };
    EXPECT_TRUE(has(SceneName::Use::Outlet, "unit0"));
    EXPECT_TRUE(has(SceneName::Use::Tap, "unit0"));
    EXPECT_TRUE(has(SceneName::Use::Tap, "onCalibration:"));
    EXPECT_FALSE(has(SceneName::Use::Outlet, "calibrationTableViewCell"));
    EXPECT_FALSE(has(SceneName::Use::Tap, "calibrationTableViewCell"));
}

TEST_F(SceneNamesTest, ASlipInAnySceneIsReported) {
    struct Case {
        const char* screenClass;
        const char* members;
        const char* reported;  // empty: nothing is
    };
    const Case cases[] = {
        {"ViewController",
         R"(    OutletState { screen: scene.screenClass; name: "labelLux" }
    MouseArea { onClicked: Bridge.tap("onRetry:") })",
         ""},
        {"ViewController", R"(    OutletState { id: lux; screen: scene.screenClass; name: "labelLuxx" })",
         "ProbeScene.qml → OutletState.qml: ViewController has no outlet labelLuxx"},
        {"ViewController", R"(    MouseArea { onClicked: Bridge.tap("onRetyr:") })",
         "ProbeScene.qml: ViewController has no control or action onRetyr:"},
        {"ViewController", R"(    OutletState { screen: "ViewControler"; name: "labelLux" })",
         "ProbeScene.qml → OutletState.qml: no screen class ViewControler (name labelLux)"},
        // Through a shared component, its screen and names given by the scene.
        {"SettingsViewController", R"(    SettingsRow { screen: scene.screenClass; name: "unit9" })",
         "ProbeScene.qml → SettingsRow.qml → OutletState.qml: SettingsViewController has no outlet unit9"},
        {"SettingsViewController",
         R"(    SettingsRow {
        name: "calibrationTableViewCell"
        action: "onCalibrate:"
    })",
         "ProbeScene.qml → SettingsRow.qml: SettingsViewController has no control or action onCalibrate:"},
        {"ViewController",
         R"(    ModePanel { screen: scene.screenClass; outletName: "view_leafMode"; okAction: "onLeafModeOK:" })",
         "ProbeScene.qml → ModePanel.qml: ViewController has no control or action onLeafModeOK:"},
    };
    for (const auto& c : cases) {
        addProbeScene(QString::fromUtf8(c.members));
        const QString problems =
            problemsInScene(QStringLiteral("ProbeScene.qml"), QString::fromUtf8(c.screenClass)).join('\n');
        if (*c.reported == '\0') {
            EXPECT_TRUE(problems.isEmpty()) << c.members << "\n" << problems.toStdString();
        } else {
            EXPECT_TRUE(problems.contains(QString::fromUtf8(c.reported))) << c.members << "\n"
                                                                          << problems.toStdString();
        }
    }
}

}  // namespace
}  // namespace quillow::desktop
