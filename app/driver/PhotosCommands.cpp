#include "app/driver/PhotosCommands.h"

#include "app/driver/PhotosArguments.h"
#include "photos/NoReading.h"
#include "screens/photos/PhotosContext.h"
#include "screens/photos/PhotosViewController.h"
#include "spots/SpotRecords.h"

#include <nlohmann/json.hpp>

namespace quillow::driver {

namespace {

using Json = nlohmann::ordered_json;
using photos::PhotosViewController;

std::string jsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string errorLine(std::string_view what) { return jsonLine(Json{{"error", std::string(what)}}); }

std::string_view timeSourceKey(platform::TimeTakenSource source) {
    switch (source) {
        case platform::TimeTakenSource::ExifWithOffset: return "exif";
        case platform::TimeTakenSource::ExifLocalZone: return "exif-local-zone";
        case platform::TimeTakenSource::FileModified: return "file-modified";
        case platform::TimeTakenSource::Unknown: break;
    }
    return "unknown";
}

std::string_view doubtKey(platform::TimeTakenDoubt doubt) {
    switch (doubt) {
        case platform::TimeTakenDoubt::InFuture: return "in-future";
        case platform::TimeTakenDoubt::Before1990: return "before-1990";
        case platform::TimeTakenDoubt::None: break;
    }
    return "";
}

Json rowsJson(const PhotosViewController& screen) {
    Json out;
    if (const auto* progress = screen.progress()) {
        out["progress"] = {{"done", progress->done},
                           {"total", progress->total},
                           {"finished", progress->finished},
                           {"cancelled", progress->cancelled}};
    }
    out["text"] = screen.labelProgress.text();
    Json rows = Json::array();
    const auto& surveyRows = screen.surveyRows();
    const auto& shown = screen.shownOrder();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& row = surveyRows[shown[i]];
        Json item;
        item["row"] = i + 1;
        item["name"] = row.displayName;
        if (row.facts.timeTaken && row.facts.timeTaken->source != platform::TimeTakenSource::Unknown) {
            item["taken"] = row.facts.timeTaken->iso8601();
            item["takenFrom"] = std::string(timeSourceKey(row.facts.timeTaken->source));
            if (row.facts.timeTaken->doubt != platform::TimeTakenDoubt::None) {
                item["doubt"] = std::string(doubtKey(row.facts.timeTaken->doubt));
            }
        }
        item["mode"] = std::string(spots::detectionModeKey(row.mode));
        if (row.reading) {
            item["reading"] = row.reading->text;
            item["class"] = row.reading->className;
            item["lux"] = row.reading->lux;
        } else {
            item["noReading"] = std::string(photos::noReadingName(row.noReading()));
        }
        if (row.sameContentAs) {
            for (const auto& first : surveyRows) {
                if (first.index == *row.sameContentAs) item["sameContentAs"] = first.displayName;
            }
        }
        rows.push_back(std::move(item));
    }
    out["rows"] = std::move(rows);
    return out;
}

}  // namespace

std::string photosCommand(app::AppHarness& harness, std::string_view line) {
    const auto parsed = photosArguments(line);
    if (!parsed) return errorLine(parsed.error);
    auto* screen = dynamic_cast<PhotosViewController*>(harness.screenNamed("PhotosViewController"));
    if (!screen) {
        if (!std::holds_alternative<PhotosImport>(*parsed)) return errorLine("no photos were imported");
        const auto opened = harness.gestures().presentScreen(photos::kPhotosID);
        if (!opened) return errorLine(opened.reason);
        harness.idle();
        screen = dynamic_cast<PhotosViewController*>(harness.screenNamed("PhotosViewController"));
        if (!screen) return errorLine("the Photos screen did not open");
    }
    if (const auto* import = std::get_if<PhotosImport>(&*parsed)) {
        std::vector<std::filesystem::path> paths(import->paths.begin(), import->paths.end());
        screen->importPaths(std::move(paths));
        // Rows come from worker threads through the loop; a script reads them all.
        harness.loop.runUntil([screen] { return !screen->importing(); });
        return {};
    }
    if (std::holds_alternative<PhotosList>(*parsed)) {
        Json out{{"photos", rowsJson(*screen)}};
        if (!screen->labelMessage.text().empty()) out["message"] = screen->labelMessage.text();
        return jsonLine(out);
    }
    if (const auto* mode = std::get_if<PhotosMode>(&*parsed)) {
        if (!screen->setRowMode(mode->row - 1, mode->mode))
            return errorLine("no photo row " + std::to_string(mode->row));
        return {};
    }
    if (const auto* save = std::get_if<PhotosSave>(&*parsed)) {
        if (screen->importing()) return errorLine("an import is running");
        std::optional<std::vector<std::size_t>> rows;
        if (save->rows) {
            rows.emplace();
            for (const std::size_t row : *save->rows) rows->push_back(row - 1);
        }
        screen->textFieldSpot.setText(save->spot);
        const bool saved = screen->saveShownRows(std::move(rows));
        const std::string message = screen->labelMessage.text();
        return saved ? jsonLine(Json{{"message", message}}) : errorLine(message);
    }
    if (std::holds_alternative<PhotosCancel>(*parsed)) {
        if (!screen->importing()) return errorLine("no import is running");
        screen->onCancel();
        return {};
    }
    return {};
}

}  // namespace quillow::driver
