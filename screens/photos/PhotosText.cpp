/*
 * Words the Photos screen's messages: import progress, time left and the outcome of a save. The
 * sentences with a number go through counted, which formats it with count, lets the localizer
 * choose singular or plural and fills the placeholders. The public methods only choose which
 * sentence fits and which number decides its plural.
 */
#include "screens/photos/PhotosText.h"

#include <cmath>

namespace quillow::photos {

std::string PhotosText::tr(std::string_view key, std::string_view comment) const {
    return l10n_.localized(key, comment);
}

// The formatter is a member kept between calls, so the digits are set each time and a count never
// shows decimals.
std::string PhotosText::count(std::size_t n) const {
    numbers_.setMaximumFractionDigits(0);
    numbers_.setMinimumFractionDigits(0);
    return numbers_.stringFromNumber(static_cast<double>(n));
}

// The plain number n picks the plural form, while the text shows its formatted version as {count}.
// Further placeholders, such as {done} or {name}, come in through more.
std::string PhotosText::counted(std::string_view singular, std::string_view plural, std::size_t n,
                                std::string_view comment, const platform::PlaceholderValues& more) const {
    const std::string shown = count(n);
    platform::PlaceholderValues values{{"count", shown}};
    values.insert(values.end(), more.begin(), more.end());
    return platform::fillPlaceholders(l10n_.localizedPlural(singular, plural, static_cast<std::int64_t>(n), comment),
                                      values);
}

std::string PhotosText::progress(const SurveyProgress& progress) const {
    if (!progress.listed && !progress.finished) {
        return tr("Looking for photos…", "Photos screen - progress before the files are counted");
    }
    const std::string done = count(progress.done);
    // Cancelled is tested before finished, so a survey with both flags set reports the
    // cancellation. Total decides the plural here: 1 of 5 uses the plural sentence.
    if (progress.cancelled) {
        return counted("Import cancelled after {done} of {count} photo",
                       "Import cancelled after {done} of {count} photos", progress.total,
                       "Photos screen - progress; {done} photos were read of {count}", {{"done", done}});
    }
    if (progress.finished) {
        return counted("{count} photo read", "All {count} photos read", progress.done,
                       "Photos screen - progress when every file was read");
    }
    return counted("{done} of {count} photo read", "{done} of {count} photos read", progress.total,
                   "Photos screen - progress; {done} photos were read of {count}", {{"done", done}});
}

std::string PhotosText::timeLeft(const SurveyProgress& progress) const {
    // Empty when the survey is over or no estimate exists yet.
    if (progress.finished || !progress.secondsLeft) return {};
    // Rounded up, so a remainder of 0.2 seconds shows as 1, not 0.
    const auto seconds = static_cast<std::size_t>(std::ceil(*progress.secondsLeft));
    // Minutes start at 120 seconds, so "1 minute" never appears: 119 stays in seconds. From there
    // the nearest minute is shown: 149 gives 179 / 60 = 2, and 150 gives 180 / 60 = 3.
    if (seconds >= 120) {
        return counted("About {count} minute left", "About {count} minutes left", (seconds + 30) / 60,
                       "Photos screen - time left for the import");
    }
    return counted("About {count} second left", "About {count} seconds left", seconds,
                   "Photos screen - time left for the import");
}

// Builds one text from up to five sentences. The first is always there, even with nothing saved;
// each later one appears only when its count isn't zero. Three saved, one already in the spot and
// two without a reading give three sentences.
std::string PhotosText::saved(const spots::PhotoBatchSaved& batch, std::size_t withoutReading) const {
    using spots::PhotoSkipReason;
    const platform::PlaceholderValues spot{{"name", batch.spot.name}};
    std::string text = counted("Saved {count} photo to “{name}”.", "Saved {count} photos to “{name}”.",
                               batch.saved.size(), "Photos screen - after saving; {name} is the spot", spot);
    // Puts the separating space in front, so the text never ends in one.
    const auto add = [&text](const std::string& sentence) { text += ' ' + sentence; };
    if (const auto n = batch.skippedFor(PhotoSkipReason::AlreadyInSpot)) {
        add(counted("{count} photo was skipped: the spot holds it already.",
                    "{count} photos were skipped: the spot holds them already.", n,
                    "Photos screen - after saving; photos with the same content were saved before"));
    }
    if (const auto n = batch.skippedFor(PhotoSkipReason::RepeatedInBatch)) {
        add(counted("{count} photo was skipped: it is a copy of another photo saved now.",
                    "{count} photos were skipped: they are copies of other photos saved now.", n,
                    "Photos screen - after saving; copies of a photo under other names"));
    }
    if (const auto n = batch.skippedFor(PhotoSkipReason::TimeOutOfRange)) {
        add(counted("{count} photo was skipped: its time taken cannot be kept.",
                    "{count} photos were skipped: their time taken cannot be kept.", n,
                    "Photos screen - after saving; a time before 1970 or after 9999"));
    }
    if (withoutReading > 0) {
        add(counted("{count} photo without a reading was left out.", "{count} photos without a reading were left out.",
                    withoutReading, "Photos screen - after saving"));
    }
    return text;
}

// The reason is inserted as it is given, so the caller must pass it already worded for the user.
std::string PhotosText::notSaved(std::string_view reason) const {
    return platform::fillPlaceholders(
        tr("Nothing was saved: {reason}", "Photos screen - a save failed; {reason} says why"), {{"reason", reason}});
}

}  // namespace quillow::photos
