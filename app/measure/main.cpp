// quillow-measure: the light each photo measured, as the measurement screen
// shows it, one line a photo, for people who script; on request saved to a
// spot of the journal.

#include "app/measure/MeasureCommandLine.h"
#include "app/measure/MeasureReport.h"
#include "app/measure/SpotSave.h"
#include "app/wiring/ServiceChoices.h"
#include "core/AppState.h"
#include "core/PreferenceAccessors.h"
#include "core/Version.h"
#include "photos/PhotoSurvey.h"
#include "platform/foundation/BlockingRunLoop.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"
#include "spots/SpotsDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int main(int argc, char** argv) {
    using namespace quillow;
    const measure_tool::MeasureCommandLine line =
        measure_tool::parseMeasureCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::cerr << "quillow-measure: " << line.error << "\n\n" << measure_tool::kMeasureUsage;
        return 2;
    }
    if (line.common.help) {
        std::cout << measure_tool::kMeasureUsage;
        return 0;
    }
    if (line.common.version) {
        std::cout << "quillow-measure " << core::kVersionText << '\n';
        return 0;
    }

    // The language is the process's: chosen once, before any thread starts.
    const platform::GettextLocalization l10n(line.common.language, platform::installedLocaleDir());
    const std::string localeId = app::localeId(line.common.language, line.common.region);
    platform::Log log;
    log.setEcho(&std::cerr);  // a refused stored value says so

    // The app's own choices unless the command line makes them.
    photos::SurveySettings settings;
    settings.recursive = line.recursive;
    settings.reading.mode = line.mode;
    if (!line.unitLux || !line.calibration) {
        const platform::PreferencesStore store(
            line.common.prefsFile.value_or(platform::PreferencesStore::defaultPath()), log);
        core::AppState state;
        core::refreshCalibrationFactor(state, store, log);
        settings.reading.calibrationFactor = line.calibration.value_or(state.calibrationFactor);
        settings.reading.unitLux = line.unitLux.value_or(core::storedUnitIsLux(store, platform::Locale(localeId)));
    } else {
        settings.reading.calibrationFactor = *line.calibration;
        settings.reading.unitLux = *line.unitLux;
    }

    platform::BlockingRunLoop loop;
    photos::PhotoSurvey survey(loop, l10n, localeId, settings);
    measure_tool::MeasureReport report(line.format, l10n, localeId);
    const bool streamed = line.format != measure_tool::OutputFormat::Table;
    if (streamed) print(report.header());

    // Rows come as the workers finish; the lines go out in the order the
    // files were found, each as soon as those before it are out.
    std::map<std::size_t, std::size_t> waiting;  // index → position in rows()
    std::size_t nextIndex = 0;
    survey.onRow([&](std::size_t position) {
        if (!streamed) return;
        waiting.emplace(survey.rows()[position].index, position);
        for (auto it = waiting.begin(); it != waiting.end() && it->first == nextIndex; it = waiting.erase(it)) {
            print(report.line(survey.rows()[it->second]));
            ++nextIndex;
        }
        std::fflush(stdout);
    });
    survey.onProgress([&](const photos::SurveyProgress& progress) {
        if (progress.finished) loop.stop();
    });
    survey.start(line.inputs);
    loop.run();

    std::vector<const photos::PhotoRow*> rows;
    for (const auto& row : survey.rows()) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->index < b->index; });
    if (!streamed && !rows.empty()) {
        const auto widths = report.tableWidths(rows);
        print(report.tableHeading(widths));
        for (const auto* row : rows) print(report.line(*row, widths));
    }
    std::fflush(stdout);

    std::int64_t without = 0;
    for (const auto* row : rows) {
        if (row->reading) continue;
        ++without;
        std::cerr << report.problemLine(*row);
    }
    if (rows.empty()) {
        std::cerr << l10n.localized("No photo found.",
                                    "quillow-measure - Said when the files and folders given hold no "
                                    "file at all")
                  << '\n';
        return 1;
    }
    if (without > 0) {
        const std::string count = std::to_string(without);
        std::cerr << platform::fillPlaceholders(
                         l10n.localizedPlural("{count} photo gave no reading.", "{count} photos gave no reading.",
                                              without,
                                              "quillow-measure - The last line when some photos gave no reading"),
                         {{"count", count}})
                  << '\n';
    }
    // The summary goes to standard error in every format, so standard output
    // holds only the photos' lines, whatever reads them.
    if (line.saveTo) {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const auto outcome =
            measure_tool::saveToSpot(*line.saveTo, line.common.spotsFile.value_or(spots::defaultSpotsPath()), rows,
                                     now.time_since_epoch().count(), l10n);
        for (const auto& text : outcome.lines) std::cerr << text << '\n';
        const bool anyReading = static_cast<std::size_t>(without) < rows.size();
        if (anyReading && !outcome.saved) return measure_tool::kJournalFailedStatus;
    }
    return without > 0 ? 1 : 0;
}
