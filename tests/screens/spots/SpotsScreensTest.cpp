// The spots journal's screens in the app the hosts run, on the virtual clock:
// keeping a result, the list, a spot's page, undo, export and bad input.
#include "app/harness/OutletDump.h"
#include "screens/spots/ChartPeriods.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotDetailViewController.h"
#include "screens/spots/SpotsViewController.h"

#include "platform/l10n/DateTimeText.h"
#include "support/ScenarioApp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

namespace quillow::spots {
namespace {

using testing::ScenarioApp;
using testing::TempFolder;

// A Swedish app, which measures in lux.
app::HarnessOptions swedish(std::optional<std::filesystem::path> exportFolder = {}) {
    // Language and region decide both the Swedish texts the tests compare and the lux unit.
    // Without an export folder the option stays empty.
    app::HarnessOptions options;
    options.language = "sv";
    options.region = "SE";
    options.exportFolder = std::move(exportFolder);
    return options;
}

// Adds the steps these tests share: measure a light, open the save sheet over the result, keep it
// in a spot. They build on each other in that order, since the sheet opens only while a result is
// on display.
struct SpotsApp : ScenarioApp {
    explicit SpotsApp(app::HarnessOptions options = swedish(), core::DetectionMode mode = core::DetectionMode::Leaf)
        : ScenarioApp(mode, std::move(options)) {}

    // Hides ScenarioApp::front(), which gives the front screen's name, so code that wants the name
    // has to write ScenarioApp::front().
    template <typename Screen>
    Screen& front() const {
        auto* screen = dynamic_cast<Screen*>(app->front());
        EXPECT_NE(screen, nullptr) << "in front: " << ScenarioApp::front();
        return *screen;
    }
    // Runs the queued work before returning, so the action has happened by then. What takes time,
    // such as the sheet opening, still needs advance(). The return value tells whether the gesture
    // was accepted, not whether it achieved anything.
    bool tap(std::string_view name) const {
        const bool done = static_cast<bool>(app->gestures().tap(name));
        idle();
        return done;
    }
    // Changes the light, gives the camera a second to deliver it, evaluates, then gives the result
    // a second to appear. In Paper mode the scene also has to show paper. Where a result is
    // already on display, callers tap m_buttonRetry first.
    void measure(double lux) const {
        platform::Scene scene = app->camera.scene();
        scene.lux = lux;
        if (state().detectionMode() == core::DetectionMode::Paper) scene.target = platform::Target::Paper;
        app->camera.setScene(scene);
        advance(1);
        evaluate();
        advance(1);
    }
    // Opens the save sheet over the measured result.
    SaveReadingViewController& saveSheet() const {
        EXPECT_TRUE(tap("onSaveToSpot:"));
        advance(0.5);
        return front<SaveReadingViewController>();
    }
    // Waits past the confirmation, after which the sheet has closed itself and the next gesture
    // reaches the measurement screen.
    void saveToNewSpot(std::string_view name) const {
        saveSheet();
        ASSERT_TRUE(app->gestures().type("nameField", name));
        ASSERT_TRUE(tap("buttonSaveNew"));
        advance(SaveReadingViewController::kConfirmationSeconds + 0.5);
    }
    // Needs a journal that opened; the tests with an unusable spots file do not call this.
    SpotJournal& journal() const { return *app->app().spotsAccess.journal(); }
};

TEST(SpotsScreensTest, AResultGoesToANewSpotThenToItAgainInTwoClicks) {
    SpotsApp s;
    s.measure(3000);
    auto& sheet = s.saveSheet();
    EXPECT_EQ(sheet.labelTitle.text(), "Spara på en plats");
    EXPECT_TRUE(sheet.labelSpots.isHidden());  // no spot yet
    ASSERT_TRUE(s.app->gestures().type("nameField", "Köksfönstret"));
    ASSERT_TRUE(s.tap("buttonSaveNew"));
    // Read before the clock moves on, as the sheet goes away once the confirmation time is over.
    EXPECT_EQ(sheet.labelMessage.text(), "Sparat på Köksfönstret \u2713");
    s.advance(SaveReadingViewController::kConfirmationSeconds + 0.5);
    EXPECT_EQ(s.ScenarioApp::front(), "ViewController");

    auto spots = s.journal().listSpots(s.app->app().services.clock.utcSeconds(), 0, 1);
    ASSERT_TRUE(spots);
    ASSERT_EQ(spots->size(), 1u);
    const auto& latest = *(*spots)[0].latest;
    EXPECT_EQ(latest.unit, DisplayUnit::Lux);
    EXPECT_EQ(latest.mode, core::DetectionMode::Leaf);
    EXPECT_EQ(latest.intensityClass, s.vc().lastReading->cls);
    // The journal keeps the capped value the result was based on, compared here at float
    // precision.
    EXPECT_FLOAT_EQ(static_cast<float>(latest.lux), s.vc().lastReading->cappedLux);
    // A reading from the camera carries no photo name; only readings from photos have one.
    EXPECT_FALSE(latest.photoName);

    // Again: the sheet lists the spot; one click keeps the reading there.
    s.tap("m_buttonRetry");
    s.measure(800);
    auto& again = s.saveSheet();
    EXPECT_FALSE(again.labelSpots.isHidden());
    // Choosing the row saves at once, with no name typed and no further button.
    ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
    s.idle();
    s.advance(SaveReadingViewController::kConfirmationSeconds + 0.5);
    auto overview = s.journal().overview((*spots)[0].spot.id);
    ASSERT_TRUE(overview);
    // Two readings on the first spot's id show that the second went to the same spot and did not
    // make a new one.
    EXPECT_EQ(overview->readingCount, 2);
}

TEST(SpotsScreensTest, NothingToSaveWhileTheReadingIsLive) {
    SpotsApp s;
    s.advance(1);
    // The tap is accepted even without a result; the refusal is the log line and the sheet that
    // does not open.
    ASSERT_TRUE(s.tap("onSaveToSpot:"));
    EXPECT_TRUE(s.logged("Save to spot: no result on display"));
    EXPECT_EQ(s.ScenarioApp::front(), "ViewController");
}

TEST(SpotsScreensTest, ABadNameIsRefusedWithAClearMessageAndNothingSaved) {
    SpotsApp s;
    s.measure(3000);
    auto& sheet = s.saveSheet();
    struct Case {
        std::string name;
        bool saved;
        std::string says = {};  // the whole refusal, where it is known
    };
    // The order matters: the fourth name creates the spot that the fifth collides with. That
    // collision needs case folding beyond ASCII, since ö and Ö, ä and Ä must count as the same
    // letter.
    const std::vector<Case> cases{
        {"", false},
        {"   ", false},
        {std::string(10000, 'x'), false, "Ett platsnamn får vara högst 80 tecken långt."},
        {"Fönster \"väst\"; 🌿 שלום", true},
        {"FÖNSTER \"VÄST\"; 🌿 שלום", false, "Det finns redan en plats med det namnet."},  // the same spot, other case
    };
    for (const auto& c : cases) {
        // The sheet closes after a save: open a fresh one for each case.
        auto& current = s.app->front() == &sheet ? sheet : s.saveSheet();
        ASSERT_TRUE(s.app->gestures().type("nameField", c.name));
        ASSERT_TRUE(s.tap("buttonSaveNew"));
        if (c.saved) {
            EXPECT_NE(current.labelMessage.text().find("Sparat på"), std::string::npos);
            // Long enough for the confirmation to end and the sheet to close, so the next case
            // opens a new one.
            s.advance(1.5);
        } else {
            EXPECT_FALSE(current.labelMessage.text().empty()) << c.name.substr(0, 20);
            // The failure message must not contain the success word either, so a refusal cannot be
            // read as a save.
            EXPECT_EQ(current.labelMessage.text().find("Sparat"), std::string::npos);
            if (!c.says.empty()) {
                EXPECT_EQ(current.labelMessage.text(), c.says);
            }
        }
    }
    auto spots = s.journal().spots();
    ASSERT_TRUE(spots);
    // Of the five names exactly one was kept, so no refused attempt left a spot behind.
    EXPECT_EQ(spots->size(), 1u);
}

TEST(SpotsScreensTest, TheListAndASpotsPageShowWhatTheLightMeansForPlants) {
    SpotsApp s;
    s.measure(3000);
    s.saveToNewSpot("Kök");
    s.tap("m_buttonRetry");
    // A day later (the camera rests on another tab meanwhile).
    ASSERT_TRUE(s.app->gestures().selectTab(3));
    // A full day puts the second reading on another date, which is what gives the chart its two
    // labels below.
    s.advance(86400);
    ASSERT_TRUE(s.app->gestures().selectTab(0));
    s.measure(6000);
    ASSERT_TRUE(s.tap("onSaveToSpot:"));
    s.advance(0.5);
    ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
    s.idle();
    s.advance(1.5);

    ASSERT_TRUE(s.tap("onSpots:"));
    s.advance(1);
    auto& list = s.front<SpotsViewController>();
    EXPECT_TRUE(list.labelEmpty.isHidden());
    ASSERT_EQ(list.rows().size(), 1u);
    const auto& row = list.spotsTable.sections()[0].rows[0];
    EXPECT_EQ(row.text, "Kök");

    ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
    s.advance(1);
    auto& page = s.front<SpotDetailViewController>();
    EXPECT_EQ(page.labelName.text(), "Kök");
    EXPECT_EQ(page.labelCount.text(), "2 mätningar");
    EXPECT_EQ(page.chart.series().labels.size(), 2u);  // two days
    EXPECT_EQ(page.chart.series().unit, "Lux");
    EXPECT_NE(page.labelPpfd.text().find("µmol/m²/s"), std::string::npos);
    // Twelve hours is the day length used before a light source is chosen or hours are typed.
    EXPECT_NE(page.labelDli.text().find(" mol/m²/dag (12 h, "), std::string::npos) << page.labelDli.text();
    EXPECT_EQ(page.labelLatest.text().rfind("Senaste: ", 0), 0u) << page.labelLatest.text();
    EXPECT_EQ(page.labelMedian.text().rfind("Median: ", 0), 0u) << page.labelMedian.text();
    EXPECT_FALSE(page.suitingPlants().empty());
    // The suiting plants share one light class; plants of other classes do not belong in this
    // list.
    for (const auto& plant : page.suitingPlants()) EXPECT_EQ(plant->light, page.suitingPlants()[0]->light);

    // A grow light over 16 hours; hours a user types, refused out of range.
    ASSERT_TRUE(s.app->gestures().select("lightPicker", 5));
    s.idle();
    EXPECT_NE(page.labelDli.text().find("16 h"), std::string::npos);
    // A day has no 30 hours, so the field answers with a message.
    ASSERT_TRUE(s.app->gestures().type("hoursField", "30"));
    EXPECT_FALSE(page.labelMessage.text().empty());
    // Swedish writes decimals with a comma, so "10,5" must be read as ten and a half and shown the
    // same way.
    ASSERT_TRUE(s.app->gestures().type("hoursField", "10,5"));
    EXPECT_NE(page.labelDli.text().find("10,5 h"), std::string::npos);

    // A suiting plant opens its page on this stack.
    ASSERT_TRUE(s.app->gestures().selectRow("plantsTable", 0, 0));
    s.advance(1);
    EXPECT_EQ(s.ScenarioApp::front(), "PlantDetailViewController");
    // Going back returns to the page already on the stack, so the page reference is still good for
    // the checks that follow.
    ASSERT_TRUE(s.app->gestures().back());
    s.advance(1);

    // One reading goes; then the spot, which the list brings back.
    ASSERT_FALSE(s.tap("buttonDeleteReading"));  // nothing selected yet
    // Selecting a reading is what makes the delete button act; the same tap was refused just
    // before. The count drops from 2 to 1 and the label changes to the singular form.
    ASSERT_TRUE(s.app->gestures().selectRow("readingsTable", 0, 0));
    ASSERT_TRUE(s.tap("buttonDeleteReading"));
    EXPECT_EQ(page.labelCount.text(), "1 mätning");
    // Deleting the spot leaves its page for the list, so the page reference is not used after
    // this.
    ASSERT_TRUE(s.tap("buttonDelete"));
    s.advance(1);
    auto& back = s.front<SpotsViewController>();
    EXPECT_FALSE(back.labelEmpty.isHidden());
    EXPECT_FALSE(back.viewUndo.isHidden());
    EXPECT_EQ(back.labelUndo.text(), "Borttagen: Kök");
    ASSERT_TRUE(s.tap("buttonUndo"));
    EXPECT_TRUE(back.viewUndo.isHidden());
    ASSERT_EQ(back.rows().size(), 1u);
    // Undo brings back the spot as it was when deleted, with one reading: the reading removed on
    // its own earlier does not return.
    EXPECT_EQ(back.rows()[0].readingCount, 1);
}

// A table cell's text by its outlet's name.
std::string cellText(const platform::TableRowFields& row, std::string_view name) {
    // A missing outlet gives its name in brackets, such as "(no detail)", so a failed comparison
    // says which one was absent. A value that is not text gives an empty string.
    for (const auto& [key, value] : row.cell) {
        if (key == name) return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "";
    }
    return "(no " + std::string(name) + ")";
}

// Paper mode boosts what it shows: the journal shows the reading the result
// showed, and its verdict is the one the measurement screen gave.
TEST(SpotsScreensTest, ASpotShowsEachReadingAsTheResultShowedIt) {
    struct Case {
        const char* language;
        const char* region;
        const char* unit;
    };
    for (const Case c : {Case{"sv", "SE", "Lux"}, Case{"en", "US", "Fc"}}) {
        SCOPED_TRACE(c.language);
        // Starts from the Swedish options and replaces language and region, so each round checks
        // one unit: lux, then foot-candles.
        auto options = swedish();
        options.language = c.language;
        options.region = c.region;
        SpotsApp s(options, core::DetectionMode::Paper);
        s.measure(1000);
        // Both texts are copied while the result is on display; everything later is compared with
        // what the user saw, not with a figure computed again.
        const std::string shown = s.vc().labelLux.text();
        const std::string shownClass = s.vc().labelIntensity.text();
        ASSERT_NE(shown.find(c.unit), std::string::npos) << shown;
        // One reading: the spot's median is this reading too.
        s.saveToNewSpot("Desk");

        ASSERT_TRUE(s.tap("onSpots:"));
        s.advance(1);
        const auto& listed = s.front<SpotsViewController>().spotsTable.sections()[0].rows[0];
        const std::string value = cellText(listed, "value");
        // In foot-candles the result shows a range; its upper figure is the one
        // the class follows, and the one kept.
        EXPECT_TRUE(shown.ends_with(value)) << shown << " listed as " << value;
        // The line starts with the class in the result's own words, followed by the separator.
        EXPECT_EQ(cellText(listed, "detail").rfind(shownClass + " · ", 0), 0u) << cellText(listed, "detail");

        ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
        s.advance(1);
        auto& page = s.front<SpotDetailViewController>();
        EXPECT_NE(page.labelLatest.text().find(value + " · " + shownClass), std::string::npos)
            << page.labelLatest.text();
        EXPECT_NE(page.labelMedian.text().find(value), std::string::npos) << page.labelMedian.text();
        EXPECT_EQ(cellText(page.readingsTable.sections()[0].rows[0], "value"), value);
        ASSERT_FALSE(page.suitingPlants().empty());
        // The plant's light code and the intensity class use the same numbers, so they can be
        // compared directly.
        EXPECT_EQ(page.suitingPlants()[0]->light, static_cast<int>(s.vc().lastReading->cls))
            << "the spot suits the plants the result named";
    }
}

// A table cell's whole number by its outlet's name.
std::optional<int> cellNumber(const platform::TableRowFields& row, std::string_view name) {
    // Empty both when the outlet is missing and when its value is not a whole number.
    for (const auto& [key, value] : row.cell) {
        if (key == name) {
            if (const auto* number = std::get_if<int>(&value)) return *number;
        }
    }
    return std::nullopt;
}

// A spot's page draws every day (or week) from its first reading to its
// last: one without readings stays empty, never a zero, and the driver's
// dump writes it as null; each reading's row carries its class as a number.
TEST(SpotsScreensTest, ASpotsChartKeepsADayWithoutReadingsEmpty) {
    SpotsApp s;  // Swedish: the chart's figures are the lux kept
    const std::int64_t now = s.app->app().services.clock.utcSeconds();
    // Rounds down to midnight: a clock at 100,000 s would give 100,000 - 13,600 = 86,400.
    const std::int64_t today = now - now % 86400;  // local time is UTC
    auto spot = s.journal().createSpot("Hylla", now);
    ASSERT_TRUE(spot);
    struct Kept {
        int day;
        double lux;
        core::IntensityClass cls;
    };
    // Listed from oldest to newest, which the row check at the end relies on. Day 0 is 18 December
    // here, so -45 is 3 November and -3 is 15 December.
    const Kept kept[] = {{-45, 1000, core::IntensityClass::High},
                         {-3, 200, core::IntensityClass::VeryLow},
                         {-3, 400, core::IntensityClass::Low},
                         {-1, 800, core::IntensityClass::Medium},
                         {0, 300, core::IntensityClass::Low}};
    for (const Kept& k : kept) {
        NewReading reading;
        // Each reading is placed at 01:00 on its day. The two on day -3 therefore have the same
        // time, and only the order of saving tells them apart.
        reading.takenAt = today + k.day * 86400 + 3600;
        // Both figures are set alike, so the chart's numbers can be compared with the lux values
        // in the table above.
        reading.lux = reading.shownLux = k.lux;
        reading.intensityClass = k.cls;
        ASSERT_TRUE(s.journal().saveReading(spot->id, reading));
    }
    ASSERT_TRUE(s.tap("onSpots:"));
    s.advance(1);
    ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
    s.advance(1);
    auto& page = s.front<SpotDetailViewController>();

    using Numbers = platform::NumberSeries;
    constexpr auto none = std::nullopt;
    struct Period {
        const char* button;
        std::vector<std::string> labels;
        Numbers lows, means, highs;
        const char* dumpedMeans;
    };
    // On 15 December 200 and 400 give low 200, mean 300 and high 400. The last week holds 200,
    // 400, 800 and 300, so its mean is 1,700 / 4 = 425: every reading counts once, whereas
    // averaging the daily means 300, 800 and 300 would give about 467.
    const Period periods[] = {
        // Six weeks without readings before 15 December: one empty period, no date.
        {"buttonDays",
         {"3/11", "", "15/12", "16/12", "17/12", "18/12"},
         {1000, none, 200, none, 800, 300},
         {1000, none, 300, none, 800, 300},
         {1000, none, 400, none, 800, 300},
         "[1000,null,300,null,800,300]"},
        // Weeks from Monday: the five between are each drawn, empty.
        {"buttonWeeks",
         {"2/11", "9/11", "16/11", "23/11", "30/11", "7/12", "14/12"},
         {1000, none, none, none, none, none, 200},
         {1000, none, none, none, none, none, 425},
         {1000, none, none, none, none, none, 800},
         "[1000,null,null,null,null,null,425]"},
    };
    for (const Period& period : periods) {
        SCOPED_TRACE(period.button);
        ASSERT_TRUE(s.tap(period.button));
        const auto& series = page.chart.series();
        EXPECT_EQ(series.labels, period.labels);
        EXPECT_EQ(series.lows, period.lows);
        EXPECT_EQ(series.means, period.means);
        EXPECT_EQ(series.highs, period.highs);
        // The dump has to keep a gap as null; a zero would read as a measured darkness.
        const auto dumped = app::dumpOutlet(page.chart);
        EXPECT_EQ(dumped["means"].dump(), period.dumpedMeans);
        EXPECT_EQ(dumped["labels"].size(), period.labels.size());
    }

    // Newest first, each with the class it was saved with.
    const auto& rows = page.readingsTable.sections().at(0).rows;
    // Must hold before the loop, which uses the row number to index the table of kept readings.
    ASSERT_EQ(rows.size(), std::size(kept));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Walks the table backwards: row 0 is the last entry, today's 300 lux. Of the two with
        // equal times, the one saved later, 400 lux, comes first.
        const Kept& k = kept[std::size(kept) - 1 - row];
        SCOPED_TRACE(row);
        EXPECT_EQ(cellNumber(rows[row], "lightClass"), static_cast<int>(k.cls));
        EXPECT_EQ(cellText(rows[row], "title"),
                  platform::dateTimeText(today + k.day * 86400 + 3600, 0, s.app->app().services.numberLocale));
    }
}

// Every period from the first to the last: empty stretches up to the longest
// drawn one by one, a longer one as one empty period without a date.
TEST(SpotsScreensTest, AChartRunsFromItsFirstPeriodToItsLast) {
    constexpr std::int64_t kDay = 86400;
    // One value serves as low, mean and high, which is why the checks below compare all three
    // series with the same expected numbers.
    const auto bucket = [](std::int64_t day, double lux) { return ChartBucket{day * kDay, 1, lux, lux, lux}; };
    const auto label = [](std::int64_t start) { return std::to_string(start / kDay); };
    // Dividing by ten makes a figure that skipped the conversion stand out: a bucket of 30 must be
    // drawn as 3.
    const auto shown = [](double lux) { return lux / 10; };
    struct Case {
        const char* what;
        std::vector<ChartBucket> buckets;
        std::int64_t period;
        std::vector<std::string> labels;
        platform::NumberSeries means;
    };
    constexpr auto none = std::nullopt;
    // Buckets on day 0 and day edge have edge - 1 days between them, exactly kLongestDrawnGap. One
    // day further apart is the first gap to be folded into a single empty period.
    const std::int64_t edge = kLongestDrawnGap + 1;  // days apart with the longest gap between
    std::vector<std::string> edgeLabels{"0"};
    platform::NumberSeries edgeMeans{1};
    // Builds the expected chart for that limit: each day between has its label but no value.
    for (std::int64_t day = 1; day < edge; ++day) {
        edgeLabels.push_back(std::to_string(day));
        edgeMeans.push_back(none);
    }
    edgeLabels.push_back(std::to_string(edge));
    edgeMeans.push_back(2);
    // The last case shows that steps follow the given period and not days: starts on day 0 and day
    // 21 with a 7-day period leave 7 and 14 empty between them.
    const Case cases[] = {
        {"no readings", {}, kDay, {}, {}},
        {"one day", {bucket(5, 30)}, kDay, {"5"}, {3}},
        {"days in a row", {bucket(5, 30), bucket(6, 40)}, kDay, {"5", "6"}, {3, 4}},
        {"the longest gap drawn", {bucket(0, 10), bucket(edge, 20)}, kDay, edgeLabels, edgeMeans},
        {"a longer gap",
         {bucket(0, 10), bucket(edge + 1, 20)},
         kDay,
         {"0", "", std::to_string(edge + 1)},
         {1, none, 2}},
        {"weeks", {bucket(0, 10), bucket(21, 20)}, 7 * kDay, {"0", "7", "14", "21"}, {1, none, none, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto series = chartPeriods(c.buckets, c.period, label, shown);
        EXPECT_EQ(series.labels, c.labels);
        EXPECT_EQ(series.means, c.means);
        EXPECT_EQ(series.lows, c.means);
        EXPECT_EQ(series.highs, c.means);
    }
}

TEST(SpotsScreensTest, AJournalSetAsideIsToldOnceAndAnUnopenableOneTriedTwice) {
    TempFolder folder;
    const auto file = folder.path() / "spots.sqlite3";
    // Plain text where the database is expected, so the file exists and can be read but cannot be
    // used as a journal.
    std::ofstream(file) << "these are my plant notes, not a database\n";
    auto options = swedish();
    options.spotsFile = file;
    SpotsApp s(options);
    // The second visit finds the fresh journal that replaced the bad file, and the notice must not
    // come up again.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(s.tap("onSpots:"));
        s.advance(1);
        const std::string message = s.front<SpotsViewController>().labelMessage.text();
        if (visit == 0) {
            EXPECT_EQ(message.rfind("Platsjournalen kunde inte användas och lades åt sidan", 0), 0u) << message;
            EXPECT_NE(message.find(".broken-"), std::string::npos) << "it names where the file is kept";
        } else {
            EXPECT_EQ(message, "") << "once";
        }
        ASSERT_TRUE(s.tap("buttonClose"));
        s.advance(1);
    }

    auto unopenable = swedish();
    // No folder can be created under /proc, even by root, so opening fails whoever runs the test.
    unopenable.spotsFile = "/proc/quillow-none/spots.sqlite3";
    SpotsApp none(unopenable);
    // The message appears on each of the four visits, while the log lines counted below show how
    // often an opening was really tried.
    for (int visit = 0; visit < 4; ++visit) {
        ASSERT_TRUE(none.tap("onSpots:"));
        none.advance(1);
        EXPECT_EQ(none.front<SpotsViewController>().labelMessage.text().rfind("Platserna kan inte öppnas:", 0), 0u);
        ASSERT_TRUE(none.tap("buttonClose"));
        none.advance(1);
    }
    std::size_t tries = 0;
    // Adds one for each log line that begins with "Spots: ", the mark an attempt to open leaves.
    for (const auto& line : none.app->log.lines()) tries += line.rfind("Spots: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(tries, static_cast<std::size_t>(SpotsAccess::kOpenTries));
}

TEST(SpotsScreensTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    TempFolder folder;
    // A folder that is gone fails for every user (a read-only one does not stop root).
    const auto gone = folder.path() / "gone";
    // The failing folder comes first: both rounds count files under the same parent, and the
    // successful export leaves one behind.
    for (const auto& [where, works] : {std::pair{gone, false}, std::pair{folder.path(), true}}) {
        SpotsApp s(swedish(where));
        s.measure(3000);
        s.saveToNewSpot("Hall");
        ASSERT_TRUE(s.tap("onSpots:"));
        s.advance(1);
        ASSERT_TRUE(s.tap("buttonExportAll"));
        auto& list = s.front<SpotsViewController>();
        const std::string expected = works ? "Exporterad till" : "Exporten misslyckades:";
        EXPECT_EQ(list.labelMessage.text().rfind(expected, 0), 0u) << list.labelMessage.text();
        std::size_t files = 0;
        // Searches the parent with its subfolders, so it would also find a partial file, or a
        // "gone" folder the export had created and written to.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) ++files;
        }
        EXPECT_EQ(files, works ? 1u : 0u);
    }
}

TEST(SpotsScreensTest, AJournalThatCannotOpenIsReportedNotACrash) {
    auto options = swedish();
    options.spotsFile = "/proc/quillow-none/spots.sqlite3";
    SpotsApp s(options);
    // Measuring does not depend on the journal: the result appears and the sheet opens, and only
    // there is the failure told and saving disabled.
    s.measure(3000);
    auto& sheet = s.saveSheet();
    EXPECT_EQ(sheet.labelMessage.text().rfind("Platserna kan inte öppnas:", 0), 0u) << sheet.labelMessage.text();
    EXPECT_FALSE(sheet.buttonSaveNew.isEnabled());
}

}  // namespace
}  // namespace quillow::spots

namespace quillow::spots {
namespace {

// Photos taken last week and saved today (an import) sit with last week's
// readings on the spot's page, newest taken first, and a file name of any
// bytes shows on its one line.
TEST(SpotsScreensTest, ImportedPhotosShowAtTheTimeTheyWereTaken) {
    SpotsApp s;
    s.measure(3000);
    s.saveToNewSpot("Sill");
    const std::int64_t now = s.app->app().services.clock.utcSeconds();
    std::vector<NewReading> photos;
    // Deliberately out of order, so the order on the page can only come from the time taken and
    // not from the order of saving.
    for (const int daysAgo : {6, 8, 7}) {
        NewReading r;
        r.takenAt = now - daysAgo * 86400;
        r.lux = r.shownLux = 100.0 * daysAgo;
        r.intensityClass = core::IntensityClass::Low;
        // One name holds a line break and a byte that is not valid UTF-8, the two things that
        // could break a single-line cell.
        r.photoName = daysAgo == 8 ? std::string("Fern\nsill \xff.jpg") : "IMG_" + std::to_string(daysAgo) + ".jpg";
        // The last digit gives each photo its own 64-character hash, so none can pass for a copy
        // of another.
        r.photoHash = std::string(63, '0') + std::to_string(daysAgo);
        photos.push_back(r);
    }
    // Written in lower case on purpose: "sill" has to find the existing "Sill" instead of creating
    // a second spot.
    auto saved = s.journal().savePhotoReadings("sill", now, photos);
    ASSERT_TRUE(saved) << saved.error().message;
    ASSERT_EQ(saved->saved.size(), 3u);
    EXPECT_FALSE(saved->spotCreated) << "the spot the sheet made, by the name rule";
    // The photos were taken at least six days before, so the latest reading is still the camera's,
    // even though the photos were saved after it.
    const std::int64_t measured = s.journal().overview(saved->spot.id)->latest->takenAt;

    ASSERT_TRUE(s.tap("onSpots:"));
    s.advance(1);
    ASSERT_TRUE(s.app->gestures().selectRow("spotsTable", 0, 0));
    s.advance(1);
    auto& page = s.front<SpotDetailViewController>();
    const auto& rows = page.readingsTable.sections()[0].rows;
    // The three photos and the one camera reading.
    ASSERT_EQ(rows.size(), 4u);
    const int offset = s.app->app().services.clock.utcOffsetSeconds();
    const std::string& locale = s.app->app().services.numberLocale;
    EXPECT_EQ(rows[0].text, platform::dateTimeText(measured, offset, locale)) << "the camera's reading, taken last";
    EXPECT_EQ(rows[1].text, platform::dateTimeText(now - 6 * 86400, offset, locale));
    EXPECT_EQ(rows[2].text, platform::dateTimeText(now - 7 * 86400, offset, locale));
    EXPECT_EQ(rows[3].text, platform::dateTimeText(now - 8 * 86400, offset, locale));
    // The awkward bytes appear as visible escapes: the line break as \n and the invalid byte as
    // \xff, each written out in characters.
    EXPECT_NE(cellText(rows[3], "detail").find(" · Fern\\nsill \\xff.jpg"), std::string::npos)
        << cellText(rows[3], "detail");
    EXPECT_NE(page.labelLatest.text().find(platform::dateTimeText(measured, offset, locale)), std::string::npos)
        << page.labelLatest.text();
    // From eight days ago to today, both included, makes nine labels. Readings fall on four of
    // these days; the five between the newest photo and today are drawn one by one, as that gap is
    // short enough.
    const auto& days = page.chart.series().labels;
    // Every day from the oldest photo to today, the days without readings among them.
    ASSERT_EQ(days.size(), 9u);
    EXPECT_EQ(days.front(), platform::dayMonthText(now - 8 * 86400, offset, locale)) << "oldest day first";
    EXPECT_EQ(days.back(), platform::dayMonthText(measured, offset, locale));
}

}  // namespace
}  // namespace quillow::spots
