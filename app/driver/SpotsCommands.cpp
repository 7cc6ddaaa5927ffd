#include "app/driver/SpotsCommands.h"

#include "app/driver/DriverSession.h"
#include "screens/spots/SpotPlants.h"
#include "spots/LightSource.h"
#include "spots/PhotoName.h"
#include "spots/SpotsCsvExport.h"
#include "spots/UtcTime.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <system_error>

namespace quillow::driver {

namespace {

using Json = nlohmann::ordered_json;
using namespace quillow::spots;

std::string jsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The first word and the rest of the line after it.
std::pair<std::string_view, std::string_view> split(std::string_view text) {
    text = trimmed(text);
    const auto gap = text.find_first_of(" \t");
    if (gap == std::string_view::npos) return {text, {}};
    return {text.substr(0, gap), trimmed(text.substr(gap))};
}

Json readingJson(const Reading& reading) {
    Json out;
    out["id"] = reading.id;
    out["time"] = formatUtcTime(reading.takenAt);
    out["lux"] = reading.shownLux;
    out["unit"] = std::string(unitKey(reading.unit));
    out["class"] = static_cast<int>(reading.intensityClass);
    out["mode"] = std::string(detectionModeKey(reading.mode));
    out["light"] = std::string(lightSourceKey(reading.light));
    out["source"] = reading.photoName ? "photo" : "camera";
    if (reading.photoName) out["photo"] = photoNameText(*reading.photoName);
    out["measuredLux"] = reading.lux;
    if (reading.photoHash) out["photoHash"] = *reading.photoHash;
    return out;
}

Json bucketsJson(const std::vector<ChartBucket>& buckets) {
    Json out = Json::array();
    for (const auto& bucket : buckets) {
        out.push_back({{"start", formatUtcTime(bucket.start)},
                       {"count", bucket.count},
                       {"min", bucket.minLux},
                       {"mean", bucket.meanLux},
                       {"max", bucket.maxLux}});
    }
    return out;
}

Json titles(const core::PlantList& plants) {
    Json out = Json::array();
    for (const auto& plant : plants) out.push_back(plant->title);
    return out;
}

Json problemsJson(const std::vector<std::string>& problems) {
    Json out = Json::array();
    for (const auto& problem : problems) out.push_back(problem);
    return out;
}

// The spot named so, by the journal's own rule: case and composition do not
// count, accents do.
std::optional<Spot> spotNamed(SpotJournal& journal, std::string_view name) {
    auto found = journal.spotNamed(name);
    return found ? *found : std::nullopt;
}

std::string failed(const Error& error) { return errorLine(error.message); }

std::string save(app::App& app, SpotJournal& journal, std::string_view name) {
    auto* screen = app.measureScreen();
    const auto shown = screen ? screen->shownReading() : std::nullopt;
    if (!shown) return errorLine("no result on display to save");
    // Found or made in one step: another copy saving to the same new name
    // meanwhile shares the spot.
    auto spot = journal.spotNamedOrCreated(name, app.services.clock.utcSeconds());
    if (!spot) return failed(spot.error());
    // The save sheet's rule: one result is kept once in a spot.
    if (screen->resultSaves().holds(spot->id)) {
        app.services.log.write("Spots: the result is already in spot " + std::to_string(spot->id) +
                               ", not saved again");
        return errorLine("this result is already saved to " + spot->name);
    }
    NewReading reading = app::spotReadingOf(*shown);
    reading.takenAt = app.services.clock.utcSeconds();
    auto saved = journal.saveReading(spot->id, reading);
    if (!saved) return failed(saved.error());
    screen->noteResultSaved(spot->id, spot->name);
    return jsonLine({{"saved", {{"spot", spot->name}, {"reading", readingJson(*saved)}}}});
}

std::string list(app::App& app, SpotJournal& journal) {
    auto rows = journal.listSpots(app.services.clock.utcSeconds(), app.services.clock.utcOffsetSeconds(), 7);
    if (!rows) return failed(rows.error());
    Json spots = Json::array();
    for (const auto& row : *rows) {
        Json history = Json::array();
        for (const auto& day : row.history) history.push_back(day.medianLux ? Json(*day.medianLux) : Json(nullptr));
        Json entry{{"name", row.spot.name}, {"readings", row.readingCount}};
        entry["latest"] = row.latest ? readingJson(*row.latest) : Json(nullptr);
        entry["history"] = std::move(history);
        if (!row.problems.empty()) entry["problems"] = problemsJson(row.problems);
        spots.push_back(std::move(entry));
    }
    Json out{{"spots", std::move(spots)}};
    // Once, as the Spots screen says it: the unusable journal was set aside.
    if (const auto keptAs = app.spotsAccess.takeSetAside(); !keptAs.empty()) {
        out["notice"] =
            "The spots journal could not be used and was set aside as " + keptAs.string() + "; a new one was started.";
    }
    return jsonLine(out);
}

std::string show(app::App& app, SpotJournal& journal, std::string_view name) {
    const auto spot = spotNamed(journal, name);
    if (!spot) return errorLine("no spot named " + std::string(name));
    auto opened = journal.openSpot(spot->id, app.services.clock.utcOffsetSeconds());
    if (!opened) return failed(opened.error());
    const auto& overview = opened->overview;
    Json out{{"name", overview.spot.name}, {"readings", overview.readingCount}};
    out["latest"] = overview.latest ? readingJson(*overview.latest) : Json(nullptr);
    out["median"] = overview.medianLux ? Json(*overview.medianLux) : Json(nullptr);
    out["light"] = std::string(lightSourceKey(overview.light));
    out["hours"] = overview.hours;
    out["medianMeasuredLux"] = overview.medianMeasuredLux ? Json(*overview.medianMeasuredLux) : Json(nullptr);
    out["ppfd"] =
        overview.medianMeasuredLux ? Json(ppfdFromLux(*overview.medianMeasuredLux, overview.light)) : Json(nullptr);
    out["dli"] = overview.dailyLightIntegral ? Json(*overview.dailyLightIntegral) : Json(nullptr);
    out["need"] = overview.lightNeed ? Json(static_cast<int>(*overview.lightNeed)) : Json(nullptr);
    out["days"] = bucketsJson(opened->days);
    out["weeks"] = bucketsJson(opened->weeks);
    Json readings = Json::array();
    for (const auto& reading : opened->firstPage.readings) readings.push_back(readingJson(reading));
    out["recent"] = std::move(readings);
    std::vector<std::string> problems = overview.problems;
    problems.insert(problems.end(), opened->firstPage.problems.begin(), opened->firstPage.problems.end());
    if (!problems.empty()) out["problems"] = problemsJson(problems);
    const auto plants = suitingPlants(app.catalogue, overview.lightNeed);
    out["plants"] = {{"suit", titles(plants.exact)}, {"oneClassOff", titles(plants.oneOff)}};
    return jsonLine({{"spot", std::move(out)}});
}

}  // namespace

std::string spotsCommand(app::App& app, std::string_view line) {
    auto* journal = app.spotsAccess.journal();
    if (!journal) return errorLine("the spots cannot be opened: " + app.spotsAccess.problem());
    const auto [command, rest] = split(line);
    if (command == "spots") {
        if (!rest.empty()) return errorLine("wrong arguments for spots");
        return list(app, *journal);
    }
    const auto [verb, argument] = split(rest);
    if (verb == "save" && !argument.empty()) return save(app, *journal, argument);
    if (verb == "show" && !argument.empty()) return show(app, *journal, argument);
    if (verb == "delete" && !argument.empty()) {
        const auto spot = spotNamed(*journal, argument);
        if (!spot) return errorLine("no spot named " + std::string(argument));
        const auto count = journal->readingCount(spot->id);
        if (!count) return failed(count.error());
        auto deleted = journal->deleteSpot(spot->id, app.services.clock.utcSeconds());
        if (!deleted) return failed(deleted.error());
        app.spotsAccess.pendingUndo = *deleted;
        return jsonLine({{"deleted", {{"spot", spot->name}, {"readings", *count}}}});
    }
    if (verb == "undo" && argument.empty()) {
        if (!app.spotsAccess.pendingUndo) return errorLine("no deleted spot to bring back");
        auto restored = journal->restoreSpot(*app.spotsAccess.pendingUndo);
        if (!restored) return failed(restored.error());
        app.spotsAccess.pendingUndo.reset();
        return jsonLine({{"restored", restored->name}});
    }
    if (verb == "delete-reading" && !argument.empty()) {
        ReadingId id = 0;
        const auto* end = argument.data() + argument.size();
        const auto parsed = std::from_chars(argument.data(), end, id);
        // Ids count from 1; a number too large for one is no id either.
        if (parsed.ec != std::errc() || parsed.ptr != end || id < 1) {
            return errorLine("not a reading id: " + std::string(argument));
        }
        auto deleted = journal->deleteReading(id);
        if (!deleted) return failed(deleted.error());
        return jsonLine({{"deletedReading", readingJson(*deleted)}});
    }
    if (verb == "export" && !argument.empty()) {
        const auto [file, name] = split(argument);
        Result<std::size_t> written = std::size_t{0};
        std::vector<std::string> problems;
        if (name.empty()) {
            written = exportAllSpotsCsv(*journal, std::string(file), {}, &problems);
        } else {
            const auto spot = spotNamed(*journal, name);
            if (!spot) return errorLine("no spot named " + std::string(name));
            written = exportSpotCsv(*journal, spot->id, std::string(file), {}, &problems);
        }
        if (!written) return failed(written.error());
        Json exported{{"file", std::string(file)}, {"readings", *written}};
        if (!problems.empty()) exported["problems"] = problemsJson(problems);
        return jsonLine({{"exported", std::move(exported)}});
    }
    return errorLine("wrong arguments for spot");
}

}  // namespace quillow::driver
