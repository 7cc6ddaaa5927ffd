// The Photos screen in the app the hosts run: an import fills the table as
// the rows arrive through the run loop, rows sort and change mode, a save
// says what it kept and what it skipped, a row opens on the measurement
// screen, cancel stops an import.
#include "screens/photos/PhotosViewController.h"
#include "screens/spots/SpotsViewController.h"
#include "spots/SpotJournal.h"

#include "support/ScenarioApp.h"
#include "tests/platform/camera/TempFolder.h"

#include <gtest/gtest.h>

namespace quillow::photos {
namespace {

using testing::ScenarioApp;
using namespace platform::photo_testing;

const Rgb kLeaf{70, 120, 50};

PhotoExif takenAt(std::int64_t brightnessTenths, std::string when) {
    PhotoExif tags;
    tags.brightness = Fraction{brightnessTenths, 10};
    tags.dateTimeOriginal = std::move(when);
    tags.offsetTimeOriginal = "+01:00";
    return tags;
}

// A morning's photos: three with readings (one of them twice, under two
// names), one without exposure data, one with ISO 0, and a text file named
// like a photo.
struct Walk {
    TempFolder folder;
    Walk() {
        const auto kitchen = encodeJpeg(96, 72, flat(kLeaf), takenAt(55, "2026:12:10 09:15:00"));
        folder.write("kitchen.jpg", kitchen);
        folder.write("kitchen copy.jpg", kitchen);
        folder.write("attic.jpg", encodeJpeg(96, 72, flat(kLeaf), takenAt(20, "2026:12:10 08:00:00")));
        folder.write("balcony.jpg", encodeJpeg(96, 72, flat(kLeaf), takenAt(90, "2026:12:10 10:00:00")));
        folder.write("hall.jpg", encodeJpeg(96, 72, flat(kLeaf)));
        PhotoExif iso0;
        iso0.exposure = Fraction{1, 50};
        iso0.fNumber = Fraction{2, 1};
        iso0.iso = 0;
        folder.write("stairs.jpg", encodeJpeg(96, 72, flat(kLeaf), iso0));
        folder.write("notes.jpg", std::vector<unsigned char>{'t', 'e', 'x', 't'});
    }
};

struct PhotosApp : ScenarioApp {
    explicit PhotosApp(app::HarnessOptions options = {}) : ScenarioApp(core::DetectionMode::Leaf, std::move(options)) {}

    PhotosViewController& open() {
        EXPECT_TRUE(app->gestures().presentScreen(kPhotosID));
        advance(1);
        auto* screen = dynamic_cast<PhotosViewController*>(app->front());
        EXPECT_NE(screen, nullptr) << "in front: " << front();
        return *screen;
    }
    // Rows arrive from the workers through the loop; the clock does not move.
    void readAll(PhotosViewController& screen, const std::filesystem::path& path) {
        screen.importPaths({path});
        app->loop.runUntil([&screen] { return !screen.importing(); });
    }
    static std::vector<std::string> names(const PhotosViewController& screen) {
        std::vector<std::string> shown;
        for (const auto position : screen.shownOrder()) shown.push_back(screen.surveyRows()[position].displayName);
        return shown;
    }
    static std::string cellText(PhotosViewController& screen, int row, std::string_view outlet) {
        auto* cell = screen.photosTable.cellForRowAtIndexPath({0, row});
        if (!cell) return "no row";
        for (auto* item : cell->outlets()) {
            if (item->name() == outlet) return static_cast<platform::Label*>(item)->text();
        }
        return "no outlet";
    }
};

TEST(PhotosScreen, ImportFillsTheTableInTimeOrderWithEachRowsReadingOrReason) {
    Walk walk;
    PhotosApp app;
    auto& screen = app.open();
    EXPECT_FALSE(screen.labelEmpty.isHidden());
    app.readAll(screen, walk.folder.path());

    EXPECT_EQ(screen.labelProgress.text(), "All 7 photos read");
    EXPECT_TRUE(screen.buttonCancel.isHidden());
    EXPECT_TRUE(screen.labelEmpty.isHidden());
    // By time taken; rows without a time in the photo go by their file's date, after.
    const auto shown = PhotosApp::names(screen);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 4)),
              (std::vector<std::string>{"attic.jpg", "kitchen copy.jpg", "kitchen.jpg", "balcony.jpg"}));

    struct Expected {
        std::string name;
        std::string reading;  // empty: none
        std::string reason;
    };
    const std::vector<Expected> table{
        {"attic.jpg", "Fc · Low", ""},
        {"kitchen.jpg", "Fc · Medium", ""},
        {"hall.jpg", "", "No exposure data in this photo"},
        {"stairs.jpg", "", "ISO 0"},
        {"notes.jpg", "", "Not a photo"},
    };
    for (const auto& expected : table) {
        SCOPED_TRACE(expected.name);
        const auto at = std::find(shown.begin(), shown.end(), expected.name) - shown.begin();
        ASSERT_LT(at, 7);
        const int row = static_cast<int>(at);
        EXPECT_EQ(PhotosApp::cellText(screen, row, "name"), expected.name);
        const auto reading = PhotosApp::cellText(screen, row, "reading");
        const auto reason = PhotosApp::cellText(screen, row, "reason");
        if (expected.reading.empty()) {
            EXPECT_EQ(reading, "");
            EXPECT_NE(reason.find(expected.reason), std::string::npos) << reason;
        } else {
            EXPECT_NE(reading.find(expected.reading), std::string::npos) << reading;
            EXPECT_EQ(reason, "");
            EXPECT_NE(PhotosApp::cellText(screen, row, "exposure").find("Brightness value"), std::string::npos);
        }
    }
    EXPECT_EQ(PhotosApp::cellText(screen, 0, "taken"), "2026-12-10 08:00");
    EXPECT_TRUE(screen.buttonSaveAll.isEnabled());
    EXPECT_FALSE(screen.buttonSaveSelected.isEnabled());
}

TEST(PhotosScreen, SortAndModeChangeTheRowsWithoutReadingTheFilesAgain) {
    Walk walk;
    PhotosApp app;
    auto& screen = app.open();
    app.readAll(screen, walk.folder.path());

    EXPECT_TRUE(app.app->gestures().tap("onSortName:"));
    EXPECT_EQ(PhotosApp::names(screen).front(), "attic.jpg");
    EXPECT_EQ(PhotosApp::names(screen).back(), "stairs.jpg");
    EXPECT_TRUE(app.app->gestures().tap("buttonSortReading"));
    EXPECT_TRUE(screen.buttonSortReading.isSelected());
    EXPECT_FALSE(screen.buttonSortName.isSelected());
    const auto byReading = PhotosApp::names(screen);
    EXPECT_EQ(byReading.front(), "balcony.jpg");  // the brightest first
    EXPECT_EQ(byReading[3], "attic.jpg");         // then rows without a reading

    // A row in another mode: its reading is made again from what was read.
    EXPECT_TRUE(app.app->gestures().tap("onSortName:"));
    ASSERT_EQ(PhotosApp::names(screen)[1], "balcony.jpg");
    const auto leafReading = PhotosApp::cellText(screen, 1, "reading");
    EXPECT_TRUE(app.app->gestures().tap("onRowMode:1 window"));
    EXPECT_EQ(PhotosApp::cellText(screen, 1, "mode"), "window");
    EXPECT_NE(PhotosApp::cellText(screen, 1, "reading"), leafReading);
    EXPECT_EQ(PhotosApp::cellText(screen, 0, "mode"), "leaf");
    // A mode no row takes, a row the table lacks: refused.
    EXPECT_FALSE(app.app->gestures().tap("onRowMode:1 lamp"));
    EXPECT_FALSE(app.app->gestures().tap("onRowMode:70 leaf"));
    EXPECT_FALSE(app.app->gestures().tap("onRowMode:x leaf"));
    EXPECT_FALSE(screen.setRowMode(7, core::DetectionMode::Paper));
}

TEST(PhotosScreen, SavingSaysWhatWasKeptAndWhatWasSkippedAndWhy) {
    Walk walk;
    PhotosApp app;
    auto& screen = app.open();
    app.readAll(screen, walk.folder.path());

    // Without a spot's name nothing is saved.
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveAll"));
    EXPECT_EQ(screen.labelMessage.text(), "Name the spot to save to first.");

    EXPECT_TRUE(app.app->gestures().type("textFieldSpot", "Kitchen"));
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveAll"));
    EXPECT_EQ(screen.labelMessage.text(),
              "Saved 3 photos to “Kitchen”. 1 photo was skipped: it is a copy of another photo saved now. "
              "3 photos without a reading were left out.");
    // The same again: the spot holds every one of them.
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveAll"));
    EXPECT_EQ(screen.labelMessage.text(),
              "Saved 0 photos to “Kitchen”. 4 photos were skipped: the spot holds them already. "
              "3 photos without a reading were left out.");

    // Chosen rows only, to a second spot: the readings keep the time each photo was taken.
    EXPECT_FALSE(screen.buttonSaveSelected.isEnabled());
    EXPECT_TRUE(app.app->gestures().tap("onToggleRow:0"));
    EXPECT_EQ(PhotosApp::cellText(screen, 0, "selected"), "1");
    EXPECT_TRUE(screen.buttonSaveSelected.isEnabled());
    EXPECT_TRUE(app.app->gestures().type("textFieldSpot", "Attic"));
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveSelected"));
    EXPECT_EQ(screen.labelMessage.text(), "Saved 1 photo to “Attic”.");

    auto* journal = app.app->app().spotsAccess.journal();
    ASSERT_NE(journal, nullptr);
    const auto spots = journal->listSpots(app.app->app().services.clock.utcSeconds(), 0);
    ASSERT_TRUE(spots);
    ASSERT_EQ(spots.value().size(), 2u);
    for (const auto& row : spots.value()) {
        if (row.spot.name != "Attic") continue;
        ASSERT_TRUE(row.latest);
        EXPECT_EQ(row.latest->takenAt, 1796886000);  // 2026-12-10 08:00 at +01:00
        EXPECT_EQ(row.latest->photoName, "attic.jpg");
        EXPECT_EQ(row.latest->mode, core::DetectionMode::Leaf);
    }
}

TEST(PhotosScreen, SavesAreWordedInTheUsersLanguageWithPluralForms) {
    Walk walk;
    app::HarnessOptions options;
    options.language = "sv";
    options.region = "SE";
    PhotosApp app(options);
    auto& screen = app.open();
    app.readAll(screen, walk.folder.path());
    EXPECT_EQ(screen.labelProgress.text(), "Alla 7 foton lästa");
    EXPECT_TRUE(app.app->gestures().type("textFieldSpot", "Kök"));
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveAll"));
    EXPECT_EQ(screen.labelMessage.text(),
              "3 foton sparades i ”Kök”. 1 foto hoppades över: det är en kopia av ett annat foto som sparades nu. "
              "3 foton utan mätning utelämnades.");
}

TEST(PhotosScreen, ARowOpensOnTheMeasurementScreen) {
    Walk walk;
    PhotosApp app;
    auto& screen = app.open();
    app.readAll(screen, walk.folder.path());
    EXPECT_TRUE(app.app->gestures().selectRow("photosTable", 0, 0));
    app.advance(1);
    EXPECT_EQ(app.front(), "ViewController");
    EXPECT_TRUE(app.app->camera.filmsPhoto());
    EXPECT_EQ(app.app->camera.photoAlbum().current().filename(), "attic.jpg");
    EXPECT_FALSE(app.app->gestures().selectRow("photosTable", 0, 0));  // the Photos screen is gone
}

TEST(PhotosScreen, TheSpotsListOpenedFromShowsWhatWasSavedOnceThePhotosClose) {
    Walk walk;
    PhotosApp app;
    EXPECT_TRUE(app.app->gestures().tap("onSpots:"));
    app.advance(1);
    ASSERT_EQ(app.front(), "SpotsViewController");
    auto& screen = app.open();
    app.readAll(screen, walk.folder.path());
    EXPECT_TRUE(app.app->gestures().type("textFieldSpot", "Kitchen"));
    EXPECT_TRUE(app.app->gestures().tap("buttonSaveAll"));
    EXPECT_TRUE(app.app->gestures().tap("buttonClose"));
    app.advance(1);
    ASSERT_EQ(app.front(), "SpotsViewController");
    auto* spots = dynamic_cast<spots::SpotsViewController*>(app.app->front());
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->rows().size(), 1u);
    EXPECT_EQ(spots->rows().front().spot.name, "Kitchen");
}

TEST(PhotosScreen, CancelStopsTheImportAndDropsTheRowsOnTheirWay) {
    Walk walk;
    PhotosApp app;
    auto& screen = app.open();
    screen.importPaths({walk.folder.path()});
    EXPECT_TRUE(screen.importing());
    EXPECT_FALSE(screen.buttonCancel.isHidden());
    EXPECT_TRUE(app.app->gestures().tap("buttonCancel"));
    EXPECT_FALSE(screen.importing());
    app.idle();
    EXPECT_TRUE(screen.surveyRows().empty());
    EXPECT_EQ(screen.labelProgress.text().rfind("Import cancelled after 0 of", 0), 0u) << screen.labelProgress.text();
    EXPECT_FALSE(screen.buttonSaveAll.isEnabled());
}

}  // namespace
}  // namespace quillow::photos
