#pragma once

// A photo's reading as the measurement screen would show it for a mode: the
// same engine steps (the mode's calibration curve, the colour coefficient of
// the centre's colour, the user's calibration factor, the display rules), so
// a row and the screen cannot disagree.

#include "core/DetectionMode.h"
#include "core/IntensityClass.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/imaging/AreaAverage.h"

#include <optional>
#include <string>

namespace quillow::photos {

struct ShownReading {
    std::string text;  // what `labelLux` shows: "600 Lux", "50 to 120 Fc"
    bool unitLux = true;
    std::string unitText;  // "Lux" or "Fc", localized
    core::IntensityClass cls = core::IntensityClass::VeryLow;
    std::string className;  // what `labelIntensity` shows: "Low", localized
    float lux = 0;          // measured lux × calibration factor
    float measuredLux = 0;  // raw lux × colour coefficient
    float colourCoefficient = 1;
    double calibrationFactor = 1;
};

struct ReadingSettings {
    core::DetectionMode mode = core::DetectionMode::Leaf;
    double calibrationFactor = 1.0;
    bool unitLux = true;
};

// The reading of a photo whose EXIF gives `brightnessValue` (APEX Bv, as
// photoExposure works it out) and whose centre averages `centre` (nothing:
// no correction can apply).
ShownReading shownReading(double brightnessValue, const std::optional<platform::imaging::Rgba8>& centre,
                          const ReadingSettings& settings, const platform::Localization& l10n,
                          platform::NumberFormatter& formatter);

}  // namespace quillow::photos
