/*
 * Checks how the colour of the light, averaged from a frame, becomes a correction factor for the
 * lux reading. Data runs from colourStep, which writes g_col, to updateColourCoefficient, which
 * reads g_col with a lux value and the mode flags in AppState, then writes g_coefCol and the debug
 * swatch. The coefficient tests set g_col by hand, which keeps the rules apart from the averaging
 * of pixels, while the pipeline test sends a whole frame through both steps. The colour has to be
 * in place before the coefficient is updated.
 */
#include "engine/ColourAnalysis.h"
#include "support/Frames.h"
#include "support/MeasureScreen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillow::engine {
namespace {

using platform::Colour;

Colour rgb(double r, double g, double b) { return {r / 255, g / 255, b / 255, 1}; }
// A colour of the given hue (degrees), saturation and brightness (percent).
Colour hsb(double h, double s, double v) {
    s /= 100;
    v /= 100;
    // c is the distance from the smallest to the largest channel, x the height of the middle
    // channel above the smallest, and m the smallest channel itself, added to all three at the
    // end. For hsb(300, 95, 80), c = 0.76, x = 0.76 and m = 0.04, giving red 0.8, green 0.04 and
    // blue 0.8.
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    // Each branch covers 60 degrees and leaves the smallest channel at 0. The comparisons are
    // strict, so a hue on a boundary goes to the next sector: 300 lands in the last branch.
    if (h < 60) {
        r = c;
        g = x;
    } else if (h < 120) {
        r = x;
        g = c;
    } else if (h < 180) {
        g = c;
        b = x;
    } else if (h < 240) {
        g = x;
        b = c;
    } else if (h < 300) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    return {r + m, g + m, b + m, 1};
}

struct RuleCase {
    const char* what;
    Colour colour;
    float coefficient;
    Colour swatch;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what; }

class ColourRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ColourRules, PickTheCoefficientInThePaperMode) {
    const auto& c = GetParam();
    core::AppState state;
    // This flag alone turns the paper mode on. The 200 lux passed below are above 100, the level
    // up to which an earlier coefficient is held, so the rules do run.
    state.isExpertDetection = true;
    ColourAnalysis colour;
    colour.g_col = c.colour;
    colour.updateColourCoefficient(200, state);
    EXPECT_FLOAT_EQ(colour.g_coefCol, c.coefficient) << c.what;
    EXPECT_EQ(colour.debugColor.backgroundColor(), c.swatch) << c.what;
}

// The swatch expected when no rule matches: zero white at zero alpha, so nothing is visible.
const Colour kClear = Colour::withWhite(0, 0);
// Hue 350 at saturation 95 also exceeds the saturation, brightness and lower hue limits of purple,
// and the expected 2.83 shows that red wins. At saturation 90 purple is out, since it needs more
// than 93, and red still matches.
INSTANTIATE_TEST_SUITE_P(Rules, ColourRules,
                         ::testing::Values(RuleCase{"blue LED", rgb(10, 40, 235), 3.0f, Colour::blueColour()},
                                           RuleCase{"blue, green 80 (strict)", rgb(10, 80, 235), 1.0f, kClear},
                                           RuleCase{"blue, red 25 (strict)", rgb(25, 40, 235), 1.0f, kClear},
                                           RuleCase{"purple", hsb(300, 95, 80), 1.83f, Colour::purpleColour()},
                                           RuleCase{"purple then red", hsb(350, 95, 80), 2.83f, Colour::redColour()},
                                           RuleCase{"red with green 40: rules past green stop", rgb(255, 40, 10), 1.0f,
                                                    kClear},
                                           RuleCase{"red, saturation 90 fails purple, passes red", hsb(350, 90, 90),
                                                    2.83f, Colour::redColour()},
                                           RuleCase{"white", Colour::white(), 1.0f, kClear},
                                           RuleCase{"black", Colour::black(), 1.0f, kClear}));

// The readings are given as finished numbers, so a value sits exactly on its limit with no
// rounding from a colour conversion. They need not describe a possible colour: a blue of 200 is
// about 78% brightness, but the case keeps 92 so that only the blue limit fails.
TEST(LightRules, CompareStrictly) {
    struct Case {
        const char* what;
        ColourReading reading;  // hue, saturation, brightness, red, green, blue
        float coefficient;
    };
    for (const Case& c : {
             Case{"blue", {240, 96, 92, 10, 40, 235}, 3.0f},
             Case{"blue, brightness exactly 90", {240, 96, 90, 10, 40, 230}, 1.0f},
             Case{"blue, saturation exactly 93", {240, 93, 92, 10, 40, 235}, 1.0f},
             Case{"blue, blue exactly 200", {240, 96, 92, 10, 40, 200}, 1.0f},
             Case{"red", {350, 90, 90, 230, 20, 50}, 2.83f},
             Case{"red, hue exactly 20", {20, 90, 90, 230, 20, 10}, 1.0f},
             Case{"red, hue exactly 340", {340, 90, 90, 230, 20, 90}, 1.0f},
             Case{"red, saturation exactly 85", {350, 85, 90, 230, 34, 60}, 1.0f},
             Case{"red, green exactly 35", {350, 96, 90, 230, 35, 60}, 1.0f},
             Case{"purple, saturation exactly 93", {300, 93, 80, 200, 10, 200}, 1.0f},
             Case{"purple, brightness exactly 75", {300, 95, 75, 190, 10, 190}, 1.0f},
             Case{"purple, hue exactly 280", {280, 95, 80, 150, 10, 200}, 1.0f},
         }) {
        EXPECT_EQ(classifyLightColour(c.reading).coefficient, c.coefficient) << c.what;
    }
}

TEST(ColourCoefficient, AppliesOnlyInThePaperModeOrTheExpertDisplay) {
    struct Case {
        bool paper, expert;
        float coefficient;
    };
    for (const Case& c : {Case{false, false, 1.0f}, Case{true, false, 3.0f}, Case{false, true, 3.0f}}) {
        core::AppState state;
        state.isExpertDetection = c.paper;
        state.isExpertDisplay = c.expert;
        ColourAnalysis colour;
        colour.g_col = rgb(10, 40, 235);
        // Starting from 2, which no case expects, shows that the call writes the coefficient even
        // with both flags off: it goes back to 1 and is not left as it was.
        colour.g_coefCol = 2.0f;
        colour.updateColourCoefficient(200, state);
        EXPECT_EQ(colour.g_coefCol, c.coefficient);
    }
}

TEST(ColourCoefficient, HoldsAtOrBelow100Lux) {
    core::AppState state;
    state.isExpertDetection = true;
    ColourAnalysis colour;
    colour.g_col = rgb(10, 40, 235);
    colour.updateColourCoefficient(200, state);
    // White would give 1 if it were evaluated, so the 3 that survives the calls with 90 and 100
    // lux proves the hold. At 100.5 the white counts and the coefficient drops.
    colour.g_col = Colour::white();
    colour.updateColourCoefficient(90, state);
    colour.updateColourCoefficient(100, state);
    EXPECT_EQ(colour.g_coefCol, 3.0f);
    colour.updateColourCoefficient(100.5f, state);
    EXPECT_EQ(colour.g_coefCol, 1.0f);
}

TEST(ColourCoefficient, ShowsTheSwatchInTheExpertDisplay) {
    core::AppState state;
    ColourAnalysis colour;
    colour.debugColor.setHidden(true);
    colour.g_col = rgb(10, 40, 235);
    colour.updateColourCoefficient(200, state);
    EXPECT_TRUE(colour.debugColor.isHidden());  // no expert display: untouched
    state.isExpertDisplay = true;
    colour.updateColourCoefficient(200, state);
    EXPECT_FALSE(colour.debugColor.isHidden());
    EXPECT_EQ(colour.debugColor.alpha(), 1);
}

TEST(ColourStep, AveragesTheCentreSquareAndShowsItTurned) {
    ColourAnalysis colour;
    auto frame = testing::colouredFrame(3, 10, 40, 235);
    ASSERT_TRUE(colour.colourStep(frame));
    EXPECT_NEAR(colour.g_col.red * 255, 10, 2);
    EXPECT_NEAR(colour.g_col.green * 255, 40, 2);
    EXPECT_NEAR(colour.g_col.blue * 255, 235, 2);
    EXPECT_EQ(colour.g_col.alpha, 1);
    const auto& image = colour.debugImage.image();
    EXPECT_EQ(image.frame, frame.imageBuffer);
    // The square is centred and at most 500 pixels a side, cut down where the frame is smaller. In
    // a frame of 640 by 480 the left edge is (640 − 500) / 2 = 70, and the height is the full 480.
    EXPECT_EQ((std::array{image.cropX, image.cropY, image.cropWidth, image.cropHeight}), (std::array{70, 0, 500, 480}));
    EXPECT_EQ(image.orientation, platform::ImageOrientation::Right);
}

// The return value tells a frame with no buffer from one whose buffer holds no pixels. The first
// leaves g_col at its initial black; the second succeeds with white, which matches no rule and so
// gives a coefficient of 1.
TEST(ColourStep, WithoutPixelsFailsAndAnEmptyFrameAveragesToWhite) {
    ColourAnalysis colour;
    EXPECT_FALSE(colour.colourStep(testing::exifFrame(3)));
    EXPECT_EQ(colour.g_col, Colour::black());
    auto empty = testing::exifFrame(3);
    empty.imageBuffer = std::make_shared<platform::ImageBuffer>(0, 0);
    EXPECT_TRUE(colour.colourStep(empty));
    EXPECT_EQ(colour.g_col, Colour::white());
}

TEST(ColourStep, BlueLightTriplesAPaperReadingThroughThePipeline) {
    testing::MeasureScreen screen;
    screen.state.isExpertDetection = true;
    screen.vc.FrameProcessor(testing::colouredFrame(10, 10, 40, 235));  // paper: 2560 × 4.9 lux raw
    EXPECT_EQ(screen.vc.g_coefCol, 3.0f);
    // The raw 12,544 lux become 37,632, still below the pipeline's cap of 120,000, so the factor
    // arrives in full. It already applies to the frame it was taken from.
    EXPECT_FLOAT_EQ(screen.state.lastLux, 2560 * 4.9f * 3.0f);
}

TEST(ColourTexts, FormatComponents) {
    EXPECT_EQ(colourRGBText(rgb(10, 40, 235)), "10 40 235");
    EXPECT_EQ(colourRGBText(Colour::black()), "00 00 00");
    EXPECT_EQ(colourHSBText(rgb(10, 40, 235)), "H 232\u00B0 S 96%  B 92%");
    EXPECT_EQ(colourHSBText(Colour::white()), "H 0\u00B0 S 0%  B 100%");
    const double nan = std::nan("");
    // The RGB text truncates, so 0.5 × 255 = 127.5 reads 127, while the HSB text rounds, so a
    // saturation of 225 / 235 = 95.7% reads 96%. A component that is not a number is written as 0
    // in both.
    EXPECT_EQ(colourRGBText({nan, 0.5, 1, 1}), "00 127 255");
    EXPECT_EQ(colourHSBText({nan, nan, nan, 1}), "H 0\u00B0 S 0%  B 0%");
}

}  // namespace
}  // namespace quillow::engine
