// The calibration factor through the app: what a stored value makes of the
// readings and the settings row, the sheet that changes it, and a frozen
// result following a new factor when it shows again.

#include "support/SettingsApp.h"

#include "core/IntensityClass.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "core/Units.h"
#include "engine/ReadingScale.h"
#include "shell/CalibrationViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace quillow::shell {
namespace {

using testing::SettingsApp;
namespace Key = core::PreferenceKey;
using Value = platform::PreferencesStore::Value;

// A leaf at 1000 lux reads Low; the same leaf calibrated by 1.25 reads Medium.
constexpr double kSceneLux = 1000;

void lightScene(const SettingsApp& s) {
    s.app->camera.setScene({kSceneLux, platform::LightColour::white(), platform::Target::Leaf});
}

long refusalLines(const SettingsApp& s) {
    const auto lines = s.app->log.lines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.starts_with("Calibration: the stored factor"); });
}

// What the settings scene's calibration row shows.
std::string rowText(const SettingsApp& s) {
    return calibrationRowText(s.app->shellContext.numberLocale, s.state().calibrationFactor);
}

CalibrationViewController& openSheet(const SettingsApp& s) {
    s.showTab(testing::kSettingsTab);
    EXPECT_TRUE(s.tap("onCalibration:"));
    s.settle();
    auto* sheet = dynamic_cast<CalibrationViewController*>(s.app->front());
    EXPECT_NE(sheet, nullptr) << s.frontName();
    return *sheet;
}

TEST(Calibration, AStoredFactorIsUsedAndAnyOtherValueReadsAsOneWithOneLogLine) {
    struct Case {
        const char* what;
        std::optional<Value> stored;
        double factor;
        const char* row;
        long logLines;
        bool kept;  // still stored after the app read it
    };
    const Case cases[] = {
        {"absent", std::nullopt, 1.0, "\u00d7 1.00", 0, false},
        {"1.0", 1.0, 1.0, "\u00d7 1.00", 0, true},
        {"1.25", 1.25, 1.25, "\u00d7 1.25", 0, true},
        {"0.5", 0.5, 0.5, "\u00d7 0.50", 0, true},
        {"2.0", 2.0, 2.0, "\u00d7 2.00", 0, true},
        {"0.49", 0.49, 1.0, "\u00d7 1.00", 1, true},
        {"2.01", 2.01, 1.0, "\u00d7 1.00", 1, true},
        // The store refuses to hold NaN at all: the key stays absent.
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 1.0, "\u00d7 1.00", 0, false},
        {"a string", std::string("abc"), 1.0, "\u00d7 1.00", 1, true},
        {"a bool", true, 1.0, "\u00d7 1.00", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsApp s({}, false);
        if (c.stored) s.prefs().setValue(Key::calibrationFactor, *c.stored);
        s.launch();
        lightScene(s);
        s.advance(1);
        EXPECT_EQ(s.state().calibrationFactor, c.factor);
        ASSERT_TRUE(s.vc().lastReading);
        EXPECT_EQ(s.vc().lastReading->calibrationFactor, c.factor);
        // The settings and the measurement screen read it again: still one line.
        s.showTab(testing::kSettingsTab);
        EXPECT_EQ(rowText(s), c.row);
        s.showTab(testing::kMeasureTab);
        s.advance(1);
        EXPECT_EQ(refusalLines(s), c.logLines);
        // Nothing is written back: the file keeps what the user or an editor put there.
        EXPECT_EQ(s.stored(Key::calibrationFactor), c.kept);
    }
}

struct Shown {
    float lux;
    float footCandles;
    float cursor;
    std::string label;
    std::string cls;
};

Shown measure(std::optional<double> factor, const char* unit) {
    SettingsApp s({}, false);
    s.prefs().setString(Key::unit, unit);
    if (factor) s.prefs().setDouble(Key::calibrationFactor, *factor);
    s.launch();
    lightScene(s);
    s.advance(1);
    s.evaluate();
    const auto& vc = s.vc();
    return {s.state().lastLux, s.state().lastFootCandles, s.state().cursorOffset, vc.labelLux.text(),
            vc.labelIntensity.text()};
}

TEST(Calibration, AReadingIsTheFactorTimesTheUncalibratedOneInLuxAndFootCandlesAndClassedByIt) {
    struct Case {
        const char* unit;
        const char* plainLabel;
        const char* calibratedLabel;
    };
    for (const Case& c :
         {Case{"unit_Lux", "2,250 Lux", "2,750 Lux"}, Case{"unit_Fc", "85 to 205 Fc", "110 to 256 Fc"}}) {
        SCOPED_TRACE(c.unit);
        const Shown plain = measure(std::nullopt, c.unit);
        const Shown one = measure(1.0, c.unit);
        const Shown calibrated = measure(1.25, c.unit);

        // 1.00 stored is the same as nothing stored, to the bit.
        EXPECT_EQ(one.lux, plain.lux);
        EXPECT_EQ(one.footCandles, plain.footCandles);
        EXPECT_EQ(one.cursor, plain.cursor);
        EXPECT_EQ(one.label, plain.label);

        EXPECT_EQ(calibrated.lux, static_cast<float>(1.25 * static_cast<double>(plain.lux)));
        EXPECT_EQ(calibrated.footCandles, calibrated.lux / core::kLuxPerFootCandle);
        EXPECT_NEAR(calibrated.footCandles / plain.footCandles, 1.25, 1e-6);
        EXPECT_EQ(plain.label, c.plainLabel);
        EXPECT_EQ(calibrated.label, c.calibratedLabel);

        // The class and the cursor follow the calibrated value, not the measured one.
        EXPECT_EQ(plain.cls, "Low");
        EXPECT_EQ(calibrated.cls, "Medium");
        EXPECT_EQ(core::intensityClassFor(engine::classValueFor(calibrated.lux, false)), core::IntensityClass::Medium);
        EXPECT_GT(calibrated.cursor, plain.cursor);
    }
}

TEST(Calibration, AFactorTypedWithACommaInSwedishIsSavedAndShownInTheRow) {
    app::HarnessOptions options = SettingsApp::withTexts({});
    options.language = "sv";
    options.region = "SE";
    SettingsApp s(options);
    auto& sheet = openSheet(s);
    EXPECT_EQ(sheet.factorField.text(), "1,00");
    EXPECT_EQ(sheet.factorField.placeholder(), "1,00");
    EXPECT_TRUE(sheet.factorField.isNumeric());
    EXPECT_TRUE(sheet.labelMessage.isHidden());

    ASSERT_TRUE(s.app->gestures().type("factorField", "1,5"));
    ASSERT_TRUE(s.tap("buttonSave"));
    s.settle();
    EXPECT_EQ(core::storedReal(s.prefs(), Key::calibrationFactor), 1.5);
    EXPECT_EQ(s.state().calibrationFactor, 1.5);
    EXPECT_EQ(s.frontName(), "SettingsViewController");
    EXPECT_EQ(rowText(s), "\u00d7 1,50");
    EXPECT_TRUE(s.logged("Calibration: factor 1.50 saved"));

    // Opened again, the sheet starts from the saved factor.
    EXPECT_EQ(openSheet(s).factorField.text(), "1,50");
}

TEST(Calibration, ARefusedFactorSaysWhatItTakesAndStoresNothing) {
    SettingsApp s(SettingsApp::withTexts({}));
    auto& sheet = openSheet(s);
    for (const char* typed : {"3", "0.4", "abc", ""}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(s.app->gestures().type("factorField", typed));
        EXPECT_TRUE(sheet.labelMessage.isHidden());  // typing clears an earlier refusal
        ASSERT_TRUE(s.tap("buttonSave"));
        s.settle();
        EXPECT_EQ(s.frontName(), "CalibrationViewController");
        EXPECT_FALSE(sheet.labelMessage.isHidden());
        EXPECT_EQ(sheet.labelMessage.text(), "Enter a number from 0.50 to 2.00");
        EXPECT_FALSE(s.stored(Key::calibrationFactor));
        EXPECT_EQ(s.state().calibrationFactor, 1.0);
        EXPECT_TRUE(s.logged("Calibration: refused \"" + std::string(typed) + "\""));
    }
}

TEST(Calibration, ResetGoesBackToOneAndCancelKeepsTheStoredFactor) {
    SettingsApp s(SettingsApp::withTexts({}), false);
    s.prefs().setDouble(Key::calibrationFactor, 1.25);
    s.launch();

    auto& cancelled = openSheet(s);
    EXPECT_EQ(cancelled.factorField.text(), "1.25");
    ASSERT_TRUE(s.app->gestures().type("factorField", "1.9"));
    ASSERT_TRUE(s.tap("buttonCancel"));
    s.settle();
    EXPECT_EQ(s.frontName(), "SettingsViewController");
    EXPECT_EQ(core::storedReal(s.prefs(), Key::calibrationFactor), 1.25);
    EXPECT_EQ(s.state().calibrationFactor, 1.25);
    EXPECT_EQ(rowText(s), "\u00d7 1.25");

    openSheet(s);
    ASSERT_TRUE(s.tap("buttonReset"));
    s.settle();
    EXPECT_EQ(s.frontName(), "SettingsViewController");
    // Back to no calibration: the preferences read as if none was ever set.
    EXPECT_FALSE(s.stored(Key::calibrationFactor));
    EXPECT_EQ(s.state().calibrationFactor, 1.0);
    EXPECT_EQ(rowText(s), "\u00d7 1.00");
    EXPECT_TRUE(s.logged("Calibration: reset to 1.00"));
}

TEST(Calibration, AFrozenResultShowsTheNewFactorWhenItAppearsAgainAndLiveFramesAtOnce) {
    SettingsApp s(SettingsApp::withTexts({}), false);
    s.prefs().setString(Key::unit, "unit_Lux");
    s.launch();
    lightScene(s);
    s.advance(1);
    s.evaluate();
    auto& vc = s.vc();
    const float measured = s.state().lastLux;
    ASSERT_EQ(vc.labelIntensity.text(), "Low");
    ASSERT_EQ(vc.labelLux.text(), "2,250 Lux");

    openSheet(s);
    ASSERT_TRUE(s.app->gestures().type("factorField", "1.25"));
    ASSERT_TRUE(s.tap("buttonSave"));
    s.settle();
    s.showTab(testing::kMeasureTab);
    s.advance(1);
    // The camera stays off under a frozen result: this is the same measurement, calibrated.
    EXPECT_FALSE(vc.cameraRunning);
    EXPECT_TRUE(vc.isResult);
    EXPECT_EQ(s.state().lastLux, static_cast<float>(1.25 * static_cast<double>(measured)));
    EXPECT_EQ(vc.labelLux.text(), "2,750 Lux");
    EXPECT_EQ(vc.labelIntensity.text(), "Medium");
    EXPECT_EQ(static_cast<float>(vc.m_storyCursorCon.constant()), s.state().cursorOffset);

    // Measuring again reads the scene under the new factor too.
    s.retry();
    s.advance(1);
    s.evaluate();
    EXPECT_EQ(vc.labelLux.text(), "2,750 Lux");
    EXPECT_EQ(vc.labelIntensity.text(), "Medium");
}

}  // namespace
}  // namespace quillow::shell
