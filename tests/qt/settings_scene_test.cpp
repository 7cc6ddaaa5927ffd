// The settings and FAQ tabs offscreen: rows clicked as a user would, check
// marks and the switch following the app, the suggestion sheet, and the
// copy-only menu of an answer reaching the clipboard.

#include "DesktopAppFixture.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

class SettingsSceneTest : public testing::DesktopAppFixture {
protected:
    void toTab(int tab, const QString& sceneItem) {
        toMeasurement();
        click(QStringLiteral("tabButton%1").arg(tab));
        ASSERT_TRUE(waitFor([&] { return shown(sceneItem); })) << sceneItem.toStdString();
        app->settle();
    }
};

TEST_F(SettingsSceneTest, ClickedRowsMoveTheCheckMarkAndTheSwitchFollowsTheApp) {
    WarningTrap trap;
    startApp();
    toTab(3, QStringLiteral("settingsScene"));
    EXPECT_TRUE(shown(QStringLiteral("check_unit0")));
    EXPECT_FALSE(shown(QStringLiteral("check_unit2")));

    click(QStringLiteral("row_unit2"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("check_unit2")); }));
    EXPECT_FALSE(shown(QStringLiteral("check_unit0")));
    EXPECT_EQ(core::storedString(*app->platform().defaultsStore, core::PreferenceKey::unit), "unit_Fc");

    click(QStringLiteral("regionSwitch"));
    ASSERT_TRUE(waitFor([&] { return app->app().state.isSouthernHemisphere; }));
    EXPECT_TRUE(waitFor([&] { return item(QStringLiteral("regionSwitch"))->property("on").toBool(); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SettingsSceneTest, TheSuggestionSheetOpensAndCancels) {
    startApp();
    toTab(3, QStringLiteral("settingsScene"));
    // The links sit at the end of the list: scroll there as a user would.
    auto* list = item(QStringLiteral("settingsList"));
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    app->settle();
    click(QStringLiteral("row_suggestionTableViewCell"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("writeButton")); }));
    shoot(QStringLiteral("suggestion.png"));
    click(QStringLiteral("cancelButton"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("SettingsViewController"); }));
}

TEST_F(SettingsSceneTest, SwedishHasNoHemisphereSection) {
    startApp({}, "sv");
    // Swedish has no quiz tab: the settings come third.
    toTab(2, QStringLiteral("settingsScene"));
    EXPECT_FALSE(shown(QStringLiteral("southSection")));
    EXPECT_FALSE(shown(QStringLiteral("row_suggestionTableViewCell")));
    EXPECT_TRUE(shown(QStringLiteral("row_unit0")));
}

TEST_F(SettingsSceneTest, AnAnswerCopiesToTheClipboardFromItsMenu) {
    WarningTrap trap;
    startApp();
    toTab(4, QStringLiteral("faqTopicsScene"));
    click(QStringLiteral("row_topic0"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("copyable_answer0")); }));
    app->settle();
    auto* label = item(QStringLiteral("copyable_answer0"));
    ASSERT_NE(label, nullptr);
    const QPointF centre = label->mapToScene(QPointF(label->width() / 2, label->height() / 2));
    QTest::mouseClick(app->window(), Qt::RightButton, {}, centre.toPoint());
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("copyMenu_answer0")); }));
    click(QStringLiteral("copyMenu_answer0"));
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("copyMenu_answer0")); }));
    const auto& copied = app->app().window.pasteboard().string();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), *copied);

    click(QStringLiteral("faqBackButton"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("FaqRootTableViewController"); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace quillow::desktop
