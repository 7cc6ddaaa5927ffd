// The settings, the FAQ, the spots and the sheets in a wide window and a
// phone-wide one, offscreen: wide, a sheet is a card of phone width in the
// middle and a list's rows keep to a readable column in the middle; phone
// wide, both fill the window as on the phone.

#include "DesktopAppFixture.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillow::desktop {
namespace {

class ListsAndSheetsWideTest : public testing::DesktopAppFixture {
protected:
    bool inFront(const char* screenClass) {
        return waitFor([&] { return app->bridge().screen() == QLatin1String(screenClass); });
    }
};

TEST_F(ListsAndSheetsWideTest, SheetsAreCentredCardsAndListsAReadableColumnOnlyWhenWide) {
    // What the item named spans in a window of the width, once the step ran.
    struct Look {
        const char* state;
        const char* item;
        std::function<void(DesktopApp&)> reach;
    };
    auto tab = [](const char* screen) {
        return [screen](DesktopApp& desktop) {
            desktop.bridge().selectTab(static_cast<int>(desktop.bridge().tabs().indexOf(QLatin1String(screen))));
        };
    };
    const std::vector<Look> looks = {
        {"settings", "row_unit0", tab("SettingsViewController")},
        {"calibration", "calibrationSave",
         [](DesktopApp& desktop) { desktop.bridge().tap(QStringLiteral("onCalibration:")); }},
        {"faq topics", "row_topic0",
         [&](DesktopApp& desktop) {
             desktop.bridge().tap(QStringLiteral("buttonCancel"));
             tab("FAQViewController")(desktop);
         }},
        {"faq answer", "copyableText_answer0",
         [](DesktopApp& desktop) { desktop.bridge().tap(QStringLiteral("topic0")); }},
        {"spots list", "spotRow_0",
         [&](DesktopApp& desktop) {
             desktop.bridge().back();
             tab("ViewController")(desktop);
             desktop.bridge().tap(QStringLiteral("onSpots:"));
         }},
        {"spot page", "labelLatest",
         [](DesktopApp& desktop) { desktop.bridge().selectRow(QStringLiteral("spotsTable"), 0, 0); }},
    };
    struct Size {
        testing::WindowSize window;
        bool wide;
    };
    for (const Size& size : {Size{{1280, 800}, true}, Size{{390, 844}, false}}) {
        SCOPED_TRACE(size.window.width);
        startApp(size.window);
        ASSERT_TRUE(inFront("WelcomeController"));
        app->settle();
        const double windowWidth = app->window()->width();
        // The welcome sheet: a card of phone width in the middle, or the whole window.
        const QRectF card = rect(QStringLiteral("sheetCard"));
        if (size.wide) {
            EXPECT_LE(card.width(), 460);
            EXPECT_NEAR(card.center().x(), windowWidth / 2, 1);
            EXPECT_GT(card.top(), 0);
        } else {
            EXPECT_EQ(card, QRectF(0, 0, windowWidth, app->window()->height()));
        }
        toSpotsListWithOneSpot();
        click(QStringLiteral("buttonClose"));
        ASSERT_TRUE(inFront("ViewController"));

        for (const Look& look : looks) {
            SCOPED_TRACE(look.state);
            look.reach(*app);
            ASSERT_TRUE(waitFor([&] { return shown(QString::fromLatin1(look.item)); }));
            app->settle();
            const QRectF where = rect(QString::fromLatin1(look.item));
            if (size.wide) {
                // About 80 characters of body text at most, inside the window:
                // a stack's list stands at its side, its page beside it.
                EXPECT_LE(where.width(), 680);
                EXPECT_GE(where.left(), 0);
                EXPECT_LE(where.right(), windowWidth);
            } else {
                // The phone's margins: the item spans the window but for them.
                EXPECT_GE(where.width(), windowWidth - 100);
            }
        }
        app.reset();
    }
}

}  // namespace
}  // namespace quillow::desktop
