/*
 * Drives the plant detail screen through a running app and checks its texts, picture, zoom,
 * favourite button, credit line and the ways out of it. Every test builds its own DetailApp, whose
 * open() pushes a detail on the Plants tab or whose openFromSpot() reaches one from a spot's page,
 * and then works it with gestures. A gesture may only queue its action, so the main queue has to
 * run, through tap(), idle() or advance(), before its effect is read. Results come from the
 * controller's outlets, the preferences, the shared catalogue record and the app's log.
 */
#include "screens/plants_detail/DetailApp.h"

#include "catalogue/LightLabels.h"
#include "screens/plants/PlantPicture.h"

#include <gtest/gtest.h>

namespace quillow::plants {
namespace {

using testing::DetailApp;

// Catalogue ids as open() looks them up and as the favourites preference stores them.
constexpr int kJadeTree = 6;  // a credited photo
constexpr int kBostonFern = 14;
constexpr int kSnakePlant = 27;
constexpr int kAsparagusFern = 7;  // no photo shipped
constexpr int kFalseAralia = -11;  // the one negative id

TEST(PlantDetail, LoadingShowsThePlantUnderItsNameWithAZoomableBouncingView) {
    DetailApp s;
    auto* detail = s.open(kJadeTree);
    ASSERT_NE(detail, nullptr);
    const auto record = s.app->catalogue.entry(kJadeTree);
    EXPECT_EQ(s.front(), "PlantDetailViewController");
    EXPECT_EQ(detail->navItem.title(), "Jade Tree");
    // The name goes to the navigation bar's title, so the label on the page stays empty.
    EXPECT_EQ(detail->label_name.text(), "");
    EXPECT_EQ(detail->label_science.text(), "Crassula ovata");
    // An American locale reads foot-candles.
    EXPECT_EQ(detail->label_light.text(), "High Light Plant – More than 1,000 fc");
    EXPECT_EQ(detail->label_text.text(), record->text);
    // The image keeps the catalogue's .png name although the photo it is read from is a .jpg file.
    EXPECT_EQ(detail->image_view.image().name, "01_jadePlant.png");
    EXPECT_TRUE(detail->scrollview.alwaysBounceVertical());
    EXPECT_EQ(detail->scrollview.minimumZoomScale(), 1);
    EXPECT_EQ(detail->scrollview.maximumZoomScale(), 4);
    EXPECT_EQ(detail->scrollview.delegate(), detail);
    // The delegate hands back the content view, so text and picture zoom together rather than the
    // picture alone.
    EXPECT_EQ(detail->viewForZoomingInScrollView(detail->scrollview), &detail->contentView);
    EXPECT_FALSE(detail->button_fav.isSelected());
}

TEST(PlantDetail, TheTextComesFromTheSharedRecordAndOnlyWithoutOneFromTheHandedText) {
    DetailApp s;
    auto* detail = s.open(kJadeTree);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->label_text.text(), detail->curPlantData->text);

    // A second screen that never gets setPlant(), so its own text is the one source left. The text
    // is set before loadViewIfNeeded(), because loading is what fills the label here.
    auto screen = s.app->storyboard.instantiateViewControllerWithIdentifier(kPlantDetailID);
    auto* bare = dynamic_cast<PlantDetailViewController*>(screen.get());
    ASSERT_NE(bare, nullptr);
    bare->plant_text = "handed over";
    bare->loadViewIfNeeded();
    EXPECT_EQ(bare->label_text.text(), "handed over");
}

TEST(PlantDetail, ScrollingLogsAndZoomStaysBetweenOneAndFour) {
    DetailApp s;
    auto* detail = s.open(kJadeTree);
    ASSERT_NE(detail, nullptr);
    detail->scrollview.userScrolls({0, 120});
    // Exactly one line also shows that opening the screen did not itself count as a scroll.
    EXPECT_EQ(s.logCount("scrollViewDidScroll"), 1u);
    struct Case {
        double asked, shown;
    };
    // Requests outside the range are accepted and clamped: 9 shows as 4 and 0.2 as 1, while the
    // limits 4 and 1 pass unchanged. All cases run on the same scroll view, so each starts from
    // the scale the previous one left.
    for (const Case& c : {Case{2.5, 2.5}, Case{9, 4}, Case{0.2, 1}, Case{4, 4}, Case{1, 1}}) {
        EXPECT_TRUE(detail->scrollview.userZooms(c.asked));
        EXPECT_EQ(detail->scrollview.zoomScale(), c.shown) << "asked " << c.asked;
    }
}

TEST(PlantDetail, OnFirstStartEveryButtonIsOffAndMarkingOneStoresOneElement) {
    DetailApp s;
    for (int id : {kJadeTree, kBostonFern, kSnakePlant, kFalseAralia}) {
        auto* detail = s.open(id);
        ASSERT_NE(detail, nullptr);
        EXPECT_FALSE(detail->button_fav.isSelected()) << id;
    }
    // The key must be absent, not merely hold an empty list: opening four details may not write
    // the preference.
    EXPECT_FALSE(s.prefs().objectForKey(core::PreferenceKey::favourites));
    auto* aralia = s.open(kFalseAralia);
    ASSERT_NE(aralia, nullptr);
    s.tap("button_fav");
    EXPECT_TRUE(aralia->button_fav.isSelected());
    // The negative id has to come back with its sign from the stored 64-bit integers.
    EXPECT_EQ(s.storedFavourites(), (std::vector<std::int64_t>{kFalseAralia}));
    // Marking also changes the shared catalogue record: category is 1 for a favourite and 0 again
    // once it is removed.
    EXPECT_EQ(s.app->catalogue.entry(kFalseAralia)->category, 1);
    EXPECT_TRUE(s.logged("Button Fav pressed"));
    EXPECT_TRUE(s.logged("Save result to disk"));
}

TEST(PlantDetail, TheToggleRunsAfterTheTapHasBeenHandled) {
    DetailApp s;
    auto* detail = s.open(kBostonFern);
    ASSERT_NE(detail, nullptr);
    // The gesture is sent directly because DetailApp::tap() advances the clock afterwards, which
    // would run the queued toggle before it could be seen as pending.
    ASSERT_TRUE(s.app->gestures().tap("button_fav"));
    EXPECT_FALSE(detail->button_fav.isSelected()) << "queued on the main queue, not run at once";
    EXPECT_FALSE(s.logged("Button Fav pressed"));
    s.idle();
    EXPECT_TRUE(detail->button_fav.isSelected());
}

// Marking 14, 6 and 27, un-marking 6, then starting the app again from the
// same preferences file.
TEST(PlantDetail, FavouritesKeepTheirOrderAndSurviveARestart) {
    // Declared outside the inner block so that the folder, and the preferences file in it,
    // outlives the first app.
    testing::ScratchFolder folder;
    app::HarnessOptions options;
    options.prefsFile = folder.path() / "preferences.json";
    {
        // The block destroys this app before the second one starts from the same file, which makes
        // the second start a real restart.
        DetailApp s(core::DetectionMode::Leaf, options);
        for (int id : {kBostonFern, kJadeTree, kSnakePlant}) {
            ASSERT_NE(s.open(id), nullptr);
            s.tap("onButtonFav:");
        }
        // The list keeps the order of marking, not the order of ids: 14, 6, 27. Taking 6 out of
        // the middle below leaves 14, 27.
        EXPECT_EQ(s.storedFavourites(), (std::vector<std::int64_t>{14, 6, 27}));
        auto* jade = s.open(kJadeTree);
        ASSERT_NE(jade, nullptr);
        EXPECT_TRUE(jade->button_fav.isSelected());
        s.tap("button_fav");
        EXPECT_FALSE(jade->button_fav.isSelected());
        EXPECT_EQ(s.storedFavourites(), (std::vector<std::int64_t>{14, 27}));
    }
    DetailApp again(core::DetectionMode::Leaf, options);
    struct Case {
        int id;
        bool on;
    };
    for (const Case& c : {Case{kBostonFern, true}, Case{kJadeTree, false}, Case{kSnakePlant, true}}) {
        auto* detail = again.open(c.id);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->button_fav.isSelected(), c.on) << c.id;
    }
}

TEST(PlantDetail, AFavouriteMarkedElsewhereShowsWhenTheScreenNextAppears) {
    DetailApp s;
    auto* detail = s.open(kSnakePlant);
    ASSERT_NE(detail, nullptr);
    s.app->gestures().selectTab(0);
    s.idle();
    // Goes straight to the favourites store, past the button, so the heart can only turn on if the
    // screen reads the store again when it reappears. The detail stays on the Plants stack
    // meanwhile, which keeps the pointer valid.
    s.app->favourites.addFavourite(kSnakePlant, detail->curPlantData.get());
    s.app->gestures().selectTab(1);
    s.idle();
    EXPECT_TRUE(detail->button_fav.isSelected());
}

TEST(PlantDetail, WithoutAPlantTheFavouriteButtonStoresNothing) {
    DetailApp s;
    // Opening a normal detail first brings the Plants tab to the front, so the bare screen pushed
    // on its stack is the one the tap reaches.
    ASSERT_NE(s.open(kJadeTree), nullptr);
    auto* stack = s.plantsStack();
    auto screen = s.app->storyboard.instantiateViewControllerWithIdentifier(kPlantDetailID);
    // The raw pointer is taken before the move; afterwards the stack owns the screen.
    auto* bare = dynamic_cast<PlantDetailViewController*>(screen.get());
    stack->pushViewController(std::move(screen), false);
    s.idle();
    s.tap("button_fav");
    EXPECT_FALSE(bare->button_fav.isSelected());
    EXPECT_FALSE(s.prefs().objectForKey(core::PreferenceKey::favourites));
    EXPECT_TRUE(s.logged("Fav ignored - no plant"));
}

// The settings switch the hemisphere and the unit while the detail waits on
// the Plants tab; coming back shows the southern text and the new unit.
TEST(PlantDetail, ReturningAfterAHemisphereOrUnitChangeRefreshesTheTexts) {
    DetailApp s;
    auto* detail = s.open(kJadeTree);
    ASSERT_NE(detail, nullptr);
    // A copy, since the label's own text is replaced when the screen comes back.
    const std::string northern = detail->label_text.text();
    s.app->gestures().selectTab(0);
    s.idle();
    s.prefs().setBool(core::PreferenceKey::southernHemisphere, true);
    s.prefs().setString(core::PreferenceKey::unit, "unit_Lux");
    s.app->gestures().selectTab(1);
    s.idle();
    const auto record = s.app->catalogue.entry(kJadeTree);
    // The shared record itself turns southern, and the label then follows it.
    EXPECT_FALSE(record->is_north);
    EXPECT_EQ(detail->label_text.text(), record->text);
    EXPECT_NE(detail->label_text.text(), northern);
    // The limit is a round figure in each unit: 1,000 fc becomes 10,000 lux, not the exact 10,764.
    EXPECT_EQ(detail->label_light.text(), "High Light Plant – More than 10,000 lux");
    EXPECT_TRUE(detail->lastSouth);
    EXPECT_TRUE(detail->lastMetric);
}

TEST(PlantDetail, TheMeasureButtonOpensTheMeasurementTabWithoutTheModePanel) {
    DetailApp s;
    // A mode chosen in the settings would normally pop its panel up.
    s.prefs().setBool(core::PreferenceKey::modeChanged, true);
    auto* detail = s.open(kBostonFern);
    ASSERT_NE(detail, nullptr);
    s.tap("button_measure");
    EXPECT_EQ(s.tabs().selectedIndex(), 0);
    EXPECT_EQ(s.front(), "ViewController");
    // The two flags work together: the first tells the measurement screen where the user came
    // from, and the cleared request keeps the mode panel down despite modeChanged.
    EXPECT_TRUE(s.state().openedFromPlantMeasure);
    EXPECT_FALSE(s.state().showModePanelRequest);
    EXPECT_TRUE(s.vc().view_leafMode.isHidden());
    EXPECT_TRUE(s.logged("Measure: Boston Fern"));
}

// Close belongs to a detail shown on its own: one pushed from the list is
// left by the stack's way back, so the screen refuses it and stays.
TEST(PlantDetail, CloseIsRefusedOnADetailPushedFromTheList) {
    DetailApp s;
    ASSERT_NE(s.open(kBostonFern), nullptr);
    const auto result = s.app->gestures().tap("onClose:");
    EXPECT_FALSE(result.done);
    // Refused and unknown are different answers: the screen does declare the action, it just
    // declines it here.
    EXPECT_FALSE(result.unknown) << result.reason;
    EXPECT_EQ(result.reason, "PlantDetailViewController refused onClose:");
    // Gives a close that was only delayed the time to show itself.
    s.advance(1);
    EXPECT_EQ(s.front(), "PlantDetailViewController");
}

// A stored favourite opened from a spot's page before the Plants tab was
// ever shown: its heart is on, and one press takes it out of the favourites.
TEST(PlantDetail, AFavouriteOpenedFromASpotsPageShowsItsHeartAndOnePressRemovesIt) {
    app::HarnessOptions options;
    // The last argument holds the launch back, so the favourites are already stored when launch()
    // starts the app.
    DetailApp s(core::DetectionMode::Leaf, options, false);
    s.prefs().setIntegerArray(core::PreferenceKey::favourites, {kBostonFern, kJadeTree});
    s.launch();
    auto* detail = s.openFromSpot(kBostonFern);
    ASSERT_NE(detail, nullptr);
    // The setup this test depends on: had the list loaded, it could have marked the favourites
    // itself and hidden a detail that does not.
    auto* list = s.app->screenNamed("MyTableViewController");
    EXPECT_TRUE(list == nullptr || !list->isViewLoaded()) << "the plant list never loaded";
    EXPECT_TRUE(detail->button_fav.isSelected());
    s.tap("button_fav");
    EXPECT_FALSE(detail->button_fav.isSelected());
    // This line would mean the press was taken as adding 14 a second time instead of removing it.
    EXPECT_FALSE(s.logged("Ignore - already present"));
    EXPECT_EQ(s.storedFavourites(), (std::vector<std::int64_t>{kJadeTree}));
    EXPECT_EQ(s.app->catalogue.entry(kBostonFern)->category, 0);
}

// From a spot's page the detail sits on the spots' modal stack, outside the
// tab bar: Measure closes that stack and lands on the measurement tab as it
// does from the Plants tab.
TEST(PlantDetail, MeasureFromASpotsPageClosesItAndOpensTheMeasurementTab) {
    DetailApp s;
    s.prefs().setBool(core::PreferenceKey::modeChanged, true);
    ASSERT_NE(s.openFromSpot(kBostonFern), nullptr);
    s.tap("button_measure");
    EXPECT_EQ(s.front(), "ViewController");
    EXPECT_EQ(s.tabs().selectedIndex(), 0);
    // Nothing may stay presented over the measurement screen, or the tab would be selected but
    // covered.
    EXPECT_EQ(s.vc().presentedViewController(), nullptr);
    EXPECT_TRUE(s.state().openedFromPlantMeasure);
    EXPECT_FALSE(s.state().showModePanelRequest);
    EXPECT_TRUE(s.vc().view_leafMode.isHidden());
    EXPECT_TRUE(s.logged("Measure: Boston Fern"));
}

TEST(PlantDetail, APlantWithoutAPhotoIsDrawnInItsLightColourAndLoggedOnce) {
    DetailApp s;
    // Each round opens a new detail, so a single log line shows that the report is kept per image
    // and not per screen.
    for (int round = 0; round < 2; ++round) {
        auto* detail = s.open(kAsparagusFern);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->image_view.image().isEmpty());
        EXPECT_EQ(detail->image_view.backgroundColor(), lightClassColour(core::LightCode::Medium));
        // With no photo shown there is nothing to credit.
        EXPECT_TRUE(detail->button_credit.isHidden());
    }
    EXPECT_EQ(s.logCount("Image not found: asparagus_better.png"), 1u);
}

TEST(PlantDetail, AnUnreadablePhotoIsDrawnLikeAMissingOneAndLoggedOnce) {
    DetailApp s;
    testing::ScratchFolder folder;
    const auto shipped = std::filesystem::path(s.app->app().images.folder()) / "01_jadePlant.jpg";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    // Half a JPEG, as a broken copy would leave it.
    std::filesystem::copy_file(shipped, folder.path() / "01_jadePlant.jpg");
    std::filesystem::resize_file(folder.path() / "01_jadePlant.jpg", std::filesystem::file_size(shipped) / 2);
    // The folder is switched before the first open, so the broken copy is the file the screen
    // tries to read.
    s.app->app().images.setFolder(folder.path().string());
    for (int round = 0; round < 2; ++round) {
        auto* detail = s.open(kJadeTree);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->image_view.image().isEmpty());
        EXPECT_EQ(detail->image_view.backgroundColor(), lightClassColour(core::LightCode::High));
        EXPECT_TRUE(detail->button_credit.isHidden());
    }
    // The log uses the catalogue's .png name, and "unreadable" rather than "not found", because
    // the file is there.
    EXPECT_EQ(s.logCount("Image unreadable: 01_jadePlant.png"), 1u);
}

TEST(PlantDetail, ACreditedPhotoCarriesItsCreditLineLeadingToTheCreditsWithItFirst) {
    DetailApp s;
    auto* detail = s.open(kJadeTree);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->button_credit.isHidden());
    EXPECT_EQ(detail->button_credit.title(), "Photo: JLPC · CC BY-SA 3.0");
    s.tap("button_credit");
    ASSERT_EQ(s.front(), "ImageCreditsController");
    auto* credits = dynamic_cast<ImageCreditsController*>(s.app->front());
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->label_focus.isHidden());
    // rfind with position 0 tests for a prefix: the focus text must begin with this plant's title
    // and author.
    EXPECT_EQ(credits->label_focus.text().rfind("Jade Tree\nPhoto: JLPC\n", 0), 0u) << credits->label_focus.text();
    EXPECT_TRUE(credits->button_close.isHidden()) << "pushed: the back button leads away";
    ASSERT_TRUE(s.app->gestures().back());
    s.advance(0.5);
    EXPECT_EQ(s.front(), "PlantDetailViewController");
}

}  // namespace
}  // namespace quillow::plants
