#include "support/MeasureScreen.h"

#include <gtest/gtest.h>

namespace quillow::engine {
namespace {

struct DisplayCase {
    bool lux;
    bool window;
    float a, b;
    const char* text;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << '"' << c.text << (c.window ? "\" window" : "\""); }

class ReadingDisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ReadingDisplayText, FollowsTheUnitAndModeRules) {
    const auto& c = GetParam();
    testing::MeasureScreen screen;
    screen.state.isUnitLux = c.lux;
    screen.state.isWindowDetection = c.window;
    screen.vc.ReadingDisplay(c.a, c.b);
    EXPECT_EQ(screen.vc.labelLux.text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingDisplayText,
    ::testing::Values(
        // Lux: 1.5 × below 120, 2.4 × below 2700, else 1.2 ×; the window mode always 1.2 ×.
        DisplayCase{true, false, 5, 0, "15 Lux"},  // too dim to tell apart: the floor
        DisplayCase{true, true, 5, 0, "6 Lux"},    // 1.2 × 5, not rounded
        DisplayCase{true, false, 11.9f, 0, "15 Lux"}, DisplayCase{true, false, 100, 0, "150 Lux"},
        DisplayCase{true, false, 250, 0, "600 Lux"}, DisplayCase{true, true, 250, 0, "300 Lux"},
        DisplayCase{true, false, 2700, 0, "3,250 Lux"}, DisplayCase{true, false, 120000, 0, "144,000 Lux"},
        DisplayCase{true, true, 6.25f, 0, "8 Lux"},  // 7.5 formatted: halves to the even neighbour
        // Foot-candles: a range.
        DisplayCase{false, false, 0, 1.5f, "2 to 2 Fc"}, DisplayCase{false, false, 0, 2.5f, "2 to 4 Fc"},
        DisplayCase{false, false, 0, 20, "20 to 48 Fc"}, DisplayCase{false, true, 0, 20, "20 to 25 Fc"},
        DisplayCase{false, false, 0, 280, "280 to 340 Fc"}, DisplayCase{false, false, 0, 500, "500 to 500 Fc"},
        DisplayCase{false, false, 0, 11000, "11,000 to 11,000 Fc"}));

TEST(ReadingDisplayText, UsesTheLocalizedUnitWords) {
    testing::MeasureScreen screen;
    screen.l10n.add("to", "bis");
    screen.l10n.add("Fc", "fc");
    screen.state.isUnitLux = false;
    screen.vc.ReadingDisplay(0, 20);
    EXPECT_EQ(screen.vc.labelLux.text(), "20 bis 48 fc");
}

}  // namespace
}  // namespace quillow::engine
