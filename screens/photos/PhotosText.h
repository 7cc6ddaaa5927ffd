#pragma once

#include "photos/PhotoSurvey.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"
#include "spots/PhotoBatch.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillow::photos {

// The Photos screen's sentences, in the app's language; counts through the
// plural lookup, each a whole sentence.
class PhotosText {
public:
    PhotosText(const platform::Localization& l10n, platform::NumberFormatter& numbers)
        : l10n_(l10n), numbers_(numbers) {}

    std::string tr(std::string_view key, std::string_view comment) const;
    std::string counted(std::string_view singular, std::string_view plural, std::size_t n, std::string_view comment,
                        const platform::PlaceholderValues& more = {}) const;

    // "Looking for photos…", "12 of 40 photos read", "All 40 photos read",
    // "Import cancelled after 12 of 40 photos".
    std::string progress(const SurveyProgress& progress) const;
    // "About 8 seconds left"; empty until the pace is known or once done.
    std::string timeLeft(const SurveyProgress& progress) const;
    // What a save did: how many went to which spot, how many were skipped and why.
    std::string saved(const spots::PhotoBatchSaved& batch, std::size_t withoutReading) const;
    // A save that did not happen, and why.
    std::string notSaved(std::string_view reason) const;

private:
    std::string count(std::size_t n) const;

    const platform::Localization& l10n_;
    platform::NumberFormatter& numbers_;
};

}  // namespace quillow::photos
