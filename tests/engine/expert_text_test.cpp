#include "engine/ExpertText.h"
#include "engine/GlobalStuff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quillow::engine {
namespace {

ExpertTextInputs sample() {
    ExpertTextInputs in;
    in.version = "42";
    in.highDefinition = true;
    in.gains = {1.9251f, 1.0f, 1.6649f};
    in.maxGain = 4;
    in.temperatureAndTint = {6377.54f, 11.46f};
    in.chromaticity = {0.3127f, 0.3291f};
    in.iso = 55.4f;
    in.minISO = 25;
    in.maxISO = 3000;
    in.exposure.brightnessValue = 2.555f;
    in.exposure.rangeInput = 14.73f;
    in.exposure.fNumber = 1.8f;
    in.exposure.shutterDenominator = 29;
    in.exposure.rangeLow = 3.4f;
    in.exposure.rangeHigh = 18;
    in.exposure.coefficient = 62.667;
    in.rgbText = "51 79 32";
    in.hsbText = "H 96° S 59%  B 31%";
    in.colourCoefficient = 1.83f;
    in.cappedLuxText = "923";
    in.labelLuxText = "90 to 211 Fc";
    return in;
}

TEST(ExpertText, FullTextHasEveryFieldInOrder) {
    EXPECT_EQ(expertText(sample()),
              "v42 Back Camera HD, 500x500\nRaw Bright 2.56  ExpoN = 14.73 lux\n"
              "White Gains 1.93, 1.00, 1.66 [/4.00] \nTint 11.5 \nChromaticity 0.31, 0.33\n"
              "Temperature 6377.5 K\nRESULTAT 923 lux [fix 90 to 211 Fc]\n\nISO 55 MinMax 25 à 3000\n"
              "Fnum 1.80\nShutter 1/29\n\nindex  3.4 à 18.0 -- Coef 62.67\nRGB 51 79 32\n"
              "HSB H 96° S 59%  B 31%\nCol coef 1.83\n");
}

TEST(ExpertText, MediumScreenTextIsTheShortOne) {
    ExpertTextInputs in = sample();
    in.highDefinition = false;
    EXPECT_EQ(mediumExpertText(in),
              "v42 Back Camera Low def, 500x500\nRaw Brightness 2.56 \nTint 11.5 \nTemperature 6377.5 K\n"
              "ISO 55 MinMax 25 à 3000\n--> 923 lux <--\n\nFnum 1.80\n");
}

TEST(ExpertText, ColourCoefficientInItsShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1.0"}, {1.83f, "1.83"}, {3.0f, "3.0"}, {2.83f, "2.83"}, {0.1f, "0.1"}};
    for (const auto& c : cases) EXPECT_EQ(shortestFloatText(c.value), c.text) << c.value;
}

TEST(WhiteGainCheck, TruncatesGainAndMaximumBeforeComparing) {
    const struct {
        float gain, max;
        bool passes;
    } cases[] = {
        {1.0f, 4.0f, true},   {3.99f, 4.0f, true},  {4.0f, 4.0f, false}, {4.2f, 4.0f, false},
        {0.99f, 4.0f, false}, {-1.0f, 4.0f, false}, {2.0f, 2.0f, false}, {2.5f, 3.5f, true},
        {3.5f, 3.5f, false},  {1.5f, 1.9f, false},  {NAN, 4.0f, false},  {1.0f, NAN, false},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalStuff::gainPasses(c.gain, c.max), c.passes) << c.gain << " / " << c.max;
}

}  // namespace
}  // namespace quillow::engine
