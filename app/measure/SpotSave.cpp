/*
 * Turns measured photo rows into journal readings, saves them to one spot in a single batch and
 * words the result for the user. saveToSpot drives the work: it keeps the rows that have a
 * reading, converts each with journalReadingOf, opens the journal, saves, and passes the batch
 * result to savedSummary. Nothing is printed here; each outcome, failures included, becomes
 * localized lines in SpotSaveOutcome, which the caller writes out in order.
 */
#include "app/measure/SpotSave.h"

#include "platform/foundation/Log.h"
#include "spots/LightSource.h"
#include "spots/ShownLux.h"
#include "spots/SpotJournal.h"

#include <chrono>

namespace quillow::measure_tool {

namespace {

using platform::fillPlaceholders;

// Picks the singular or plural text by the language's own rule for `count`, then fills in the
// placeholders. Texts that do not mention {spot} leave the last argument out.
std::string counted(const platform::Localization& l10n, std::string_view singular, std::string_view plural,
                    std::size_t count, std::string_view comment, std::string_view spot = {}) {
    const std::string number = std::to_string(count);
    return fillPlaceholders(l10n.localizedPlural(singular, plural, static_cast<std::int64_t>(count), comment),
                            {{"count", number}, {"spot", spot}});
}

}  // namespace

spots::NewReading journalReadingOf(const photos::PhotoRow& row) {
    spots::NewReading reading;
    const auto& taken = row.facts.timeTaken;
    // Rounds down to whole seconds, which matters before 1970: half a second before the epoch
    // becomes -1, where a truncating cast would give 0 and pass for a valid time. The -1 for a
    // missing or unknown time relies on the journal refusing times before 1970.
    reading.takenAt = taken && taken->source != platform::TimeTakenSource::Unknown
                          ? std::chrono::floor<std::chrono::seconds>(taken->utc).time_since_epoch().count()
                          : -1;
    reading.mode = row.mode;
    // Without a reading the lux, unit, class and light fields keep their defaults. saveToSpot
    // filters such rows out first, so any other caller has to expect this.
    if (row.reading) {
        const photos::ShownReading& shown = *row.reading;
        // The value stays in lux even when the row was shown in foot-candles; `unit` records only
        // how it was displayed.
        reading.lux = shown.lux;
        reading.unit = shown.unitLux ? spots::DisplayUnit::Lux : spots::DisplayUnit::FootCandles;
        // The figure the row showed, by the display's own rule.
        reading.shownLux = spots::shownLuxFor(shown.lux, reading.unit, row.mode);
        reading.intensityClass = shown.cls;
        reading.light = spots::lightSourceOfColourCoefficient(shown.colourCoefficient);
    }
    reading.photoName = row.path.filename().native();
    reading.photoHash = row.facts.contentHash;
    return reading;
}

std::vector<std::string> savedSummary(const spots::PhotoBatchSaved& batch, const platform::Localization& l10n) {
    std::vector<std::string> lines;
    // The name as the batch returns it, which may be spelled differently from the one the user
    // typed, since an existing spot is found by the name rule.
    const std::string& spot = batch.spot.name;
    if (batch.spotCreated) {
        lines.push_back(counted(l10n, "{count} photo saved to the new spot “{spot}”.",
                                "{count} photos saved to the new spot “{spot}”.", batch.saved.size(),
                                "quillow-measure - After the photos' lines; {spot} is the spot's name", spot));
    } else {
        lines.push_back(counted(l10n, "{count} photo saved to the spot “{spot}”.",
                                "{count} photos saved to the spot “{spot}”.", batch.saved.size(),
                                "quillow-measure - After the photos' lines; {spot} is the spot's name", spot));
    }
    // The saved line above appears even for a count of 0, but a skip line only when its reason
    // occurred. Five photos with three saved and two already held give two lines.
    if (const auto held = batch.skippedFor(spots::PhotoSkipReason::AlreadyInSpot); held > 0) {
        lines.push_back(counted(l10n, "{count} photo skipped: the spot holds it already.",
                                "{count} photos skipped: the spot holds them already.", held,
                                "quillow-measure - Photos saved to this spot before, under any name"));
    }
    if (const auto repeated = batch.skippedFor(spots::PhotoSkipReason::RepeatedInBatch); repeated > 0) {
        lines.push_back(counted(l10n, "{count} photo skipped: a copy of an earlier photo of this run.",
                                "{count} photos skipped: copies of earlier photos of this run.", repeated,
                                "quillow-measure - Photos with the same content as one saved by the same run"));
    }
    if (const auto outOfRange = batch.skippedFor(spots::PhotoSkipReason::TimeOutOfRange); outOfRange > 0) {
        lines.push_back(counted(l10n,
                                "{count} photo skipped: its time taken cannot be kept (before 1970 or after 9999).",
                                "{count} photos skipped: their times taken cannot be kept (before 1970 or after 9999).",
                                outOfRange, "quillow-measure - Photos whose camera clock gave an impossible time"));
    }
    return lines;
}

SpotSaveOutcome saveToSpot(std::string_view spotName, const std::filesystem::path& journalFile,
                           const std::vector<const photos::PhotoRow*>& rows, std::int64_t now,
                           const platform::Localization& l10n) {
    SpotSaveOutcome outcome;
    std::vector<spots::NewReading> photos;
    for (const auto* row : rows) {
        if (row->reading) photos.push_back(journalReadingOf(*row));
    }
    if (photos.empty()) {
        // An empty spot made for nothing would only clutter the app's list.
        outcome.lines.push_back(
            fillPlaceholders(l10n.localized("Nothing was saved to “{spot}”: no photo gave a reading.",
                                            "quillow-measure - {spot} is the spot's name as given"),
                             {{"spot", spotName}}));
        // `saved` stays false here as it does on a failure. The caller tells the two apart by
        // checking whether any row had a reading.
        return outcome;
    }
    // The journal's own diagnostics stay out of the output: what matters is
    // told below in the user's language.
    platform::Log quiet;
    auto journal = spots::SpotJournal::open(journalFile, quiet);
    // Adds its line to those already collected, so a notice that the journal was set aside still
    // comes before the reason the save failed. `saved` keeps its default of false.
    const auto failed = [&](const std::string& reason) {
        outcome.lines.push_back(fillPlaceholders(
            l10n.localized("Nothing was saved to the spots journal: {reason}", "quillow-measure - {reason} says why"),
            {{"reason", reason}}));
        return outcome;
    };
    if (!journal) return failed(journal.error().message);
    // Told before the save is tried, so the user learns where the old journal went even if saving
    // then fails.
    if (const auto& keptAs = journal->setAsideAs(); !keptAs.empty()) {
        // The same words as the Spots screen's.
        outcome.lines.push_back(fillPlaceholders(
            l10n.localized("The spots journal could not be used and was set aside; a new one was started. ({file})",
                           "Spots list - shown once; {file} is the file name it is kept under"),
            {{"file", keptAs.string()}}));
    }
    const auto batch = journal->savePhotoReadings(spotName, now, photos);
    if (!batch) return failed(batch.error().message);
    // True once the batch went through, even if every photo in it was skipped as a copy. Running
    // the same command twice is therefore not a journal failure.
    outcome.saved = true;
    const auto summary = savedSummary(*batch, l10n);
    outcome.lines.insert(outcome.lines.end(), summary.begin(), summary.end());
    return outcome;
}

}  // namespace quillow::measure_tool
