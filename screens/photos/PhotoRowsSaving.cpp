/*
 * Turns the chosen photo rows into journal readings and saves them as one batch. saveRows sorts
 * out the positions, spotReadingOfRow converts each row that holds a reading, and the journal's
 * answer is returned with the count of rows left out.
 */
#include "screens/photos/PhotoRowsSaving.h"

#include "spots/ShownLux.h"

#include <chrono>

namespace quillow::photos {

spots::NewReading spotReadingOfRow(const PhotoRow& row, std::int64_t now) {
    const ShownReading& shown = *row.reading;
    spots::NewReading reading;
    const auto& taken = row.facts.timeTaken;
    // Whole seconds since 1970, rounded down: 12.7 becomes 12 and -0.5 becomes -1.
    reading.takenAt = taken && taken->source != platform::TimeTakenSource::Unknown
                          ? std::chrono::floor<std::chrono::seconds>(taken->utc).time_since_epoch().count()
                          : now;
    reading.lux = shown.lux;
    reading.unit = shown.unitLux ? spots::DisplayUnit::Lux : spots::DisplayUnit::FootCandles;
    reading.shownLux = spots::shownLuxFor(shown.lux, reading.unit, row.mode);
    reading.intensityClass = shown.cls;
    reading.mode = row.mode;
    // As the measurement screen's save: the colour analysis tells daylight from a coloured grow light only.
    reading.light =
        shown.colourCoefficient > 1.0f ? spots::LightSourceKind::GrowPurple : spots::LightSourceKind::Daylight;
    reading.photoName = row.path.filename().string();
    // An empty hash leaves photoHash unset, so it isn't stored as a value of its own.
    if (!row.facts.contentHash.empty()) reading.photoHash = row.facts.contentHash;
    return reading;
}

spots::Result<RowsSaved> saveRows(spots::SpotJournal& journal, std::string_view spotName, std::int64_t now,
                                  const std::vector<PhotoRow>& rows, std::span<const std::size_t> chosen) {
    RowsSaved outcome;
    std::vector<spots::NewReading> batch;
    for (const std::size_t position : chosen) {
        // Positions past the end are dropped without being counted; only rows without a reading
        // add to withoutReading.
        if (position >= rows.size()) continue;
        const PhotoRow& row = rows[position];
        if (!row.reading) {
            ++outcome.withoutReading;
            continue;
        }
        batch.push_back(spotReadingOfRow(row, now));
    }
    auto saved = journal.savePhotoReadings(spotName, now, batch);
    // On failure the caller gets the error alone, without the count gathered above.
    if (!saved) return spots::Result<RowsSaved>(saved.error());
    outcome.batch = std::move(saved).value();
    return outcome;
}

}  // namespace quillow::photos
