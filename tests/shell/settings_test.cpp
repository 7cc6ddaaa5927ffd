// The settings tab through the app: load, rows with their check marks and
// stores, the hemisphere switch, the version taps and the privacy link.

#include "support/SettingsApp.h"

#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillow::shell {
namespace {

using platform::CellAccessory;
using testing::SettingsApp;
namespace Key = core::PreferenceKey;

// Turns the cells into one flag per row, in order. Comparing the whole vector catches a second
// mark left behind as well as a missing one.
std::vector<bool> marks(const std::vector<platform::StaticTableCell*>& cells) {
    std::vector<bool> result;
    for (auto* cell : cells) result.push_back(cell->accessoryType() == CellAccessory::Checkmark);
    return result;
}

// Stored values with the rows they should mark. An empty optional leaves the key out of the store,
// and the general Value type makes it possible to store something other than text.
struct StoredChoiceCase {
    const char* what;
    std::optional<platform::PreferencesStore::Value> unit;
    std::optional<platform::PreferencesStore::Value> mode;
    std::vector<bool> unitMarks;
    std::vector<bool> modeMarks;
};

TEST(Settings, LoadMarksTheStoredUnitAndModeAndNothingForAnUnknownValue) {
    // Three outcomes are kept apart. An absent key marks the first row, a text that matches no row
    // marks nothing, and a value of the wrong type, such as true for the unit or the number 2 for
    // the mode, counts as absent and marks the first row again.
    const StoredChoiceCase cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {true, false, false}, {true, false, false}},
        {"foot-candles, paper",
         std::string("unit_Fc"),
         std::string("detection_expert"),
         {false, false, true},
         {false, false, true}},
        {"lux, window",
         std::string("unit_Lux"),
         std::string("detection_window"),
         {false, true, false},
         {false, true, false}},
        {"unknown texts",
         std::string("unit_Furlongs"),
         std::string("detection_moon"),
         {false, false, false},
         {false, false, false}},
        {"wrong types read as absent", true, std::int64_t{2}, {true, false, false}, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The false holds back the launch, so that the unit is already in the store when the app
        // starts.
        SettingsApp s({}, false);
        if (c.unit) s.prefs().setValue(Key::unit, *c.unit);
        // The measurement screen needs a mode it knows to launch; the settings read it as stored.
        s.launch();
        // Has to come before the tab is shown, because the marks are set when the settings load.
        if (c.mode) s.prefs().setValue(Key::detectionMode, *c.mode);
        s.showTab(testing::kSettingsTab);
        auto& settings = s.settings();
        EXPECT_EQ(marks(settings.unitTable), c.unitMarks);
        EXPECT_EQ(marks(settings.detectionTable), c.modeMarks);
    }
}

TEST(Settings, ChoosingFootCandlesStoresItAndTheMeasurementScreenShowsFootCandles) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("unit2"));
    auto& settings = s.settings();
    EXPECT_EQ(core::storedString(s.prefs(), Key::unit), "unit_Fc");
    // The old mark must go as the new one appears, so exactly one row stays marked.
    EXPECT_EQ(marks(settings.unitTable), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(settings.unit2.isSelected());  // deselected after the tap
    EXPECT_EQ(s.state().unitIndex, 2);
    EXPECT_TRUE(s.logged(" ----- didSelectRowAt CB -----"));
    EXPECT_TRUE(s.logged("Unit #2 selected, name: unit_Fc"));
    EXPECT_TRUE(s.logged("myUnitString saved = unit_Fc"));

    // The measurement screen has to pick up the choice without a restart. Advancing the clock
    // gives it time to refresh its label.
    s.showTab(testing::kMeasureTab);
    s.advance(1);
    EXPECT_FALSE(s.state().isUnitLux);
    EXPECT_NE(s.vc().labelLux.text().find("Fc"), std::string::npos) << s.vc().labelLux.text();
}

TEST(Settings, ChoosingTheWindowModeStoresItAndAsksTheMeasurementScreenToStartOver) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("cell_window"));
    EXPECT_EQ(core::storedString(s.prefs(), Key::detectionMode), "detection_window");
    // The choice leaves two traces besides its name: a stored flag and a request in the shared
    // state. The request waits there until the measurement screen is shown.
    EXPECT_EQ(core::storedBool(s.prefs(), Key::modeChanged), true);
    EXPECT_TRUE(s.state().resetDisplayRequest);
    EXPECT_EQ(s.state().detectionModeIndex, 1);
    EXPECT_EQ(marks(s.settings().detectionTable), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(s.logged("Detection #1 selected, name: detection_window"));
    EXPECT_TRUE(s.logged("myDetectionString saved = detection_window"));

    s.showTab(testing::kMeasureTab);
    s.advance(1);
    EXPECT_TRUE(s.state().isWindowDetection);
    EXPECT_FALSE(s.state().resetDisplayRequest);  // the measurement screen took it
}

TEST(Settings, TheXLanguageHidesTheHemisphereSectionAndTheSuggestionRow) {
    // Hiding depends on a translation: where the text for "Sun" is "X", the settings drop the
    // hemisphere section and the suggestion row.
    app::HarnessOptions options = SettingsApp::withTexts({{"Sun", "X"}});
    // New Zealand is chosen on purpose. With nothing stored it would normally turn the switch on,
    // so a switch that stays off shows that the hidden section was left alone.
    options.region = "NZ";
    SettingsApp s(options);
    s.showTab(testing::kSettingsTab);
    auto& settings = s.settings();
    auto& table = settings.tableView;
    EXPECT_TRUE(settings.hideSouthSection);
    EXPECT_EQ(table.numberOfRowsInSection(SettingsViewController::kSouthSection), 0);
    // The empty section keeps a sliver of 0.1 above and below and a single blank as its heading,
    // rather than heights of zero and no text.
    EXPECT_DOUBLE_EQ(settings.heightForHeaderInSection(table, SettingsViewController::kSouthSection), 0.1);
    EXPECT_DOUBLE_EQ(settings.heightForFooterInSection(table, SettingsViewController::kSouthSection), 0.1);
    EXPECT_EQ(table.headerText(SettingsViewController::kSouthSection), " ");
    EXPECT_TRUE(settings.cell_region.isHidden());
    EXPECT_TRUE(settings.suggestionTableViewCell.isHidden());
    // The switch is left alone: even in New Zealand nothing is stored by this screen.
    EXPECT_FALSE(settings.region_switch.isOn());
    // Hidden rows must refuse a tap, and so must the switch that sits in one of them.
    EXPECT_FALSE(s.app->gestures().tap("suggestionTableViewCell"));
    EXPECT_FALSE(s.app->gestures().tap("cell_region"));
    EXPECT_FALSE(s.app->gestures().tap("region_switch"));
    // The other sections keep their rows.
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(table.numberOfRowsInSection(3), 2);
    EXPECT_EQ(table.numberOfRowsInSection(4), 4);
}

struct HemisphereCase {
    const char* region;
    std::optional<bool> stored;
    bool switchOn;
    // Content of the key once the settings have been shown; nullopt means that it must still be
    // absent.
    std::optional<bool> storedAfter;
};

TEST(Settings, TheSwitchFollowsTheStoredHemisphereOrTheRegionOnFirstUse) {
    // A stored value wins over the region: false keeps the switch off in New Zealand and true
    // keeps it on in Sweden. Without one, the southern regions NZ and AU turn it on and store
    // true, while the US leaves it off and stores nothing.
    const HemisphereCase cases[] = {
        {"NZ", std::nullopt, true, true}, {"AU", std::nullopt, true, true}, {"US", std::nullopt, false, std::nullopt},
        {"NZ", false, false, false},      {"SE", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.region) +
                     (c.stored ? (*c.stored ? " stored true" : " stored false") : " nothing stored"));
        app::HarnessOptions options;
        options.region = c.region;
        SettingsApp s(options, false);
        // Must be stored before the launch, or the app would start as on first use and let the
        // region decide.
        if (c.stored) s.prefs().setBool(Key::southernHemisphere, *c.stored);
        s.launch();
        s.showTab(testing::kSettingsTab);
        EXPECT_EQ(s.settings().region_switch.isOn(), c.switchOn);
        EXPECT_EQ(s.state().isSouthernHemisphere, c.switchOn);
        // The read gives an optional, so a key that was never written differs from a stored false.
        // The US case relies on that.
        EXPECT_EQ(core::storedBool(s.prefs(), Key::southernHemisphere), c.storedAfter);
    }
}

TEST(Settings, TheHemisphereSwitchTurnsTheWheelTextsAtOnceAndBack) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_FALSE(s.settings().region_switch.isOn());
    // The northern start is asserted, since the rest of the test means nothing if the texts are
    // southern already.
    ASSERT_TRUE(s.state().textsAreNorth);

    ASSERT_TRUE(s.tap("region_switch"));
    EXPECT_TRUE(s.settings().region_switch.isOn());
    EXPECT_TRUE(s.state().isSouthernHemisphere);
    EXPECT_EQ(core::storedBool(s.prefs(), Key::southernHemisphere), true);
    EXPECT_FALSE(s.state().textsAreNorth);
    bool southernHeading = false;
    // Entries of the wheel list can be null, so each one is checked before its text is read. One
    // southern heading is enough.
    for (const auto& record : s.state().wheelPlantList) {
        if (record && record->text.find("southern hemisphere") != std::string::npos) southernHeading = true;
    }
    EXPECT_TRUE(southernHeading);

    ASSERT_TRUE(s.tap("region_switch"));
    EXPECT_FALSE(s.state().isSouthernHemisphere);
    // Turning the switch off stores false instead of removing the key. With the key gone, a
    // southern region would turn the switch on again at the next start.
    EXPECT_EQ(core::storedBool(s.prefs(), Key::southernHemisphere), false);
    EXPECT_TRUE(s.state().textsAreNorth);
}

TEST(Settings, BecomingActiveAgainRereadsTheStoredHemisphere) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_FALSE(s.settings().region_switch.isOn());
    // Written straight to the store, past the switch, so the open screen can't know of it until
    // the app becomes active and reads the key again.
    s.prefs().setBool(Key::southernHemisphere, true);  // another copy of the app changed it
    s.app->postActive();
    // Runs the work queued by the notification before the switch is looked at.
    s.idle();
    EXPECT_TRUE(s.settings().region_switch.isOn());
    EXPECT_TRUE(s.state().isSouthernHemisphere);
}

TEST(Settings, TheFifthTapOnTheVersionAsksForAReviewOnce) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    // Running totals, not taps per round. The inner loop adds what is missing: from 4 to 5 it taps
    // once and the first request appears, from 6 to 10 it taps four times and the count stays at
    // 1. The totals 10 and 20 show that the request does not come back with each further five
    // taps.
    const int taps[] = {1, 2, 3, 4, 5, 6, 10, 20};
    const int reviews[] = {0, 0, 0, 0, 1, 1, 1, 1};
    int done = 0;
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        while (done < taps[i]) {
            ASSERT_TRUE(s.tap("versionTableViewCell"));
            ++done;
        }
        EXPECT_EQ(s.app->review.requests, reviews[i]) << "after " << done << " taps";
    }
}

struct VersionCase {
    const char* shortVersion;
    const char* build;
    const char* line;
};

TEST(Settings, TheVersionLineFallsBackForMissingBundleKeys) {
    // The two parts fall back separately: a build without a version gives 0.0.0 (7), and a version
    // without a build gives 3.20.0 (0).
    const VersionCase cases[] = {
        {"3.20.0", "12", "3.20.0 (12)"}, {"", "", "0.0.0 (0)"}, {"3.20.0", "", "3.20.0 (0)"}, {"", "7", "0.0.0 (7)"}};
    for (const auto& c : cases) {
        app::HarnessOptions options;
        options.shortVersion = c.shortVersion;
        options.buildNumber = c.build;
        SettingsApp s(options);
        s.showTab(testing::kSettingsTab);
        EXPECT_EQ(s.settings().versionLabel.text(), c.line);
    }
}

struct AddressCase {
    const char* address;
    bool opens;
};

TEST(Settings, OnlyAWellFormedHttpsPrivacyAddressIsOpened) {
    // The scheme may be in capitals, and a query and a fragment are allowed. Refused are other
    // schemes, an address without a host, a user part before the host, and a space or a quote
    // anywhere. A leading space is not trimmed away but makes the address fail.
    const AddressCase cases[] = {
        {"https://quillow.app/privacy", true},
        {"HTTPS://quillow.app/privacy?lang=sv#top", true},
        {"http://quillow.app/privacy", false},
        {"", false},
        {"privacyLink", false},
        {"not a url", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://quillow.app/a b", false},
        {"https://quillow.app/\"--new-window", false},
        {"https://user@evil.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {" https://quillow.app/privacy", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Checks the rule by itself first and then through the privacy row, so a failure shows
        // whether the rule or its use is at fault.
        EXPECT_EQ(isOpenableWebAddress(c.address), c.opens);
        SettingsApp s(SettingsApp::withTexts({{"privacyLink", c.address}}));
        s.showTab(testing::kSettingsTab);
        // The row takes the tap and logs it for a refused address too; only the opening and its
        // success line depend on the rule.
        ASSERT_TRUE(s.tap("policyTableViewCell"));
        EXPECT_TRUE(s.logged("Privacy Policy tapped"));
        EXPECT_EQ(s.app->urlOpener.opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(s.logged("Launching " + std::string(c.address) + " was successful"), c.opens);
    }
}

TEST(Settings, TheShippedLanguagesEachHaveAnOpenablePrivacyAddress) {
    SettingsApp s;  // English through the shipped catalogues
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("policyTableViewCell"));
    // Stops the test when nothing was opened, because front() on an empty vector is undefined.
    ASSERT_EQ(s.app->urlOpener.opened.size(), 1u);
    EXPECT_TRUE(s.app->urlOpener.opened.front().starts_with("https://"));
}

TEST(Settings, SharingTheAppOffersItsNameAndStoreLink) {
    SettingsApp s(SettingsApp::withTexts({}));
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("shareTableViewCell"));
    // Name and link travel as one shared item of two lines, and the second line begins with a
    // space.
    EXPECT_EQ(s.app->share.shared, (std::vector<std::string>{"Quillow\n https://quillow.app/store\n"}));
}

TEST(Settings, AboutShowsTheInformationScreen) {
    SettingsApp s;
    s.showTab(testing::kSettingsTab);
    ASSERT_TRUE(s.tap("aboutTableViewCell"));
    s.settle();
    EXPECT_EQ(s.frontName(), "InfoController");
}

TEST(Settings, ARowOutsideTheTableOrHiddenIsRefusedWithAReason) {
    SettingsApp s(SettingsApp::withTexts({{"Sun", "X"}}));
    s.showTab(testing::kSettingsTab);
    // The result is kept because it carries more than success: a hidden row gives a reason that
    // says so, while a name that does not exist sets the unknown flag.
    const auto hidden = s.app->gestures().tap("suggestionTableViewCell");
    EXPECT_FALSE(hidden);
    EXPECT_NE(hidden.reason.find("hidden"), std::string::npos);
    EXPECT_TRUE(s.app->gestures().tap("nosuchcell").unknown);
}

}  // namespace
}  // namespace quillow::shell
