// The settings and FAQ tabs offscreen: rows clicked as a user would, check
// marks and the switch following the app, the suggestion and calibration
// sheets, and the copy-only menu of an answer reaching the clipboard.

#include "DesktopAppFixture.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "shell/CalibrationViewController.h"

#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <functional>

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
        EXPECT_EQ(item(rowName)->property("detail").toString(),
                  QStringLiteral("\u00d7 ") + QString::fromUtf8(c.factor));

        click(rowName);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("calibrationSave")); }));
        app->settle();
        auto* sheet = dynamic_cast<shell::CalibrationViewController*>(app->app().front());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(text(QStringLiteral("calibrationTitle")), QString::fromUtf8(c.row));
        EXPECT_FALSE(text(QStringLiteral("calibrationExplanation")).isEmpty());
        EXPECT_EQ(text(QStringLiteral("calibrationExplanation")),
                  QString::fromStdString(sheet->labelExplanation.text()));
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

// The copy bubble stands clear of the text it copies, says "Copied" once the
// clipboard has the text, and goes with a click elsewhere or Escape.
TEST_F(SettingsSceneTest, AnAnswersCopyBubbleLeavesTheTextReadableAndConfirmsTheCopy) {
    WarningTrap trap;
    startApp();
    toTab(4, QStringLiteral("faqTopicsScene"));
    click(QStringLiteral("row_topic0"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("copyable_answer0")); }));
    app->settle();
    const auto& menu = app->app().window.editMenu();
    auto rightClick = [&](const QString& name) {
        const QRectF bounds = rect(name);
        QTest::mouseClick(app->window(), Qt::RightButton, {}, bounds.center().toPoint());
    };
    const QString bubble = QStringLiteral("copyMenu_answer1");
    const QString command = QStringLiteral("copyCommand_answer1");

    rightClick(QStringLiteral("copyable_answer1"));
    ASSERT_TRUE(waitFor([&] { return shown(bubble); }));
    EXPECT_FALSE(rect(bubble).intersects(rect(QStringLiteral("copyableText_answer1"))))
        << "the bubble covers the text it copies";
    EXPECT_EQ(text(command), QStringLiteral("Copy"));
    click(command);
    ASSERT_TRUE(waitFor([&] { return text(command).contains(QStringLiteral("Copied")); }));
    EXPECT_TRUE(shown(bubble));
    const auto& copied = app->app().window.pasteboard().string();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, text(QStringLiteral("copyableText_answer1")).toStdString());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), *copied);
    EXPECT_TRUE(waitFor([&] { return !shown(bubble); }));

    // A click on the question closes the bubble and the app's menu with it.
    rightClick(QStringLiteral("copyable_answer1"));
    ASSERT_TRUE(waitFor([&] { return shown(bubble) && menu.isMenuVisible(); }));
    click(QStringLiteral("faqQuestion"));
    EXPECT_TRUE(waitFor([&] { return !shown(bubble) && !menu.isMenuVisible(); }));

    rightClick(QStringLiteral("copyable_answer1"));
    ASSERT_TRUE(waitFor([&] { return shown(bubble) && menu.isMenuVisible(); }));
    QTest::keyClick(app->window(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !shown(bubble) && !menu.isMenuVisible(); }));

    click(QStringLiteral("navigationBack"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("FaqRootTableViewController"); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

// How much of the tint a run of pixels carries: pixels fully of it, and the
// sum of every pixel's share (0 for the background, 1 for the tint).
struct EdgeProfile {
    int solid = 0;
    double ink = 0;
};

EdgeProfile edgeProfile(const QImage& image, QPoint from, QPoint step, int count, QColor background, QColor tint) {
    EdgeProfile profile;
    for (int i = 0; i < count; ++i, from += step) {
        const double share =
            (background.greenF() - QColor(image.pixel(from)).greenF()) / (background.greenF() - tint.greenF());
        if (share > 0.9) ++profile.solid;
        profile.ink += std::clamp(share, 0.0, 1.0);
    }
    return profile;
}

// An outlined button's straight edges and its round ends are drawn alike,
// wherever the layout puts it (the sheet centres its buttons on half pixels).
TEST_F(SettingsSceneTest, OutlinedButtonsDrawTheirStraightEdgesAndArcsAlike) {
    startApp();
    toTab(3, QStringLiteral("settingsScene"));
    click(QStringLiteral("row_calibrationTableViewCell"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("calibrationCancel")); }));
    app->settle();
    const QImage image = app->window()->grabWindow();
    const QColor background(QStringLiteral("#f3f6f1"));
    const QColor tint(QStringLiteral("#2f7d4f"));
    for (const char* name : {"calibrationReset", "calibrationCancel"}) {
        SCOPED_TRACE(name);
        const QRect bounds = rect(QString::fromLatin1(name)).toAlignedRect();
        const auto top = edgeProfile(image, {bounds.center().x(), bounds.top() - 2}, {0, 1}, 8, background, tint);
        const auto end = edgeProfile(image, {bounds.left() - 2, bounds.center().y()}, {1, 0}, 8, background, tint);
        EXPECT_GE(top.solid, 2);
        EXPECT_EQ(top.solid, end.solid);
        EXPECT_NEAR(top.ink, end.ink, 0.5);
    }
}

// A phone's issue report is an action sheet: no title, no message, and no
// empty band where they would be.
TEST_F(SettingsSceneTest, TheIssueReportSheetStartsWithItsFirstAction) {
    startApp();
    toTab(3, QStringLiteral("settingsScene"));
    auto* list = item(QStringLiteral("settingsList"));
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    app->settle();
    click(QStringLiteral("row_reportTableViewCell"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("alertAction0")); }));
    app->settle();
    EXPECT_FALSE(shown(QStringLiteral("alertHeader")));
    auto* first = item(QStringLiteral("alertAction0"));
    ASSERT_NE(first->parentItem(), nullptr);
    EXPECT_NEAR(rect(QStringLiteral("alertAction0")).top(),
                first->parentItem()->mapRectToScene(QRectF(0, 0, 1, 1)).top(), 0.5);
}

// The About screen's sign is drawn, so no font can turn it into a serif "i".
TEST_F(SettingsSceneTest, TheAboutScreensSignIsDrawnNotTyped) {
    startApp();
    toTab(3, QStringLiteral("settingsScene"));
    click(QStringLiteral("row_aboutTableViewCell"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("infoIcon")); }));
    std::function<bool(QQuickItem*)> typed = [&](QQuickItem* at) {
        if (at->property("text").isValid()) return true;
        for (auto* child : at->childItems()) {
            if (typed(child)) return true;
        }
        return false;
    };
    EXPECT_FALSE(typed(item(QStringLiteral("infoIcon"))));
}

// Every way back looks the same: the stacks and the screens that close
// themselves use the one back button, and no scene draws a chevron of its own.
TEST_F(SettingsSceneTest, EveryBackButtonIsTheSharedOne) {
    startApp();
    toTab(4, QStringLiteral("faqTopicsScene"));
    click(QStringLiteral("row_topic1"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("navigationBack")); }));
    EXPECT_TRUE(QString::fromLatin1(item(QStringLiteral("navigationBack"))->metaObject()->className())
                    .startsWith(QStringLiteral("BackButton")));

    QDirIterator files(QStringLiteral(QUILLOW_QML_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (QFileInfo(file).fileName() == QLatin1String("BackButton.qml")) continue;
        EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\u2039")))
            << file.fileName().toStdString() << " draws a back chevron of its own: use BackButton";
    }
}

}  // namespace
}  // namespace quillow::desktop
