// The desktop app without a mouse: each screen walked with Tab, Enter, Space,
// Escape and the arrow keys only, and the app-wide shortcuts (Ctrl+1…5,
// Ctrl+F, Ctrl+O, Ctrl+Q). A focused control shows its focus ring.
#include "DesktopAppFixture.h"

#include "screens/plants/PlantDetailScenes.h"
#include "screens/quiz/QuizzViewController.h"

#include <QQmlEngine>
#include <QSignalSpy>

namespace quillow::desktop {
namespace {

using testing::DesktopAppFixture;
using QuizState = quiz::QuizzViewController::State;

// Keys go to the window rather than to a named item, so each press lands wherever the focus really
// is. The helpers read that focus back from the window, which makes a control that Tab cannot
// reach fail the test instead of being driven directly.
class KeyboardWalkTest : public DesktopAppFixture {
protected:
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(app->window(), pressed, modifiers);
        // Runs the work the key press has queued before the caller looks at the focus. It does not
        // wait for anything slower, so changes of screen are still checked with waitFor.
        QCoreApplication::processEvents();
    }
    // The objectName of the item with the keyboard focus, or of its nearest
    // named ancestor.
    QString focusedName() {
        // The focus may sit on an unnamed item inside a control, so the search climbs to the first
        // parent that has a name.
        for (QQuickItem* at = app->window()->activeFocusItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty()) return at->objectName();
        }
        // An empty name means that nothing has the focus, or that no item up to the root is named.
        return {};
    }
    // Tab (or Shift+Tab) until `name` holds the focus; false when a whole
    // round of the focus chain never reaches it.
    bool tabTo(const QString& name, bool backwards = false) {
        // The focus is checked before each press, so a control that already holds it costs no key.
        // The limit of 80 ends the walk when the name never comes up; a longer focus chain would
        // need a higher one.
        for (int step = 0; step < 80; ++step) {
            if (focusedName() == name) return true;
            // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
            key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        // The loop ends right after its last press, so where that press led is checked here.
        return focusedName() == name;
    }
    // The focused control draws a ring around itself.
    bool ringShown() {
        QQuickItem* focused = app->window()->activeFocusItem();
        if (!focused) return false;
        for (QQuickItem* child : focused->childItems()) {
            // A ring has to be a visible rectangle directly under the focused item, stacked at 100
            // or higher and strictly wider than the item. A background of the control's own width
            // does not count.
            if (child->inherits("QQuickRectangle") && child->isVisible() && child->z() >= 100 &&
                child->width() > focused->width()) {
                return true;
            }
        }
        return false;
    }
    int wheelRow() { return item(QStringLiteral("picker"))->property("currentIndex").toInt(); }
    QString screenShown() { return app->bridge().screen(); }
};

TEST_F(KeyboardWalkTest, MeasuringByKeysTurnsTheWheelEvaluatesAndMeasuresAgain) {
    startApp();
    toMeasurement();
    app->settle();

    ASSERT_TRUE(tabTo(QStringLiteral("picker"))) << "focus stays on " << focusedName().toStdString();
    EXPECT_TRUE(shown(QStringLiteral("picker")));
    // The first row is read, not assumed, so the two Down presses are checked relative to it.
    const int start = wheelRow();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return wheelRow() == start + 2; })) << wheelRow();
    // Home brings the wheel to a known row, which lets the next step expect an exact one: a page
    // down from row 0 is row 5.
    key(Qt::Key_Home);
    EXPECT_TRUE(waitFor([&] { return wheelRow() == 0; })) << wheelRow();
    key(Qt::Key_PageDown);
    EXPECT_TRUE(waitFor([&] { return wheelRow() == 5; })) << wheelRow();

    // The spots button and the picture's menu are reachable too.
    ASSERT_TRUE(tabTo(QStringLiteral("spotsButton")));
    EXPECT_TRUE(ringShown());
    ASSERT_TRUE(tabTo(QStringLiteral("measureMenuButton")));
    EXPECT_TRUE(ringShown());

    ASSERT_TRUE(tabTo(QStringLiteral("m_buttonBigEval")));
    EXPECT_TRUE(ringShown());
    // Return presses this button and Space the retry button below, so both keys are tried on the
    // way round.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonRetry")); }));
    app->settle();
    ASSERT_TRUE(tabTo(QStringLiteral("m_buttonRetry")));
    key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
}

TEST_F(KeyboardWalkTest, PlantsBySearchArrowsEnterAndEscapeInBothLayouts) {
    // The same walk runs in a narrow upright window and in a wide one, with a newly started app
    // each time.
    for (const testing::WindowSize size : {testing::WindowSize{390, 844}, testing::WindowSize{1280, 800}}) {
        SCOPED_TRACE(size.width);
        startApp(size);
        toMeasurement();
        // Ctrl+F from another tab: the plants come with the search field focused.
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return focusedName() == QStringLiteral("plantSearchField"); }))
            << focusedName().toStdString();
        for (const char typed : {'f', 'i', 'c'}) QTest::keyClick(app->window(), typed);
        auto* list = item(QStringLiteral("plantList"));
        ASSERT_NE(list, nullptr);
        // Waiting for the six matches makes sure that Down enters the narrowed list and not the
        // full one.
        ASSERT_TRUE(waitFor([&] { return list->property("count").toInt() == 6; })) << list->property("count").toInt();
        key(Qt::Key_Down);
        // Only the prefix is checked: the focus must have left the search field for some row,
        // whichever it is.
        EXPECT_TRUE(focusedName().startsWith(QStringLiteral("plantRow_"))) << focusedName().toStdString();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("PlantDetailViewController"); }));
        app->settle();
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("MyTableViewController"); }));
        // A plant with a credited photo: its page by Tab, its heart and its credit line.
        auto* listScreen = app->app().front();
        ASSERT_NE(listScreen, nullptr);
        // The page is opened from code on the front screen, so the list must be back in front
        // first; the wait after Escape sees to that.
        ASSERT_TRUE(plants::openPlantDetail(*listScreen, app->app().catalogue.entry(6)));
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("PlantDetailViewController"); }));
        app->settle();
        ASSERT_TRUE(tabTo(QStringLiteral("favButton")));
        auto* heart = app->bridge().outlet(QStringLiteral("PlantDetailViewController"), QStringLiteral("button_fav"));
        ASSERT_NE(heart, nullptr);
        // The heart's state before the key is kept, so the check is that Space flips it, whichever
        // way it stood.
        const bool favourite = heart->property("selected").toBool();
        key(Qt::Key_Space);
        EXPECT_TRUE(waitFor([&] { return heart->property("selected").toBool() != favourite; }));
        ASSERT_TRUE(tabTo(QStringLiteral("creditLine")));
        EXPECT_TRUE(ringShown());
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("ImageCreditsController"); }));
        app->settle();
        // Each Escape closes one screen: the credits give way to the plant's page, and the next
        // press returns to the list.
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("PlantDetailViewController"); }));
        app->settle();
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("MyTableViewController"); }));
        app.reset();
    }
}

TEST_F(KeyboardWalkTest, TheQuizByTabEnterAndArrowKeys) {
    startApp();
    toMeasurement();
    key(Qt::Key_3, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("QuizzViewController"); }));
    auto* quiz = dynamic_cast<quiz::QuizzViewController*>(app->app().screenNamed("QuizzViewController"));
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeButtonStart")); }));
    app->settle();
    // Level 1 is the only open tile: the arrows keep to the open ones.
    ASSERT_TRUE(tabTo(QStringLiteral("l1")));
    EXPECT_TRUE(ringShown());
    ASSERT_TRUE(tabTo(QStringLiteral("welcomeButtonStart")));
    // Key_Enter is the keypad's key, distinct from the Key_Return pressed on the answer below.
    key(Qt::Key_Enter);
    ASSERT_TRUE(DesktopApp::waitFor([&] { return quiz->state() == QuizState::Question; }, 12000));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("bImage1")); }));
    app->settle();
    ASSERT_TRUE(tabTo(QStringLiteral("bImage1")));
    EXPECT_TRUE(ringShown());
    // The correct answer counts from 0 and the pictures from 1. With correctAnswer 2 the target is
    // bImage3, and two Right presses lead there from bImage1.
    const int right = quiz->game().correctAnswer + 1;
    for (int step = 1; step < right; ++step) key(Qt::Key_Right);
    EXPECT_EQ(focusedName(), QStringLiteral("bImage%1").arg(right));
    const int score = quiz->game().score;
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return quiz->game().score == score + 1; }));
    // Escape leaves the level as Quit does.
    ASSERT_TRUE(
        DesktopApp::waitFor([&] { return quiz->state() == QuizState::Question && quiz->game().question > 0; }, 12000));
    app->settle();
    key(Qt::Key_Escape);
    EXPECT_TRUE(DesktopApp::waitFor([&] { return quiz->state() != QuizState::Question; }, 12000));
}

TEST_F(KeyboardWalkTest, TheAppWideShortcutsSwitchTabsOpenPhotosAndQuit) {
    startApp();
    toMeasurement();
    const QStringList tabs = app->bridge().tabs();
    ASSERT_GE(tabs.size(), 4);
    // Going from the last tab down to the first makes the presses change tabs; starting with
    // Ctrl+1 could pass with the first tab already selected.
    for (int tab = static_cast<int>(tabs.size()) - 1; tab >= 0; --tab) {
        // The digit keys have consecutive codes, so tab 2 gives Key_3.
        key(static_cast<Qt::Key>(Qt::Key_1 + tab), Qt::ControlModifier);
        EXPECT_TRUE(waitFor([&] { return app->bridge().selectedTab() == tab; })) << "Ctrl+" << tab + 1;
    }
    auto* engine = qmlEngine(app->window());
    ASSERT_NE(engine, nullptr);
    // The spy counts the engine's quit signal, and the test goes on using the app afterwards.
    QSignalSpy quit(engine, &QQmlEngine::quit);
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);

    // Ctrl+O from the plants: the measurement screen's photo dialog.
    key(Qt::Key_2, Qt::ControlModifier);
    key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return screenShown() == QStringLiteral("ViewController"); }));
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("dialogTitleBarLabel")); }));
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !shown(QStringLiteral("dialogTitleBarLabel")); }));
}

}  // namespace
}  // namespace quillow::desktop
