/*
 * Writes readings as CSV. The two public functions look up their spots first, then pass them to
 * one shared loop that streams each spot's readings from the journal into a single CsvWriter. The
 * writer is committed only after the last spot, so an error on the way returns before that step.
 */
#include "spots/SpotsCsvExport.h"

#include "spots/PhotoName.h"
#include "spots/UtcTime.h"

#include <charconv>
#include <utility>
#include <vector>

namespace quillow::spots {

namespace {

// The journal's file and the companions SQLite keeps beside it.
void keepJournalOut(const SpotJournal& journal, CsvOptions& options) {
    const std::string file = journal.path().string();
    // An in-memory or unnamed journal has no files that the export could overwrite.
    if (file.empty() || file == ":memory:") {
        return;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        options.keepOut.emplace_back(file + suffix);
    }
}

Result<std::size_t> exportSpots(SpotJournal& journal, const std::vector<Spot>& spots,
                                const std::filesystem::path& target, CsvOptions options,
                                std::vector<std::string>* problems) {
    // The paths must be in the options before the writer is created with them. The options are a
    // copy, so the caller's own list stays unchanged.
    keepJournalOut(journal, options);
    auto writer = CsvWriter::create(target, options);
    if (!writer) {
        return writer.error();
    }
    writer->addRecord(kCsvHeader);
    std::size_t written = 0;
    for (const Spot& spot : spots) {
        const std::string name = spreadsheetText(spot.name);
        auto visited = journal.forEachReading(
            spot.id,
            [&](const Reading& reading) {
                const std::string id = std::to_string(reading.id);
                const std::string time = formatUtcTime(reading.takenAt);
                const std::string shown = formatLux(reading.shownLux);
                const std::string measured = formatLux(reading.lux);
                // This exports the enumerator's own number, so renumbering IntensityClass would
                // change what the column means.
                const std::string cls = std::to_string(static_cast<int>(reading.intensityClass));
                // The name becomes readable text first and is guarded against formulas second, so
                // the guard judges the text that is really written.
                const std::string photo = spreadsheetText(photoNameText(reading.photoName.value_or("")));
                writer->addRecord({name, id, time, shown, unitKey(reading.unit), cls, detectionModeKey(reading.mode),
                                   lightSourceKey(reading.light), reading.photoName ? "photo" : "camera", photo,
                                   measured, reading.photoHash.value_or("")});
                ++written;
            },
            problems);
        if (!visited) {
            return visited.error();  // The writer's temporary goes with it.
        }
    }
    // With no spots or no readings this still commits a file holding just the header, and the
    // count is 0.
    if (auto committed = writer->commit(); !committed) {
        return committed.error();
    }
    return written;
}

}  // namespace

// Without a precision, to_chars ignores the locale and picks the shortest digits: 0.1 gives "0.1"
// and 1200.0 gives "1200". The buffer is larger than any double needs in this form.
std::string formatLux(double lux) {
    char text[64] = {};
    const auto end = std::to_chars(std::begin(text), std::end(text), lux).ptr;
    return std::string(text, end);
}

Result<std::size_t> exportSpotCsv(SpotJournal& journal, SpotId spot, const std::filesystem::path& target,
                                  CsvOptions options, std::vector<std::string>* problems) {
    // The lookup supplies the name for the first column, and a failure returns before the target
    // is touched.
    auto found = journal.spot(spot);
    if (!found) {
        return found.error();
    }
    return exportSpots(journal, {found.value()}, target, std::move(options), problems);
}

Result<std::size_t> exportAllSpotsCsv(SpotJournal& journal, const std::filesystem::path& target, CsvOptions options,
                                      std::vector<std::string>* problems) {
    auto all = journal.spots();
    if (!all) {
        return all.error();
    }
    return exportSpots(journal, all.value(), target, std::move(options), problems);
}

}  // namespace quillow::spots
