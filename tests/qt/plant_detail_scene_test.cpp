// The plant detail and image credits scenes offscreen: the picture (a photo
// or the drawn leaf), the heart, the zoom gestures, the credit line and the
// credits list, in English and Swedish.

#include "DesktopAppFixture.h"
#include "app/qt/PlantImageProvider.h"
#include "screens/plants/ImageCredits.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/plants/PlantDetailViewController.h"
#include "screens/plants/PlantPicture.h"
#include "shell/InfoController.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

// Ids handed to catalogue.entry(). The tests also pin what these entries hold, such as the title
// "Jade Tree" and the file 01_jadePlant.png, so a renumbered catalogue has to be followed here.
constexpr int kJadeTree = 6;       // a credited photo
constexpr int kAsparagusFern = 7;  // no photo

// Shares the steps for opening a detail, reading its picture address and double-clicking the
// picture. A test calls startApp() and toMeasurement() before openDetail(), which needs a running
// app with a front screen to open over.
class PlantDetailSceneTest : public testing::DesktopAppFixture {
protected:
    // The detail of a catalogue entry, shown over the measurement screen.
    plants::PlantDetailViewController* openDetail(int id) {
        // EXPECT and an early return stand in for ASSERT here, because ASSERT_* can only be used
        // in a function returning void. The caller gets null and asserts on that.
        auto* from = app->app().front();
        EXPECT_NE(from, nullptr);
        if (!from || !plants::openPlantDetail(*from, app->app().catalogue.entry(id))) return nullptr;
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("plantPicture")); }));
        app->settle();
        // The cast gives null when another screen is in front, so a caller's ASSERT_NE also proves
        // that the detail itself opened.
        return dynamic_cast<plants::PlantDetailViewController*>(app->app().front());
    }
    // A missing picture gives an empty string, so a comparison in the test fails instead of a null
    // item being read.
    QString pictureSource() {
        auto* picture = item(QStringLiteral("plantPicture"));
        return picture ? picture->property("source").toUrl().toString() : QString();
    }
    // Clicks the centre of the frame in scene coordinates, since the mouse event goes to the
    // window and not to the item. The ASSERT leaves only this helper; the test that called it runs
    // on and fails at its next zoom check.
    void doubleClickPicture() {
        auto* frame = item(QStringLiteral("pictureFrame"));
        ASSERT_NE(frame, nullptr);
        const QPoint centre = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();
        QTest::mouseDClick(app->window(), Qt::LeftButton, {}, centre);
    }
};

TEST_F(PlantDetailSceneTest, ACreditedPhotoShowsWithItsNameHeartCreditAndMeasureButton) {
    WarningTrap trap;
    startApp();
    toMeasurement();
    auto* detail = openDetail(kJadeTree);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text(QStringLiteral("detailTitle")), QStringLiteral("Jade Tree"));
    // The address carries the file name and the wanted size, which is the form PlantImageProvider
    // takes apart in the test at the end.
    EXPECT_EQ(pictureSource(), QStringLiteral("image://plant/01_jadePlant.png?size=600"));
    auto* picture = item(QStringLiteral("plantPicture"));
    ASSERT_NE(picture, nullptr);
    // Status 1 is Image.Ready in Qt Quick. The address alone would be right even for a photo that
    // failed to load, so the status is checked as well.
    EXPECT_TRUE(waitFor([&] { return picture->property("status").toInt() == 1; })) << "the photo loads";
    EXPECT_TRUE(shown(QStringLiteral("creditLine")));
    EXPECT_EQ(text(QStringLiteral("creditLine")), QStringLiteral("Photo: JLPC · CC BY-SA 3.0"));
    EXPECT_EQ(text(QStringLiteral("scienceLabel")), QStringLiteral("Crassula ovata"));
    EXPECT_TRUE(shown(QStringLiteral("measureButton")));
    shoot(QStringLiteral("plant-detail-photo.png"));

    // The heart: two states, the favourite stored.
    click(QStringLiteral("favButton"));
    // The selected state is waited for before the store is read and before the next click, so the
    // second click is sure to switch the heart off and not to meet a first one still under way.
    ASSERT_TRUE(waitFor([&] { return detail->button_fav.isSelected(); }));
    // The whole list is compared, so a second entry or a duplicate id would fail too.
    EXPECT_EQ(app->app().favourites.favouriteIds, (std::vector<int>{kJadeTree}));
    click(QStringLiteral("favButton"));
    ASSERT_TRUE(waitFor([&] { return !detail->button_fav.isSelected(); }));
    EXPECT_TRUE(app->app().favourites.favouriteIds.empty());

    // The credit line leads to the credits, this photo first.
    click(QStringLiteral("creditLine"));
    // First the screen changes, then the credit for this photo appears. The information page opens
    // the same list without focusCredit, as a later test checks.
    ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("ImageCreditsController"); }));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("focusCredit")); }));
    // The app is taken down before the warnings are read, so that those raised while it closes
    // count too. The detail pointer must not be used after this.
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

// However long the advice, the way back to measuring is in view without
// scrolling; shown over the measurement screen, it leads back there.
TEST_F(PlantDetailSceneTest, TheMeasureButtonStaysInViewBelowALongPage) {
    WarningTrap trap;
    startApp();
    toMeasurement();
    ASSERT_NE(openDetail(kJadeTree), nullptr);
    auto* page = item(QStringLiteral("detailScroll"));
    ASSERT_NE(page, nullptr);
    // A precondition: were the advice to fit the page, the button would be in view anyway and the
    // checks below would prove nothing about long pages.
    ASSERT_GT(page->property("contentHeight").toDouble(), page->height()) << "the advice runs past the page";
    const QRectF button = rect(QStringLiteral("measureButton"));
    // The window as a rectangle from 0,0. contains() needs the whole button inside it, so one cut
    // off at the lower edge fails.
    const QRectF window(0, 0, app->window()->width(), app->window()->height());
    EXPECT_TRUE(shown(QStringLiteral("measureButton")));
    EXPECT_TRUE(window.contains(button)) << button.y() << " + " << button.height() << " in " << window.height();
    // The bottom of a QRectF is its y plus its height, so touching is allowed: a page ending at
    // 700 lets the button start at 700, but not at 699.
    EXPECT_GE(button.top(), rect(QStringLiteral("detailScroll")).bottom()) << "below the page, not on it";
    click(QStringLiteral("measureButton"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("ViewController"); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlantDetailSceneTest, WithoutAPhotoTheAppDrawsALeafOnTheLightColour) {
    startApp();
    toMeasurement();
    auto* detail = openDetail(kAsparagusFern);
    ASSERT_NE(detail, nullptr);
    // With no photo the name before the question mark is empty and a tint is sent along. Only the
    // start is compared, which leaves the colour itself open.
    EXPECT_TRUE(pictureSource().startsWith(QStringLiteral("image://plant/?size=600&tint=")))
        << pictureSource().toStdString();
    EXPECT_FALSE(shown(QStringLiteral("creditLine")));
    shoot(QStringLiteral("plant-detail-drawn.png"));
    auto* picture = item(QStringLiteral("plantPicture"));
    ASSERT_NE(picture, nullptr);
    // The drawn leaf comes through the image provider as well, so it has to reach Image.Ready (1)
    // just as a photo does.
    EXPECT_TRUE(waitFor([&] { return picture->property("status").toInt() == 1; })) << "never a blank box";
}

TEST_F(PlantDetailSceneTest, DoubleClickAndCtrlWheelZoomBetweenOneAndFour) {
    startApp();
    toMeasurement();
    auto* detail = openDetail(kJadeTree);
    ASSERT_NE(detail, nullptr);
    doubleClickPicture();
    // The first double click goes from 1 to 2. The wheel steps below start from there, so this
    // must hold before they are sent.
    ASSERT_TRUE(waitFor([&] { return detail->scrollview.zoomScale() == 2; }));
    // A long Ctrl+wheel stops at the maximum.
    auto* frame = item(QStringLiteral("pictureFrame"));
    const QPointF centre = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2));
    // An angle delta of 120 is one notch of a common wheel, and the modifier marks it as
    // Ctrl+wheel. Twenty notches are meant to be more than enough to pass 4, so the wait below
    // tests the limit and not the size of a step. sendEvent() delivers at once, which is why the
    // event can live on the stack.
    for (int step = 0; step < 20; ++step) {
        QWheelEvent wheel(centre, app->window()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(app->window(), &wheel);
    }
    EXPECT_TRUE(waitFor([&] { return detail->scrollview.zoomScale() == 4; })) << detail->scrollview.zoomScale();
    // From any zoomed scale tried here a double click goes back to 1: at 4 it neither doubles
    // again nor returns to 2.
    doubleClickPicture();
    EXPECT_TRUE(waitFor([&] { return detail->scrollview.zoomScale() == 1; }));
}

TEST_F(PlantDetailSceneTest, TheInformationPageListsEveryPhotoCredit) {
    WarningTrap trap;
    startApp();
    toMeasurement();
    shell::presentInfo(*app->app().front());
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("imageCreditsButton")); }));
    app->settle();
    click(QStringLiteral("imageCreditsButton"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("creditsList")); }));
    auto* list = item(QStringLiteral("creditsList"));
    // The expected count is taken from the credits themselves, so adding a photo with its credit
    // needs no change here.
    EXPECT_EQ(list->property("count").toInt(), static_cast<int>(plants::builtInImageCredits().size()));
    EXPECT_TRUE(shown(QStringLiteral("creditsCloseButton")));
    // Opened from the information page there is no photo to put first, unlike the way in through a
    // credit line.
    EXPECT_FALSE(shown(QStringLiteral("focusCredit")));
    shoot(QStringLiteral("image-credits.png"));
    click(QStringLiteral("creditsCloseButton"));
    // Closing goes back one step, to the information page, and not all the way to measuring.
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("InfoController"); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlantDetailSceneTest, SwedishDetailAndCreditsSpeakSwedish) {
    startApp({}, "sv");
    toMeasurement();
    auto* detail = openDetail(kJadeTree);
    ASSERT_NE(detail, nullptr);
    // Only the label in front is translated; the credited name stays as it is. The rest of the
    // line is left unchecked.
    EXPECT_TRUE(text(QStringLiteral("creditLine")).startsWith(QStringLiteral("Foto: JLPC")));
    shoot(QStringLiteral("plant-detail-sv.png"));
    click(QStringLiteral("creditLine"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("creditsTitle")); }));
    EXPECT_EQ(text(QStringLiteral("creditsTitle")), QStringLiteral("Bildkällor"));
    shoot(QStringLiteral("image-credits-sv.png"));
}

// The thumbnails a list shows: each photo decoded once per size; a name with
// no photo, or one that tries to leave the folder, gets the drawn leaf.
TEST(PlantImageProviderTest, EachPhotoIsDecodedOncePerSizeAndEveryOtherNameIsDrawn) {
    PlantImageProvider provider(QString::fromStdString(platform::installedImageDir()));
    QSize size;
    const QImage first = provider.requestImage(QStringLiteral("01_jadePlant.png?size=96"), &size, {});
    ASSERT_FALSE(first.isNull());
    // The size written back is that of the delivered image, with its longer side at the 96 asked
    // for. The shorter side follows the photo's shape and is not pinned.
    EXPECT_EQ(std::max(size.width(), size.height()), 96);
    for (int again = 0; again < 5; ++again)
        provider.requestImage(QStringLiteral("01_jadePlant.png?size=96"), &size, {});
    // Six requests for the same name and size have been made by now, and one decode must have
    // served them.
    EXPECT_EQ(provider.decodedPhotos(), 1);
    // A new size is a new decode, the second one. The 1000 asked for must not stretch the photo,
    // so the longer side stays at 512 or less.
    const QImage large = provider.requestImage(QStringLiteral("01_jadePlant.png?size=1000"), &size, {});
    EXPECT_LE(std::max(large.width(), large.height()), 512) << "never enlarged";

    // The background expected behind a drawn leaf: the colour of light class 4, which the names
    // below ask for by class or by tint.
    const QColor high = QColor::fromRgbF(static_cast<float>(plants::lightClassColour(4).red),
                                         static_cast<float>(plants::lightClassColour(4).green),
                                         static_cast<float>(plants::lightClassColour(4).blue));
    // In turn: a name with no photo, a path whose %2F decodes to a slash and so climbs out of the
    // folder, no name with a light class, and no name with a tint, where %23 is the # of the
    // colour. The tint must come out as the same colour as class 4.
    for (const char* id : {"asparagus_better.png?size=64&light=4", "..%2F..%2Fetc%2Fpasswd?size=64&light=4",
                           "?size=64&light=4", "?size=64&tint=%23f0c24f"}) {
        const QImage drawn = provider.requestImage(QString::fromLatin1(id), &size, {});
        ASSERT_EQ(drawn.size(), QSize(64, 64)) << id;
        // Pixel 1,1 lies by the corner, outside the leaf, and 32,32 is the middle of the 64 by 64
        // image. Comparing the names puts both colours in #rrggbb form.
        EXPECT_EQ(QColor(drawn.pixel(1, 1)).name(), high.name()) << id;
        EXPECT_NE(QColor(drawn.pixel(32, 32)).name(), high.name()) << id << ": a leaf, not a blank box";
    }
    // Still the two decodes from sizes 96 and 1000: the four drawn images must not count as
    // photos.
    EXPECT_EQ(provider.decodedPhotos(), 2);
}

}  // namespace
}  // namespace quillow::desktop
