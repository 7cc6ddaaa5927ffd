#pragma once

// The words a person reads about a photo's row, localized: why there is no
// reading, where the exposure came from, the colour correction, when the
// photo was taken. The table of the desktop and the command line share them.

#include "photos/PhotoRow.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <string>

namespace quillow::photos {

// "No exposure data in this photo", "This photo's exposure data cannot be
// right: ISO 0" (the measurement screen's words), "Unreadable: …", "Too
// large: …", "Not a photo: …"; empty for a row with a reading. The detail
// after the colon is the reader's own, in English.
std::string noReadingText(const PhotoRow& row, const platform::Localization& l10n, platform::NumberFormatter& numbers);

// "Brightness value 5.5" or "1/120 s, f/1.8, ISO 50"; empty without an exposure.
std::string exposureText(const PhotoFacts& facts, const platform::Localization& l10n,
                         platform::NumberFormatter& numbers);

// "Blue light ×3", "Purple light ×1.83", "Red light ×2.83"; empty when no
// correction applied to the reading.
std::string colourCorrectionText(const ShownReading& reading, const platform::Localization& l10n,
                                 platform::NumberFormatter& numbers);
// "blue", "purple", "red" or "" : the light a coefficient stands for.
std::string_view colourLightName(float coefficient);

// "2024-05-01 14:03" in the photo's own local time, followed by what makes it
// less than certain: "(computer's time zone)", "(file date)", "(in the
// future?)", "(before 1990?)"; "Unknown" without any time.
std::string timeTakenText(const std::optional<platform::PhotoTimeTaken>& taken, const platform::Localization& l10n);

}  // namespace quillow::photos
