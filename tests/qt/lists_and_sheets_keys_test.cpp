// The settings, the FAQ, the spots and the sheets over them used with the
// keyboard alone, offscreen: the arrows walk the rows, Enter or Space runs
// the row or button the keyboard is on (its focus ring showing), and Escape
// closes a sheet or goes back. The mouse only sets the scene up.

#include "DesktopAppFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillow::desktop {
namespace {

class ListsAndSheetsKeysTest : public testing::DesktopAppFixture {
protected:
    void key(Qt::Key which, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(app->window(), which, modifiers);
        app->settle();
    }
    // The objectName of the item the keyboard is on ("" for none).
    QString focused() {
        auto* on = app->window()->activeFocusItem();
        return on ? on->objectName() : QString();
    }
    // The focus ring of the item the keyboard is on shows.
    bool ringShown() {
        auto* on = app->window()->activeFocusItem();
        if (!on) return false;
        for (auto* child : on->childItems()) {
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("FocusRing")) &&
                child->isVisible()) {
                return true;
            }
        }
        return false;
    }
    // Presses `which` until the keyboard reaches `target`, at most `limit` times.
    bool keyTo(Qt::Key which, const QString& target, int limit = 30) {
        for (int step = 0; step < limit && focused() != target; ++step) key(which);
        return focused() == target;
    }
    bool inFront(const char* screenClass) {
        return waitFor([&] { return app->bridge().screen() == QLatin1String(screenClass); });
    }
    void toTabOf(const char* screenClass, const char* frontClass) {
        toMeasurement();
        auto& bridge = app->bridge();
        bridge.selectTab(static_cast<int>(bridge.tabs().indexOf(QLatin1String(screenClass))));
        ASSERT_TRUE(inFront(frontClass));
        app->settle();
    }
};

TEST_F(ListsAndSheetsKeysTest, SettingsRowsChooseAndTheirSheetsOpenAndCloseByKeys) {
    startApp();
    toTabOf("SettingsViewController", "SettingsViewController");

    // Down reaches the first row; the arrows walk on; Space chooses.
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("row_unit0"));
    EXPECT_TRUE(ringShown());
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("row_unit2"));
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("check_unit2")); }));
    EXPECT_FALSE(shown(QStringLiteral("check_unit0")));
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("check_unit1")); }));

    // Each sheet a row opens: Enter opens it with the keyboard inside, Escape closes it.
    struct Case {
        const char* row;
        const char* sheet;
        const char* focusedFirst;
        const char* scene;
    };
    for (const Case& c :
         {Case{"row_calibrationTableViewCell", "CalibrationViewController", "factorField", "calibrationScene"},
          Case{"row_aboutTableViewCell", "InfoController", "infoButton", "infoScene"},
          Case{"row_suggestionTableViewCell", "SuggestionController", "writeButton", "suggestionScene"}}) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(keyTo(Qt::Key_Tab, QString::fromLatin1(c.row)));
        EXPECT_TRUE(ringShown());
        // Scrolled into view, above the tab bar.
        const QRectF where = rect(QString::fromLatin1(c.row));
        EXPECT_GE(where.top(), 0);
        EXPECT_LE(where.bottom(), app->window()->height() - 60) << where.bottom();
        key(Qt::Key_Return);
        ASSERT_TRUE(inFront(c.sheet));
        ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String(c.focusedFirst); })) << focused().toStdString();
        // Tab and Back-tab stay in the sheet, never reaching the settings beneath it.
        auto* sheet = item(QString::fromLatin1(c.scene));
        ASSERT_NE(sheet, nullptr);
        for (const Qt::Key step : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab,
                                   Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            key(step);
            auto* on = app->window()->activeFocusItem();
            EXPECT_TRUE(on && sheet->isAncestorOf(on)) << (on ? on->objectName().toStdString() : "nothing");
        }
        key(Qt::Key_Escape);
        ASSERT_TRUE(inFront("SettingsViewController"));
        app->settle();
    }

    // The calibration factor typed and saved with Enter.
    ASSERT_TRUE(keyTo(Qt::Key_Up, QStringLiteral("row_calibrationTableViewCell")));
    key(Qt::Key_Enter);
    ASSERT_TRUE(inFront("CalibrationViewController"));
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("factorField"); }));
    auto* field = item(QStringLiteral("factorField"));
    field->setProperty("text", QString());
    key(Qt::Key_2);
    key(Qt::Key_Return);
    ASSERT_TRUE(inFront("SettingsViewController"));
    EXPECT_TRUE(app->bridge().property("calibrationText").toString().contains(QLatin1Char('2')));
}

TEST_F(ListsAndSheetsKeysTest, TheSouthernSwitchTogglesFromItsRow) {
    startApp();
    toTabOf("SettingsViewController", "SettingsViewController");
    if (!shown(QStringLiteral("regionSwitch"))) GTEST_SKIP() << "this language has no hemisphere setting";
    auto* knob = item(QStringLiteral("regionSwitch"));
    const bool before = knob->property("on").toBool();
    key(Qt::Key_Down);
    ASSERT_TRUE(keyTo(Qt::Key_Down, QStringLiteral("row_cell_region")));
    key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return knob->property("on").toBool() != before; }));
}

TEST_F(ListsAndSheetsKeysTest, AnAnswerIsOpenedCopiedAndLeftByKeys) {
    startApp();
    toTabOf("FAQViewController", "FaqRootTableViewController");
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("row_topic0"));
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("row_topic1"));
    EXPECT_TRUE(ringShown());
    key(Qt::Key_Return);
    ASSERT_TRUE(inFront("FaqTableViewController"));
    app->settle();

    // The answer's first paragraph: the menu key offers Copy, Enter copies it.
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), QStringLiteral("copyable_answer0"));
    EXPECT_TRUE(ringShown());
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_Menu);
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("copyCommand_answer0"); }));
    key(Qt::Key_Return);
    const QString paragraph = text(QStringLiteral("copyableText_answer0"));
    ASSERT_FALSE(paragraph.isEmpty());
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == paragraph; }));

    // Once the menu has said so and gone, the keyboard is back on the
    // paragraph, and Escape goes back to the questions.
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("copyable_answer0"); })) << focused().toStdString();
    key(Qt::Key_Escape);
    ASSERT_TRUE(inFront("FaqRootTableViewController"));
}

TEST_F(ListsAndSheetsKeysTest, TheSaveSheetTakesANameOrASpotAndClosesOnEscape) {
    startApp();
    toMeasurement();
    auto* journal = app->app().spotsAccess.journal();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(static_cast<bool>(journal->createSpot("Hall", app->platform().clock->utcSeconds())));
    // How many readings each spot holds, by name.
    auto readings = [&] {
        std::map<std::string, long> counts;
        auto all = journal->spots();
        if (!all) return counts;
        for (const auto& spot : *all) {
            auto count = journal->readingCount(spot.id);
            counts[spot.name] = count ? static_cast<long>(*count) : -1;
        }
        return counts;
    };
    auto measure = [&] {
        app->platform().camera.setScene({1500, platform::LightColour::white(), platform::Target::Leaf});
        ASSERT_TRUE(framesFlow());
        evaluate();
    };
    auto openSheet = [&] {
        app->bridge().tap(QStringLiteral("onSaveToSpot:"));
        ASSERT_TRUE(inFront("SaveReadingViewController"));
        ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("nameField"); }));
    };
    measure();

    // Escape closes the sheet and keeps nothing.
    openSheet();
    key(Qt::Key_Escape);
    ASSERT_TRUE(inFront("ViewController"));
    EXPECT_EQ(readings(), (std::map<std::string, long>{{"Hall", 0}}));

    // Back-tab reaches the spot's row, its ring showing; Space saves to it.
    openSheet();
    ASSERT_TRUE(keyTo(Qt::Key_Backtab, QStringLiteral("saveSpotRow_0")));
    EXPECT_TRUE(ringShown());
    key(Qt::Key_Space);
    ASSERT_TRUE(inFront("ViewController"));
    EXPECT_EQ(readings(), (std::map<std::string, long>{{"Hall", 1}}));

    // The next result: the sheet opens on the name; typed, Enter saves a new spot.
    app->bridge().tap(QStringLiteral("m_buttonRetry"));
    measure();
    openSheet();
    for (const char* k = "Desk"; *k; ++k) QTest::keyClick(app->window(), *k);
    key(Qt::Key_Return);
    ASSERT_TRUE(inFront("ViewController"));
    EXPECT_EQ(readings(), (std::map<std::string, long>{{"Desk", 1}, {"Hall", 1}}));
}

TEST_F(ListsAndSheetsKeysTest, TheSpotsListOpensASpotAndClosesByKeys) {
    startApp();
    toSpotsListWithOneSpot();
    // The keyboard is in the list, but no row is marked and Enter opens
    // none until an arrow is used.
    auto* list = item(QStringLiteral("spotsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hasActiveFocus());
    key(Qt::Key_Return);
    EXPECT_EQ(app->bridge().screen(), QStringLiteral("SpotsViewController"));
    EXPECT_FALSE(list->property("keyed").toBool());
    key(Qt::Key_Down);
    EXPECT_TRUE(list->property("keyed").toBool());
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    EXPECT_EQ(focused(), QStringLiteral("spotSlot_0"));
    key(Qt::Key_Return);
    ASSERT_TRUE(inFront("SpotDetailViewController"));
    app->bridge().back();
    ASSERT_TRUE(inFront("SpotsViewController"));
    app->settle();
    key(Qt::Key_Escape);
    EXPECT_TRUE(inFront("ViewController"));
}

TEST_F(ListsAndSheetsKeysTest, TheAlertsActionsAreWalkedAndEscapeCancels) {
    startApp();
    toTabOf("SettingsViewController", "SettingsViewController");
    key(Qt::Key_Down);
    ASSERT_TRUE(keyTo(Qt::Key_Down, QStringLiteral("row_reportTableViewCell")));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("alertAction0")); }));
    ASSERT_TRUE(waitFor([&] { return focused() == QLatin1String("alertAction0"); }));
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), QStringLiteral("alertAction1"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !app->bridge().alertShown(); }));
    EXPECT_TRUE(launched.isEmpty());
}

}  // namespace
}  // namespace quillow::desktop
