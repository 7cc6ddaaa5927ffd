// The settings and FAQ tabs offscreen: rows clicked as a user would, check
// marks and the switch following the app, the suggestion and calibration
// sheets, and the copy-only menu of an answer reaching the clipboard.

#include "DesktopAppFixture.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "shell/CalibrationViewController.h"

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

// The calibration row shows the factor in the language's numbers; its sheet
// shows the app's texts, takes typing and says why it refuses a number.
TEST_F(SettingsSceneTest, TheCalibrationRowAndItsSheetShowTheirTexts) {
    struct Case {
        const char* language;
        int settingsTab;  // German has no quiz tab
        const char* row;
        const char* factor;
        const char* save;
        const char* refusal;
    };
    for (const Case& c : {Case{"en", 3, "Calibration", "1.00", "Save", "Enter a number from 0.50 to 2.00"},
                          Case{"de", 2, "Kalibrierung", "1,00", "Speichern", "Gib eine Zahl von 0,50 bis 2,00 ein"}}) {
        SCOPED_TRACE(c.language);
        WarningTrap trap;
        startApp({}, c.language);
        toTab(c.settingsTab, QStringLiteral("settingsScene"));
        const QString rowName = QStringLiteral("row_calibrationTableViewCell");
        ASSERT_TRUE(shown(rowName));
        EXPECT_EQ(item(rowName)->property("text").toString(), QString::fromUtf8(c.row));
        EXPECT_EQ(item(rowName)->property("detail").toString(), QStringLiteral("\u00d7 ") + QString::fromUtf8(c.factor));

        click(rowName);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("calibrationSave")); }));
        app->settle();
        auto* sheet = dynamic_cast<shell::CalibrationViewController*>(app->app().front());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(text(QStringLiteral("calibrationTitle")), QString::fromUtf8(c.row));
        EXPECT_FALSE(text(QStringLiteral("calibrationExplanation")).isEmpty());
        EXPECT_EQ(text(QStringLiteral("calibrationExplanation")), QString::fromStdString(sheet->labelExplanation.text()));
        EXPECT_EQ(text(QStringLiteral("calibrationSave")), QString::fromUtf8(c.save));
        EXPECT_EQ(text(QStringLiteral("calibrationReset")), QString::fromStdString(sheet->buttonReset.title()));
        EXPECT_EQ(text(QStringLiteral("calibrationCancel")), QString::fromStdString(sheet->buttonCancel.title()));
        EXPECT_EQ(text(QStringLiteral("factorField")), QString::fromUtf8(c.factor));
        EXPECT_FALSE(shown(QStringLiteral("calibrationMessage")));

        // A number out of range, typed as a user would: refused, with the reason.
        click(QStringLiteral("factorField"));
        QTest::keyClick(app->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(app->window(), Qt::Key_3);
        ASSERT_TRUE(waitFor([&] { return sheet->factorField.text() == "3"; }));
        click(QStringLiteral("calibrationSave"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("calibrationMessage")); }));
        EXPECT_EQ(text(QStringLiteral("calibrationMessage")), QString::fromUtf8(c.refusal));
        shoot(QStringLiteral("calibration-%1.png").arg(QLatin1String(c.language)));

        click(QStringLiteral("calibrationCancel"));
        EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("SettingsViewController"); }));
        EXPECT_FALSE(app->platform().defaultsStore->objectForKey(core::PreferenceKey::calibrationFactor));
        app.reset();
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
    }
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
