/*
 * Checks how stored preferences become fields of the application state: detection mode, mode panel
 * request, unit and hemisphere, and how a stored quiz level is read. The rows of a table share one
 * store, log and state, so a row first removes its key, writes its own value if it has one, and
 * presets the state fields it is about to check. Then it calls the function under test and
 * compares the state, and for the hemisphere and the quiz level also the log lines. A value of the
 * wrong type is treated as if the key were absent.
 */
#include "core/PreferenceAccessors.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillow::core {
namespace {

using platform::PreferenceValue;

// GoogleTest builds a new fixture for each test, so nothing stored carries over between tests,
// only between the rows of one. The log must be declared before the store, because members are
// initialised in that order and the store is built from the log.
struct AccessorsTest : ::testing::Test {
    platform::Log log;
    platform::PreferencesStore store{log};
    AppState state;
    int hookRuns = 0;
    void SetUp() override {
        // Capturing this is sound because the state holding the hook is a member of the same
        // fixture.
        state.applyHemisphereHook = [this] { ++hookRuns; };
    }
};

TEST_F(AccessorsTest, DetectionModeSetsIndexAndExactlyOneFlag) {
    struct Case {
        std::optional<PreferenceValue> stored;
        int index;
        bool window;
        bool paper;
    };
    // The stored text must match exactly, capitals included. Whatever is not the window or expert
    // text, such as "detection_paper", gives index 0 with both flags down.
    const Case cases[] = {
        {std::nullopt, 0, false, false},
        {PreferenceValue("detection_leaf"), 0, false, false},
        {PreferenceValue("detection_window"), 1, true, false},
        {PreferenceValue("detection_expert"), 2, false, true},
        {PreferenceValue("detection_paper"), 0, false, false},
        {PreferenceValue("Detection_window"), 0, false, false},
        {PreferenceValue(std::int64_t{1}), 0, false, false},  // wrong type counts as absent
    };
    for (const Case& c : cases) {
        store.removeObjectForKey("detectionMode");
        if (c.stored) store.setValue("detectionMode", *c.stored);
        // Both flags start up, a combination no row expects, so a refresh that raises one flag
        // without lowering the other fails.
        state.isWindowDetection = state.isExpertDetection = true;
        state.detectionModeIndex = 2;
        refreshDetectionMode(state, store);
        const auto shown = c.stored ? c.stored->textValue().value_or("?") : "(absent)";
        EXPECT_EQ(state.detectionModeIndex, c.index) << shown;
        EXPECT_EQ(state.isWindowDetection, c.window) << shown;
        EXPECT_EQ(state.isExpertDetection, c.paper) << shown;
    }
}

TEST_F(AccessorsTest, ModeChangedMarkRaisesThePanelUnlessOpenedFromAPlant) {
    struct Case {
        std::optional<bool> stored;
        bool openedFromPlant;
        bool before;
        bool after;
    };
    // A true mark raises the request unless the measurement was opened from a plant; then the
    // request keeps its earlier value, false staying false and true staying true. A false mark
    // lowers it even when opened from a plant, as the last row shows.
    const Case cases[] = {
        {std::nullopt, false, true, false}, {false, false, true, false}, {true, false, false, true},
        {true, true, false, false},         {true, true, true, true},    {false, true, true, false},
    };
    for (const Case& c : cases) {
        store.removeObjectForKey("modeChangedKeyB454");
        if (c.stored) store.setBool("modeChangedKeyB454", *c.stored);
        state.openedFromPlantMeasure = c.openedFromPlant;
        state.showModePanelRequest = c.before;
        refreshDetectionMode(state, store);
        EXPECT_EQ(state.showModePanelRequest, c.after) << (c.stored ? (*c.stored ? "true" : "false") : "absent")
                                                       << " opened=" << c.openedFromPlant << " before=" << c.before;
    }
}

TEST_F(AccessorsTest, UnitFollowsTheStoredChoiceOrTheLocale) {
    struct Case {
        const char* locale;
        std::optional<std::string> unit;
        bool luxBefore;
        int index;
        bool lux;
    };
    // A stored unit_Lux or unit_Fc gives index 1 or 2 and overrules the locale. Otherwise the
    // index is 0 and the locale decides; if it cannot, the earlier flag stays, which is why "C"
    // appears once with each starting value.
    const Case cases[] = {
        {"en_US", std::nullopt, true, 0, false},  // not metric
        {"en_GB", std::nullopt, true, 0, false},  // metric, but Britain reads foot-candles
        {"fr_FR", std::nullopt, false, 0, true},  // metric
        {"en_US", "unit_Auto", true, 0, false},
        {"en_US", "unit_Lux", false, 1, true},
        {"fr_FR", "unit_Fc", true, 2, false},
        {"fr_FR", "unit_lux", false, 0, true},  // unknown text: automatic
        {"C", std::nullopt, false, 0, false},   // the locale does not tell: kept
        {"C", std::nullopt, true, 0, true},
        {"en@rg=gbzzzz", std::nullopt, true, 0, true},  // Britain's conventions, but no British country
    };
    for (const Case& c : cases) {
        // Needed for the rows without a unit: the first "C" row would otherwise still read
        // "unit_lux" from the row before.
        store.removeObjectForKey("unit");
        if (c.unit) store.setString("unit", *c.unit);
        // The same call also settles the hemisphere; a stored answer keeps its first-use choice
        // out of these rows.
        store.setBool("southKey7", false);
        state.isUnitLux = c.luxBefore;
        refreshUnitAndHemisphere(state, store, platform::Locale(c.locale), log);
        EXPECT_EQ(state.unitIndex, c.index) << c.locale << " " << c.unit.value_or("(absent)");
        EXPECT_EQ(state.isUnitLux, c.lux) << c.locale << " " << c.unit.value_or("(absent)");
    }
}

TEST_F(AccessorsTest, SouthernHemisphereIsChosenOnlyOnFirstUseDownUnder) {
    struct Case {
        const char* locale;
        std::optional<bool> stored;
        bool south;
        std::optional<bool> storedAfter;
        int hookRuns;
        const char* logged;
    };
    // With nothing stored, the country decides and is logged. AU and NZ store true and run the
    // hook a second time; elsewhere nothing is stored, so the key is still absent at the next
    // call. A stored value wins without a log line: en_NZ with false stays northern.
    const Case cases[] = {
        {"en_AU", std::nullopt, true, true, 2, "AU"},
        {"en_NZ", std::nullopt, true, true, 2, "NZ"},
        {"en_US@rg=auzzzz", std::nullopt, true, true, 2, "AU"},
        {"fr_FR", std::nullopt, false, std::nullopt, 1, "FR"},
        {"C", std::nullopt, false, std::nullopt, 1, "none"},
        {"en_NZ", false, false, false, 1, nullptr},
        {"fr_FR", true, true, true, 1, nullptr},
    };
    for (const Case& c : cases) {
        store.removeObjectForKey("southKey7");
        if (c.stored) store.setBool("southKey7", *c.stored);
        // Starting from the opposite value proves that the refresh writes the flag, even where the
        // result is northern.
        state.isSouthernHemisphere = !c.south;
        hookRuns = 0;
        // Empties the log, so the lines compared below belong to this row alone.
        log.takeLines();
        refreshUnitAndHemisphere(state, store, platform::Locale(c.locale), log);
        EXPECT_EQ(state.isSouthernHemisphere, c.south) << c.locale;
        const auto value = store.objectForKey("southKey7");
        // An absent key stays distinct from a stored false: fr_FR must leave no value, while en_NZ
        // keeps its false.
        EXPECT_EQ(value ? value->boolean() : std::nullopt, c.storedAfter) << c.locale;
        EXPECT_EQ(hookRuns, c.hookRuns) << c.locale;
        const auto lines = log.takeLines();
        if (c.logged) EXPECT_EQ(lines, std::vector<std::string>{c.logged}) << c.locale;
        else EXPECT_TRUE(lines.empty()) << c.locale;
    }
}

TEST_F(AccessorsTest, HookSeesTheHemisphereAlreadySetAndMayBeAbsent) {
    std::vector<bool> seen;
    // Replaces the fixture's counter and notes the flag as each run of the hook finds it. Two true
    // entries mean that even the first run comes after the flag is set.
    state.applyHemisphereHook = [&] { seen.push_back(state.isSouthernHemisphere); };
    refreshUnitAndHemisphere(state, store, platform::Locale("en_AU"), log);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));

    // Without a hook the refresh must still finish. The stored false replaces the true saved by
    // the call above and overrules en_AU.
    state.applyHemisphereHook = nullptr;
    store.setBool("southKey7", false);
    refreshUnitAndHemisphere(state, store, platform::Locale("en_AU"), log);
    EXPECT_FALSE(state.isSouthernHemisphere);
}

TEST_F(AccessorsTest, AStoredQuizLevelIsALevelOrNothing) {
    struct Case {
        std::optional<PreferenceValue> stored;
        std::optional<int> level;
        bool logged;
    };
    // Both ends of 1 to 10 are levels. A wrong type is dropped silently, while a whole number
    // outside the range is logged. The range must be tested on all 64 bits: 4294967299 is 2^32 +
    // 3, so its low 32 bits alone would pass as 3.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false},
        {PreferenceValue(std::int64_t{1}), 1, false},
        {PreferenceValue(std::int64_t{5}), 5, false},
        {PreferenceValue(std::int64_t{10}), 10, false},  // past the last level
        {PreferenceValue("5"), std::nullopt, false},     // wrong type counts as absent
        {PreferenceValue(5.0), std::nullopt, false},
        {PreferenceValue(std::int64_t{0}), std::nullopt, true},
        {PreferenceValue(std::int64_t{-3}), std::nullopt, true},
        {PreferenceValue(std::int64_t{11}), std::nullopt, true},
        {PreferenceValue(std::int64_t{42}), std::nullopt, true},
        // Would be level 3 and level 0 if cut to 32 bits.
        {PreferenceValue(std::int64_t{4294967299}), std::nullopt, true},
        {PreferenceValue(std::int64_t{4611686018427387904}), std::nullopt, true},
    };
    for (const Case& c : cases) {
        store.removeObjectForKey("levelKey");
        if (c.stored) store.setValue("levelKey", *c.stored);
        log.takeLines();
        const auto shown = c.stored ? c.stored->textValue().value_or("?") : "(absent)";
        EXPECT_EQ(storedQuizLevel(store, "levelKey", log), c.level) << shown;
        const auto lines = log.takeLines();
        if (c.logged) {
            // The whole log is compared, so the refusal must be one line and quote the stored
            // number, such as 42, in full.
            EXPECT_EQ(lines, std::vector<std::string>{"Quiz: the stored \"levelKey\" " + shown +
                                                      " is not a level (1 to 10) - nothing saved"});
        } else {
            EXPECT_TRUE(lines.empty()) << shown;
        }
    }
}

}  // namespace
}  // namespace quillow::core
