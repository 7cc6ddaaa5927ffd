/*
 * Builds Spot and Reading records from the current row of a query, taking columns by position, so
 * the order of the selected columns must match the indexes here. An unknown light source costs a
 * spot just that setting, but an unknown value in a reading drops the whole reading, since its
 * fields have no empty state to fall back on.
 */
#include "spots/RecordsFromRows.h"

#include <utility>

namespace quillow::spots::detail {

std::string inQuotes(std::string_view name) { return "\u201c" + std::string(name) + "\u201d"; }

Spot spotFrom(const SqliteStatement& row, Problems* problems) {
    Spot spot;
    spot.id = row.integer(0);
    spot.name = row.text(1);
    spot.createdAt = row.integer(2);
    if (!row.isNull(3)) {
        // A null column means no light source was set and raises no problem; a key that fails to
        // parse also leaves the field empty, but is reported.
        const std::string key = row.text(3);
        spot.lightSource = lightSourceFromKey(key);
        if (!spot.lightSource && problems) {
            problems->push_back("The spot " + inQuotes(spot.name) + " has a light source " + inQuotes(key) +
                                " this version does not know; its light is taken as measured.");
        }
    }
    if (!row.isNull(4)) {
        spot.lightHours = row.real(4);
    }
    return spot;
}

std::optional<Reading> readingFrom(const SqliteStatement& row, std::string& problem) {
    Reading reading;
    reading.id = row.integer(0);
    reading.spot = row.integer(1);
    reading.takenAt = row.integer(2);
    reading.lux = row.real(3);
    // Column 9, read out of turn beside the measured figure.
    reading.shownLux = row.real(9);
    const std::string unit = row.text(4);
    const auto parsedUnit = unitFromKey(unit);
    const std::string mode = row.text(6);
    const auto parsedMode = detectionModeFromKey(mode);
    const std::string light = row.text(7);
    const auto parsedLight = lightSourceFromKey(light);
    const std::int64_t cls = row.integer(5);
    std::string unknown;
    // The chain stops at the first unknown value, so a row with both a bad unit and a bad class is
    // reported for its unit.
    if (!parsedUnit) unknown = "a unit " + inQuotes(unit);
    else if (!parsedMode) unknown = "a detection mode " + inQuotes(mode);
    else if (!parsedLight) unknown = "a light source " + inQuotes(light);
    else if (cls < 1 || cls > 4) unknown = "an intensity class " + std::to_string(cls);
    if (!unknown.empty()) {
        problem = "Reading " + std::to_string(reading.id) + " has " + unknown +
                  " this version does not know; it was left out.";
        return std::nullopt;
    }
    reading.unit = *parsedUnit;
    // The cast relies on the check for 1 to 4 above.
    reading.intensityClass = static_cast<core::IntensityClass>(cls);
    reading.mode = *parsedMode;
    reading.light = *parsedLight;
    if (!row.isNull(8)) {
        reading.photoName = row.text(8);
    }
    return reading;
}

std::optional<Reading> readingFrom(const SqliteStatement& row, Problems* problems) {
    std::string problem;
    auto reading = readingFrom(row, problem);
    // With no list given, the reading is still left out, but without a word.
    if (!reading && problems) {
        problems->push_back(std::move(problem));
    }
    return reading;
}

}  // namespace quillow::spots::detail
