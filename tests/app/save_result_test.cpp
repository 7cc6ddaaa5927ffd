// A result kept in a spot: the result says where it went, and the same result
// is not kept twice in the same spot.
#include "screens/spots/SaveReadingViewController.h"
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

namespace quillow::measure {
namespace {

using spots::SaveReadingViewController;
using testing::ScenarioApp;

struct SavingApp : ScenarioApp {
    explicit SavingApp(core::DetectionMode mode = core::DetectionMode::Leaf) : ScenarioApp(mode) {}

    bool tap(std::string_view name) const {
        const bool done = static_cast<bool>(app->gestures().tap(name));
        idle();
        return done;
    }
    void light(double lux, platform::Target target = platform::Target::Leaf) const {
        app->camera.setScene({lux, platform::LightColour::white(), target});
        advance(1);
    }
    SaveReadingViewController* sheet() const { return dynamic_cast<SaveReadingViewController*>(app->front()); }
    SaveReadingViewController& openSheet() const {
        EXPECT_TRUE(tap("onSaveToSpot:"));
        advance(0.5);
        EXPECT_NE(sheet(), nullptr) << "in front: " << front();
        return *sheet();
    }
    void saveToNewSpot(std::string_view name) const {
        openSheet();
        ASSERT_TRUE(app->gestures().type("nameField", name));
        ASSERT_TRUE(tap("buttonSaveNew"));
        advance(SaveReadingViewController::kConfirmationSeconds + 0.5);
    }
    // Taps the first spot of the sheet; true when the sheet saved and closed.
    bool saveToFirstSpot() const {
        openSheet();
        EXPECT_TRUE(app->gestures().selectRow("spotsTable", 0, 0));
        idle();
        advance(SaveReadingViewController::kConfirmationSeconds + 0.5);
        return sheet() == nullptr;
    }
    int readingsIn(std::string_view name) const {
        auto* journal = app->app().spotsAccess.journal();
        auto rows = journal->listSpots(app->app().services.clock.utcSeconds(), 0, 1);
        for (const auto& row : rows.value()) {
            if (row.spot.name == name) return row.readingCount;
        }
        return -1;
    }
};

TEST(SaveResult, TheResultShowsWhereItWentAndRefusesTheSameSpotTwice) {
    SavingApp s;
    s.light(3000);
    auto& vc = s.vc();
    EXPECT_FALSE(vc.canSaveResult());  // measuring: nothing to keep yet
    s.evaluate();
    EXPECT_TRUE(vc.canSaveResult());
    EXPECT_TRUE(vc.resultSaves().empty());

    s.saveToNewSpot("Kitchen");
    EXPECT_EQ(s.front(), "ViewController");
    EXPECT_EQ(vc.resultSaves().lastSpotName, "Kitchen");
    EXPECT_EQ(vc.resultSaves().spots.size(), 1u);

    // The same result to the same spot: refused, said, nothing stored.
    EXPECT_FALSE(s.saveToFirstSpot());
    ASSERT_NE(s.sheet(), nullptr);
    EXPECT_EQ(s.sheet()->labelMessage.text(), "This result is already saved to Kitchen.");
    EXPECT_EQ(s.readingsIn("Kitchen"), 1);
    ASSERT_TRUE(s.tap("buttonCancel"));
    s.advance(1);

    // ... but to another spot it may go, and the result names that one.
    s.saveToNewSpot("Shelf");
    EXPECT_EQ(vc.resultSaves().lastSpotName, "Shelf");
    EXPECT_EQ(vc.resultSaves().spots.size(), 2u);

    // A new result starts unsaved and may go to the same spot.
    s.retry();
    s.light(800);
    s.evaluate();
    EXPECT_TRUE(vc.resultSaves().empty());
    EXPECT_TRUE(s.saveToFirstSpot());
    EXPECT_EQ(s.readingsIn("Shelf") + s.readingsIn("Kitchen"), 3);
}

TEST(SaveResult, TheWindowModesLiveResultCanBeSavedAndMovesOnWithTheLight) {
    SavingApp s(core::DetectionMode::Window);
    s.light(2000, platform::Target::Window);
    auto& vc = s.vc();
    ASSERT_TRUE(vc.canSaveResult());
    s.saveToNewSpot("Window sill");
    EXPECT_EQ(vc.resultSaves().lastSpotName, "Window sill");
    EXPECT_FALSE(s.saveToFirstSpot());
    ASSERT_TRUE(s.tap("buttonCancel"));
    s.advance(1);

    // Brighter light is another reading: saved state gone, the spot takes it.
    s.light(20000, platform::Target::Window);
    EXPECT_TRUE(vc.resultSaves().empty());
    EXPECT_TRUE(s.saveToFirstSpot());
    EXPECT_EQ(s.readingsIn("Window sill"), 2);
}

}  // namespace
}  // namespace quillow::measure
