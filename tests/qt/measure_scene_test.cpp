// The measurement scene offscreen: the feedback card shows the panel the
// screen asks for, the scale's names stay with their bands, and short windows
// keep the wheel, the mode card and the class heading apart and legible.

#include "DesktopAppFixture.h"
#include "app/qt/DesktopApp.h"
#include "app/qt/ScreenshotTour.h"
#include "core/BuildSettings.h"
#include "core/PreferenceKeys.h"
#include "screens/measure/ViewController.h"

#include <QDir>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quillow::desktop {
namespace {

using testing::kTimeoutMs;
using testing::WarningTrap;

using testing::WindowSize;

// Runs the measurement scene in an offscreen window and checks it by the names, rectangles and
// fonts of its items, and by the state of the screen's controller. The tests share one path: start
// the app, go to the measurement, let camera frames arrive, evaluate, then look at the frozen
// result. The derived fixtures add the steps of one subject each: the feedback card, the scale's
// names, the wheel and result, and short windows. Changes on screen are animated or arrive with a
// later frame, so a check follows a waitFor or a settle; read too early, a rectangle belongs to an
// item still moving.
class MeasureSceneTest : public testing::DesktopAppFixture {};

// ---- The feedback card ----

class FeedbackCardTest : public MeasureSceneTest {
protected:
    // A result at the given use count, then the question slid fully in.
    void askAfterResult(std::int64_t uses) {
        // The counter has to be in the store before evaluate(), because the new result is what
        // brings the question up. The tests use 10 and 40; with no count set,
        // StaysOutOfTheWayUntilTheScreenAsks sees no card.
        app->platform().defaultsStore->setInteger(core::PreferenceKey::rateCounter, uses);
        evaluate();
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("viewFeedback")); }));
        // The card slides in, so its rectangle means something only after the animation ends;
        // halfway through, the scene would not yet contain it.
        ASSERT_TRUE(app->settle());
        const QRectF card = rect(QStringLiteral("feedbackCard"));
        const QRectF scene = rect(QStringLiteral("measureScene"));
        EXPECT_TRUE(scene.contains(card)) << "the card stands fully in view";
        EXPECT_TRUE(shown(QStringLiteral("viewFeedback_text")));
        EXPECT_FALSE(text(QStringLiteral("viewFeedback_text")).isEmpty());
        EXPECT_TRUE(shown(QStringLiteral("feedbackYes")));
        EXPECT_TRUE(shown(QStringLiteral("feedbackNo")));
        // The question, the thanks and the offer to write take turns in one card, so the other two
        // must be hidden while the question shows.
        EXPECT_FALSE(shown(QStringLiteral("viewYes")));
        EXPECT_FALSE(shown(QStringLiteral("viewNo")));
    }
    // Returns false when the wait runs out and records no failure itself, so the caller has to
    // assert the result.
    bool cardGone() {
        return waitFor([&] { return !shown(QStringLiteral("feedbackCard")); });
    }
    // The buttons under the card answer again: Measure again, then Evaluate.
    void buttonsUnderneathAnswer() {
        auto* screen = app->app().measureScreen();
        ASSERT_NE(screen, nullptr);
        click(QStringLiteral("m_buttonRetry"));
        // Waits on the controller's own flag rather than on the look of the scene: it turns only
        // if the click got through to the button, which an unseen card left on top would prevent.
        ASSERT_TRUE(waitFor([&] { return !screen->isResult; })) << "Measure again did not get the click";
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
        // Measure again leaves the frozen result, so new frames must come in before Evaluate has
        // something to freeze.
        ASSERT_TRUE(framesFlow());
        click(QStringLiteral("m_buttonBigEval"));
        EXPECT_TRUE(waitFor([&] { return screen->isResult; })) << "Evaluate did not get the click";
    }
};

TEST_F(FeedbackCardTest, StaysOutOfTheWayUntilTheScreenAsks) {
    startApp();
    toMeasurement();
    evaluate();
    app->settle();
    EXPECT_FALSE(shown(QStringLiteral("feedbackCard")));
    EXPECT_FALSE(shown(QStringLiteral("viewFeedback")));
    buttonsUnderneathAnswer();
}

TEST_F(FeedbackCardTest, YesSwapsTheQuestionForTheThanksThenTheCardLeaves) {
    startApp();
    toMeasurement();
    askAfterResult(10);
    shoot(QStringLiteral("feedback-question.png"));

    click(QStringLiteral("feedbackYes"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("viewYes")); }));
    EXPECT_TRUE(shown(QStringLiteral("feedbackCard")));
    EXPECT_TRUE(shown(QStringLiteral("viewYes_text")));
    EXPECT_FALSE(text(QStringLiteral("viewYes_text")).isEmpty());
    // The question's panel and its buttons must both be hidden: a button that stayed visible under
    // the thanks could still be clicked and answer a second time.
    EXPECT_FALSE(shown(QStringLiteral("viewFeedback")));
    EXPECT_FALSE(shown(QStringLiteral("feedbackYes"))) << "a hidden answer must not take clicks";
    EXPECT_FALSE(shown(QStringLiteral("viewNo")));
    shoot(QStringLiteral("feedback-yes.png"));

    // The review is asked for, then the card slides away.
    bool reviewAsked = false;
    QObject::connect(&app->notices(), &DesktopNotices::reviewRequested, [&] { reviewAsked = true; });
    EXPECT_TRUE(waitFor([&] { return reviewAsked; }));
    EXPECT_TRUE(shown(QStringLiteral("viewYes"))) << "the thanks stay while the review is asked";
    ASSERT_TRUE(cardGone());
    // The prompt's offer opens the store page through the app's link service.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("reviewOpenStore")); }));
    click(QStringLiteral("reviewOpenStore"));
    // Compares the whole list, so one click must launch exactly one link, and that link must be
    // the store's.
    EXPECT_EQ(launched, QStringList{QString::fromStdString(std::string(core::kStoreLink))});
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("reviewOpenStore")); }));
    // The prompt and the card may still be moving when the offer disappears; the buttons
    // underneath are clicked only once no animation runs.
    ASSERT_TRUE(waitFor([&] { return app->platform().animator.runningAnimations() == 0; }));
    app->settle();
    buttonsUnderneathAnswer();
}

TEST_F(FeedbackCardTest, NoOffersToWriteAndDecliningClearsTheWay) {
    startApp();
    toMeasurement();
    askAfterResult(40);

    click(QStringLiteral("feedbackNo"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("viewNo")); }));
    EXPECT_TRUE(shown(QStringLiteral("viewNo_text")));
    EXPECT_FALSE(text(QStringLiteral("viewNo_text")).isEmpty());
    EXPECT_TRUE(shown(QStringLiteral("dialogNoYes")));
    EXPECT_TRUE(shown(QStringLiteral("dialogNoNo")));
    EXPECT_FALSE(shown(QStringLiteral("viewFeedback")));
    EXPECT_FALSE(shown(QStringLiteral("viewYes")));
    shoot(QStringLiteral("feedback-no.png"));

    // Declining must take away the whole card and not just this panel, or the buttons beneath
    // would stay covered.
    click(QStringLiteral("dialogNoNo"));
    ASSERT_TRUE(cardGone());
    EXPECT_FALSE(shown(QStringLiteral("viewNo")));
    app->settle();
    buttonsUnderneathAnswer();
}

// ---- The scale's band names ----

constexpr double kBounds[] = {0, 550, 2700, 10000, 15000};

class ScaleNamesTest : public MeasureSceneTest {
protected:
    // A paper result: the scale with its cursor, here in the Medium band.
    void paperResult() {
        // 3000 lies between the bounds 2700 and 10000, which is band index 2. The scene is set
        // before the measurement opens, so its frames already show the paper.
        app->platform().camera.setScene({3000, platform::LightColour::white(), platform::Target::Paper});
        toMeasurement();
        // Choosing this mode brings up the paper card, which has to be confirmed and gone before
        // the Evaluate button can be reached.
        ASSERT_TRUE(chooseDetectionMode(*app, "detection_expert"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("view_paperMode")); }));
        click(QStringLiteral("view_paperMode_ok"));
        ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("view_paperMode")); }));
        ASSERT_TRUE(framesFlow());
        evaluate();
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_storyCursor")); }));
        app->settle();
    }
    // Gives the left and right edge of a band in window pixels, as a linear share of the bar. With
    // a bar starting at 10 and 300 wide, band 1 runs from 10 + 300 * 550 / 15000 = 21 to 10 + 300
    // * 2700 / 15000 = 64. The index must be 0 to 3, since the bound after it is read too.
    std::pair<double, double> band(int index) {
        const QRectF bar = rect(QStringLiteral("m_storyBar"));
        return {bar.left() + bar.width() * kBounds[index] / 15000,
                bar.left() + bar.width() * kBounds[index + 1] / 15000};
    }
    // Each name within its band, or tied to it by a leader that leaves the
    // band and ends at the name; the names apart and inside the window.
    void expectNamesWithTheirBands(const std::string& where) {
        const QRectF bar = rect(QStringLiteral("m_storyBar"));
        std::vector<QRectF> names;
        for (int index = 0; index < 4; ++index) {
            const QString name = QStringLiteral("band_%1").arg(index);
            SCOPED_TRACE(where + ", " + name.toStdString() + " \"" + text(name).toStdString() + "\"");
            ASSERT_TRUE(shown(name));
            const QRectF label = rect(name);
            const auto [start, end] = band(index);
            // A font sized in points reports a pixel size of -1, so this also requires the name to
            // be sized in pixels.
            EXPECT_GE(item(name)->property("font").value<QFont>().pixelSize(), 9) << "readable";
            EXPECT_GE(label.top(), bar.bottom()) << "under the bar";
            const QString leaderName = name + QStringLiteral("_leader");
            // A name too wide for its band is tied to it by a leader. Band 0 is 550 / 15000 of the
            // bar, under 12 pixels in a window 320 wide, so its name cannot fit inside there.
            if (shown(leaderName)) {
                const QRectF leader = rect(leaderName);
                EXPECT_GE(leader.left(), start);
                EXPECT_LE(leader.left(), end);
                EXPECT_LE(leader.top() - bar.bottom(), 4) << "the leader starts at the band";
                // The leader's lower end must fall within the height of the name, so the line
                // neither stops short of it nor runs on below.
                EXPECT_GE(leader.bottom(), label.top());
                EXPECT_LE(leader.bottom(), label.bottom());
                EXPECT_GT(label.left(), leader.left());
                EXPECT_LE(label.left() - leader.left(), 10) << "the leader reaches the name";
            } else {
                // One pixel of slack on each side, as the edges computed from the bar are
                // fractions of a pixel.
                EXPECT_GE(label.left(), start - 1);
                EXPECT_LE(label.right(), end + 1);
            }
            EXPECT_GE(label.left(), 0);
            EXPECT_LE(label.right(), app->window()->width());
            // Compares with the names already seen only; as each one joins the list afterwards,
            // every pair is checked once.
            for (const QRectF& other : names) EXPECT_FALSE(label.intersects(other)) << "overlaps another name";
            names.push_back(label);
        }
        // Right under the cursor stands no other band's name (a name on the
        // lower row hangs from its own band's leader).
        const QRectF cursor = rect(QStringLiteral("m_storyCursor"));
        for (int index = 0; index < 4; ++index) {
            const auto [start, end] = band(index);
            // The band holding the cursor may have its name right below it. The interval is half
            // open, so a cursor exactly on a bound belongs to the band on its right and to no
            // other.
            if (cursor.center().x() >= start && cursor.center().x() < end) continue;
            if (shown(QStringLiteral("band_%1_leader").arg(index))) continue;
            const QRectF label = rect(QStringLiteral("band_%1").arg(index));
            // Compares the horizontal extent alone: the name must lie wholly to the left or right
            // of the cursor, whatever their heights.
            EXPECT_TRUE(label.right() <= cursor.left() || label.left() >= cursor.right())
                << where << ": band_" << index << " under the cursor";
        }
    }
};

TEST_F(ScaleNamesTest, EachNameStaysWithItsBandFromNarrowToWideWindows) {
    startApp();
    paperResult();
    auto* scale = item(QStringLiteral("scaleBar"));
    ASSERT_NE(scale, nullptr);
    // The app's own English names are kept, because the loop overwrites this property and has to
    // put them back for the next width.
    const QVariant english = scale->property("names");
    const std::map<std::string, QVariant> languages{
        {"English", english},
        {"German", QStringList{QStringLiteral("Sehr niedrig"), QStringLiteral("Niedrig"), QStringLiteral("Mittel"),
                               QStringLiteral("Hoch")}},
        {"Swedish", QStringList{QStringLiteral("Mycket låg"), QStringLiteral("Låg"), QStringLiteral("Medel"),
                                QStringLiteral("Hög")}}};
    for (const int width : {320, 375, 390, 430}) {
        app->window()->resize(width, 844);
        // The map runs in key order, English, German, Swedish, so at each new width the English
        // names replace the Swedish ones left from the last.
        for (const auto& [language, names] : languages) {
            scale->setProperty("names", names);
            ASSERT_TRUE(waitFor([&] { return app->window()->width() == width; }));
            // Lets the events caused by the resize and the new names be handled before rectangles
            // are read.
            QCoreApplication::processEvents();
            expectNamesWithTheirBands(language + " at " + std::to_string(width));
            if (width == 320) shoot(QStringLiteral("scale-320-%1.png").arg(QString::fromStdString(language)));
        }
    }
}

// ---- The result and the plant wheel under a mouse and a keyboard ----

class ResultSceneTest : public MeasureSceneTest {
protected:
    // Dereferences the app's pointer unchecked, so call this only after toMeasurement() has
    // brought the screen up.
    measure::ViewController& screen() { return *app->app().measureScreen(); }
    int wheelRow() { return screen().picker.selectedRow(); }
    // One notch of a mouse wheel over the item (negative: towards the user).
    void wheelNotch(const QString& name, int notches) {
        const QPointF at = rect(name).center();
        // Qt counts 120 units of angle to a notch. Two notches go out as one event with a delta of
        // 240, not as two events. The empty pixel delta and the missing scroll phase make it look
        // like a plain mouse wheel rather than a touchpad.
        QWheelEvent event(at, app->window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once and does not take ownership, which is why the event can live
        // on the stack.
        QCoreApplication::sendEvent(app->window(), &event);
    }
    void clickAt(QPointF at) { QTest::mouseClick(app->window(), Qt::LeftButton, {}, at.toPoint()); }
};

TEST_F(ResultSceneTest, TheWheelTurnsOneRowANotchAndTakesClicksAndArrowKeys) {
    startApp();
    toMeasurement();
    app->settle();
    // The rows below are counted from here: +1, -1, -2, -1, then -3. The starting row must
    // therefore be at least 3, since start - 3 is used as an index at the end.
    const int start = wheelRow();
    wheelNotch(QStringLiteral("picker"), -1);
    ASSERT_TRUE(waitFor([&] { return wheelRow() == start + 1; })) << "now at " << wheelRow();
    app->settle();
    // Checked again after settling, because a wheel that ran on would pass through start + 1 and
    // satisfy the wait above.
    EXPECT_EQ(wheelRow(), start + 1) << "one notch, one row";
    // Positive notches turn back: two rows from start + 1 lead to start - 1.
    wheelNotch(QStringLiteral("picker"), 2);
    ASSERT_TRUE(waitFor([&] { return wheelRow() == start - 1; })) << "now at " << wheelRow();
    app->settle();

    // A click on the row above the middle one chooses it.
    const QRectF wheel = rect(QStringLiteral("picker"));
    // A sixth of the height is the middle of the upper third: 25 pixels below the top of a wheel
    // 150 high.
    clickAt({wheel.center().x(), wheel.top() + wheel.height() / 6});
    ASSERT_TRUE(waitFor([&] { return wheelRow() == start - 2; })) << "now at " << wheelRow();
    app->settle();

    // Keys are sent to the window, which hands them to the item with the focus.
    QTest::keyClick(app->window(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return wheelRow() == start - 1; })) << "now at " << wheelRow();
    QTest::keyClick(app->window(), Qt::Key_Up);
    // The second press does not wait for the first turn to finish, so both must count even when
    // they come in quick succession.
    QTest::keyClick(app->window(), Qt::Key_Up);
    ASSERT_TRUE(waitFor([&] { return wheelRow() == start - 3; })) << "now at " << wheelRow();
    app->settle();
    // Ties the row drawn to the controller's data: the selected number and the text shown must
    // speak of the same plant.
    EXPECT_EQ(text(QStringLiteral("pickerRow_%1").arg(start - 3)),
              QString::fromStdString(screen().pickerData[static_cast<std::size_t>(start - 3)]));
}

TEST_F(ResultSceneTest, EveryNewResultOpensAtTheTop) {
    startApp();
    toMeasurement();
    app->app().gestures.select("picker", 1);  // a plant with a long text
    auto* flick = item(QStringLiteral("scrollview"));
    ASSERT_NE(flick, nullptr);
    // The first round starts unscrolled. The later two follow a result left at 150 and then 200,
    // so an offset carried over would show up there.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        evaluate();
        app->settle();
        EXPECT_EQ(flick->property("contentY").toDouble(), 0.0);
        // Without a text clearly taller than the view there would be nothing to scroll, and the
        // check for the top would prove nothing.
        ASSERT_GT(flick->property("contentHeight").toDouble(), flick->height() + 100);
        flick->setProperty("contentY", 150.0 + 50 * round);  // what the user's scroll does
        // Waits until the controller has the new offset too, so that both the scene and the
        // controller are scrolled when the next result comes.
        ASSERT_TRUE(waitFor([&] { return screen().scrollview.contentOffset().y > 100; }));
        click(QStringLiteral("m_buttonRetry"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
        ASSERT_TRUE(framesFlow());
    }
}

TEST_F(ResultSceneTest, TheWindowResultOffersSaveAndDrawsNoMarkerForAnUnnamedPlant) {
    startApp();
    app->platform().camera.setScene({2000, platform::LightColour::white(), platform::Target::Window});
    toMeasurement();
    app->app().gestures.select("picker", 1);  // a plant, marked on the leaf result
    // The marker follows the wheel frame by frame: let a frame show it before
    // the result freezes.
    ASSERT_TRUE(framesFlow());
    evaluate();
    app->settle();
    // The marker has one item per light level, and which of them shows depends on the plant, so
    // any of the three counts.
    const auto anyMarker = [&] {
        for (const char* level : {"low", "med", "high"}) {
            if (shown(QStringLiteral("arrow_best_%1").arg(QLatin1String(level)))) return true;
        }
        return false;
    };
    // The marker fades in with the result: wait for it on a busy machine.
    EXPECT_TRUE(waitFor(anyMarker)) << "the leaf result names the plant and marks its need";
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("saveToSpotButton")); }));
    EXPECT_FALSE(shown(QStringLiteral("shareButton"))) << "a control that does nothing";

    click(QStringLiteral("m_buttonRetry"));
    // The plant stays selected in the wheel while the mode changes, so the marker has to disappear
    // because of the mode and not for want of a plant.
    ASSERT_TRUE(chooseDetectionMode(*app, "detection_window"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("view_windowMode")); }));
    click(QStringLiteral("view_windowMode_ok"));
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("view_windowMode")); }));
    // No evaluate() follows: in this mode the save button appears while frames flow, and Measure
    // again is not shown.
    ASSERT_TRUE(framesFlow());
    app->settle();
    EXPECT_FALSE(shown(QStringLiteral("result_text_view")));
    EXPECT_FALSE(anyMarker()) << "no plant is named on the window's result";
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("saveToSpotButton")); }));
    EXPECT_FALSE(shown(QStringLiteral("m_buttonRetry")));

    // Saved: the result says where, in its own button.
    click(QStringLiteral("saveToSpotButton"));
    ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("SaveReadingViewController"); }));
    ASSERT_TRUE(app->app().gestures.type("nameField", "Sill"));
    ASSERT_TRUE(app->app().gestures.tap("buttonSaveNew"));
    // The button's text changes only after the sheet has saved, so this waits for the name just
    // typed.
    ASSERT_TRUE(waitFor([&] { return text(QStringLiteral("saveToSpotButton")).contains(QStringLiteral("Sill")); }))
        << text(QStringLiteral("saveToSpotButton")).toStdString();
    EXPECT_TRUE(text(QStringLiteral("saveToSpotButton")).startsWith(QStringLiteral("✓ Saved to")));
}

// ---- Short windows ----

class ShortWindowTest : public MeasureSceneTest {
protected:
    // One window: the measuring state, a dim leaf result and the window
    // mode's card. Returns the class heading's size in the result.
    int visit(WindowSize size, const std::string& language) {
        const QString where =
            QStringLiteral("%1-%2x%3").arg(QString::fromStdString(language)).arg(size.width).arg(size.height);
        SCOPED_TRACE(where.toStdString());
        startApp(size, language);
        if (HasFatalFailure()) return 0;
        // Light this dim leads to the lowest class, whose name is the long one in German and so
        // the hardest to fit.
        app->platform().camera.setScene({40, platform::LightColour::white(), platform::Target::Leaf});
        toMeasurement();
        if (HasFatalFailure()) return 0;
        app->settle();

        EXPECT_TRUE(shown(QStringLiteral("tutoLabel")));
        EXPECT_TRUE(shown(QStringLiteral("pickerFrame")));
        const QRectF instruction = rect(QStringLiteral("tutoLabel"));
        const QRectF wheel = rect(QStringLiteral("pickerFrame"));
        // From here the order down the window is checked: instruction, wheel, Evaluate button,
        // none reaching into the next.
        EXPECT_LE(instruction.bottom(), wheel.top()) << "the wheel covers the instruction";
        EXPECT_GE(wheel.height(), 80) << "the wheel still shows its rows";
        EXPECT_LE(wheel.bottom(), rect(QStringLiteral("m_buttonBigEval")).top());
        shoot(QStringLiteral("short-%1-measuring.png").arg(where));

        evaluate();
        if (HasFatalFailure()) return 0;
        app->settle();
        auto* heading = item(QStringLiteral("labelIntensity"));
        EXPECT_TRUE(shown(QStringLiteral("labelIntensity")));
        const int headingSize = heading->property("font").value<QFont>().pixelSize();
        EXPECT_FALSE(heading->property("truncated").toBool());
        // The truncated flag speaks only of text that was elided or clipped by its line limit.
        // Comparing the natural width with the item's width also catches a heading that runs out
        // over its edges.
        EXPECT_LE(heading->implicitWidth(), heading->width())
            << "the heading is cut: " << text(QStringLiteral("labelIntensity")).toStdString();
        shoot(QStringLiteral("short-%1-result.png").arg(where));

        click(QStringLiteral("m_buttonRetry"));
        EXPECT_TRUE(chooseDetectionMode(*app, "detection_window"));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("view_windowMode")); }));
        app->settle();
        const QRectF ok = rect(QStringLiteral("view_windowMode_ok"));
        const QRectF card = rect(QStringLiteral("view_windowMode"));
        EXPECT_FALSE(ok.intersects(rect(QStringLiteral("view_windowMode_text")))) << "Ok covers the card's text";
        EXPECT_FALSE(ok.intersects(rect(QStringLiteral("view_windowMode_title"))));
        // A card too tall for a short window could be pushed out past the upper edge, which would
        // show as a negative top.
        EXPECT_GE(card.top(), 0);
        EXPECT_TRUE(card.contains(ok));
        shoot(QStringLiteral("short-%1-window.png").arg(where));
        // Destroys this app so that the next visit can start one with its own size and language.
        app.reset();
        return headingSize;
    }
};

TEST_F(ShortWindowTest, NothingOverlapsAndTheHeadingNeverGrowsAsTheWindowShrinks) {
    struct Series {
        std::string language;  // "Very Low" fits the rule's sizes; "Sehr niedrig" has to shrink
        double width;
        std::vector<double> heights;  // tallest first
    };
    for (const Series& series : {Series{"en", 390, {844, 700, 650, 560}}, Series{"de", 390, {844, 700, 650, 560}},
                                 Series{"de", 320, {844, 560}}}) {
        // Zero stands for no size yet, so the tallest window of each series is not compared. After
        // that each height is held against the one before it: 700 against 844, 650 against 700,
        // 560 against 650.
        int previous = 0;
        for (const double height : series.heights) {
            const int headingSize = visit({series.width, height}, series.language);
            // Must come before the comparison: a visit cut short returns 0, which would pass as a
            // heading that had merely shrunk.
            ASSERT_FALSE(HasFatalFailure());
            // Of the heights listed only 844 is above 700, so the minimum of 50 applies to the
            // tallest English window alone.
            if (height > 700 && series.language == "en") {
                EXPECT_GE(headingSize, 50) << "the tall window's heading";
            }
            if (previous > 0) {
                EXPECT_LE(headingSize, previous) << series.language << " at " << series.width << "x" << height;
            }
            previous = headingSize;
        }
    }
}

}  // namespace
}  // namespace quillow::desktop
