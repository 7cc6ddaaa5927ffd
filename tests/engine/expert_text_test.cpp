/*
 * Pins the exact wording of the expert display and the small rules behind its numbers. One sample
 * set of inputs feeds both the full and the medium text, and each test changes a single input to
 * see which lines react. Values that come from a photo replace those of the camera, and a
 * calibration factor adds a line at the end. The last two tests cover a float formatter and the
 * check on white balance gains, which need no sample.
 */
#include "engine/ExpertText.h"
#include "engine/GlobalStuff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillow::engine {
namespace {

// The numbers carry more digits than the text shows, so the expected strings also prove the
// rounding: 1.9251 becomes 1.93, 11.46 becomes 11.5 and 55.4 becomes 55. The lux, RGB and HSB
// texts arrive ready made and are inserted unchanged.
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

// The comparison covers every character, including the spaces before some line breaks, so a change
// in layout fails here as well as a change in value.
TEST(ExpertText, FullTextHasEveryFieldInOrder) {
    EXPECT_EQ(expertText(sample()),
              "v42 Back Camera HD, 500x500\nRaw Bright 2.56  ExpoN = 14.73 lux\n"
              "White Gains 1.93, 1.00, 1.66 [/4.00] \nTint 11.5 \nChromaticity 0.31, 0.33\n"
              "Temperature 6377.5 K\nRESULTAT 923 lux [fix 90 to 211 Fc]\n\nISO 55 MinMax 25 à 3000\n"
              "Fnum 1.80\nShutter 1/29\n\nindex  3.4 à 18.0 -- Coef 62.67\nRGB 51 79 32\n"
              "HSB H 96° S 59%  B 31%\nCol coef 1.83\n");
}

// This text leaves out gains, chromaticity, shutter, range and colour lines, and it puts the lux
// after the ISO. Its brightness label differs from that of the full text, so the two can't share
// that line.
TEST(ExpertText, MediumScreenTextIsTheShortOne) {
    ExpertTextInputs in = sample();
    in.highDefinition = false;
    EXPECT_EQ(mediumExpertText(in),
              "v42 Back Camera Low def, 500x500\nRaw Brightness 2.56 \nTint 11.5 \nTemperature 6377.5 K\n"
              "ISO 55 MinMax 25 à 3000\n--> 923 lux <--\n\nFnum 1.80\n");
}

// A photo's ISO, aperture and shutter are its own, never the camera's, and
// one it lacks is a dash rather than "Fnum 0.00" or a saturated "1/2147483648".
TEST(ExpertText, APhotoShowsItsOwnValuesAndADashForWhatItLacks) {
    // A value that is not given stays out of the dictionary altogether and is not stored as 0,
    // since the dash depends on the key being absent.
    const auto photo = [](std::optional<double> iso, std::optional<double> n, std::optional<double> t) {
        platform::ExifDictionary exif;
        if (iso) exif.set(platform::ExifKey::ISOSpeedRatings, *iso);
        if (n) exif.set(platform::ExifKey::FNumber, *n);
        if (t) exif.set(platform::ExifKey::ExposureTime, *t);
        return exif;
    };
    const struct {
        const char* name;
        platform::ExifDictionary exif;
        const char* lines;   // of the full text
        const char* medium;  // of the medium one
    } cases[] = {
        {"all three", photo(6400, 2.8, 1.0 / 60), "ISO 6400 MinMax – à –\nFnum 2.80\nShutter 1/60\n",
         "ISO 6400 MinMax – à –\n--> 923 lux <--\n\nFnum 2.80\n"},
        {"brightness only", photo({}, {}, {}), "ISO – MinMax – à –\nFnum –\nShutter –\n",
         "ISO – MinMax – à –\n--> 923 lux <--\n\nFnum –\n"},
        {"long exposure", photo(100, 4, 2.5), "ISO 100 MinMax – à –\nFnum 4.00\nShutter 2.5 s\n",
         "ISO 100 MinMax – à –\n--> 923 lux <--\n\nFnum 4.00\n"},
    };
    for (const auto& c : cases) {
        ExpertTextInputs in = sample();
        // The sample's camera values (ISO 55, f/1.8, 1/29) stay in place, so a leak would show up
        // in the text. An empty dictionary is enough to switch to the photo's values. A photo's
        // 1/60 must read 1/60, although captureOut turns the same exposure into 59.
        in.photoExif = c.exif;
        EXPECT_NE(expertText(in).find(c.lines), std::string::npos) << c.name << ":\n" << expertText(in);
        EXPECT_NE(mediumExpertText(in).find(c.medium), std::string::npos) << c.name << ":\n" << mediumExpertText(in);
    }
}

TEST(ExpertText, ACalibrationFactorOtherThanOneIsShownLast) {
    const struct {
        double factor;
        const char* line;  // none: the text stays as without a factor
    } cases[] = {{1.0, ""}, {1.25, "Calibration factor 1.25\n"}, {0.5, "Calibration factor 0.50\n"}, {0.999, ""}};
    // 0.999 adds no line: with two decimals it would read 1.00, the same as no factor.
    for (const auto& c : cases) {
        ExpertTextInputs in = sample();
        in.calibrationFactor = c.factor;
        EXPECT_EQ(expertText(in), expertText(sample()) + c.line) << c.factor;
        EXPECT_EQ(mediumExpertText(in), mediumExpertText(sample()) + c.line) << c.factor;
    }
}

TEST(ExpertText, ColourCoefficientInItsShortestForm) {
    const struct {
        float value;
        // 1.83f is really about 1.83000004, so the text has to be the shortest decimal that gives
        // the same float back. Whole numbers keep their ".0".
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
