// The calibration factor as a user types it and as the preferences hold it.

#include "core/Calibration.h"
#include "core/PreferenceAccessors.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace quillow::core {
namespace {

TEST(Calibration, TypedFactorsTakeAPointOrACommaAndAreHeldToTheRange) {
    // An empty factor means the text must be refused.
    struct Case {
        const char* typed;
        std::optional<double> factor;
    };
    // Rounding to two decimals comes before the range check: 0.499 becomes 0.50 and passes, while
    // 2.006 becomes 2.01 and is refused. Blanks around the number are allowed; a sign, an
    // exponent, a second separator or a blank inside it is not.
    const Case cases[] = {
        {"1.25", 1.25},  {"1,25", 1.25}, {" 1.5 ", 1.5}, {",8", 0.8},
        {"2.", 2.0},     {"0.5", 0.5},   {"2", 2.0},     {"2,00", 2.0},
        {"1.234", 1.23}, {"0.499", 0.5}, {"3", {}},      {"0.49", {}},
        {"2.01", {}},    {"2.006", {}},  {"", {}},       {" ", {}},
        {",", {}},       {"abc", {}},    {"1.2.3", {}},  {"1,2,5", {}},
        {"-1", {}},      {"+1", {}},     {"1e0", {}},    {"inf", {}},
        {"nan", {}},     {"1 .25", {}},  {"×1.25", {}},  {"99999999999999999999999999999999999999999999", {}},
    };
    for (const Case& c : cases) {
        // Compared exactly, so 1.234 must come back as the very double that 1.23 is.
        EXPECT_EQ(parseCalibrationFactor(c.typed), c.factor) << '"' << c.typed << '"';
    }
}

TEST(Calibration, ARefusedStoredFactorIsLoggedOnceAndReadsAsOne) {
    platform::Log log;
    platform::PreferencesStore store(log);
    AppState state;
    // Lines stay in the log, so this count runs on through the whole test.
    const auto refusals = [&] {
        const auto lines = log.lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.starts_with("Calibration:"); });
    };
    // Typed as text, 1.25 would be a good factor; here the stored type alone refuses it.
    store.setString("calibrationFactor", "1.25");
    // A refusal has to be remembered between reads, or three reads would log three lines.
    for (int read = 0; read < 3; ++read) refreshCalibrationFactor(state, store, log);
    EXPECT_EQ(state.calibrationFactor, 1.0);
    EXPECT_EQ(refusals(), 1);
    EXPECT_TRUE(log.contains("Calibration: the stored factor is not a number (string), readings use 1.00"));

    // A good value in between: the same refusal later is news again.
    store.setDouble("calibrationFactor", 1.5);
    refreshCalibrationFactor(state, store, log);
    EXPECT_EQ(state.calibrationFactor, 1.5);
    store.setDouble("calibrationFactor", 2.5);
    // The factor was 1.5 before this read, so ending at 1.0 shows that a refusal replaces the last
    // good value instead of keeping it.
    refreshCalibrationFactor(state, store, log);
    refreshCalibrationFactor(state, store, log);
    EXPECT_EQ(state.calibrationFactor, 1.0);
    EXPECT_EQ(refusals(), 2);
    EXPECT_TRUE(log.contains("Calibration: the stored factor 2.5 is outside 0.50 to 2.00, readings use 1.00"));
}

// A factor typed into the preferences file by hand: "2" is a JSON integer.
TEST(Calibration, AHandEditedWholeNumberIsAFactorLikeAnyOther) {
    struct Case {
        const char* json;
        double factor;
        const char* refusal;
    };
    for (const Case& c :
         {Case{"2", 2.0, nullptr}, Case{"1", 1.0, nullptr}, Case{"1.5", 1.5, nullptr},
          Case{"3", 1.0, "Calibration: the stored factor 3 is outside 0.50 to 2.00, readings use 1.00"},
          Case{"0", 1.0, "Calibration: the stored factor 0 is outside 0.50 to 2.00, readings use 1.00"}}) {
        testing::TempFolder folder;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the store reads it.
        std::ofstream(folder / "preferences.json") << "{\"calibrationFactor\": " << c.json << "}\n";
        platform::Log log;
        platform::PreferencesStore store(folder / "preferences.json", log);
        AppState state;
        refreshCalibrationFactor(state, store, log);
        EXPECT_EQ(state.calibrationFactor, c.factor) << c.json;
        // A stored 1 and a refused value both read as 1.0, so only the log tells them apart.
        EXPECT_EQ(log.contains("Calibration:"), c.refusal != nullptr) << c.json;
        if (c.refusal) {
            EXPECT_TRUE(log.contains(c.refusal)) << c.json;
        }
    }
}

}  // namespace
}  // namespace quillow::core
