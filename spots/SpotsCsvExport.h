#pragma once

#include "spots/CsvWriter.h"
#include "spots/Result.h"
#include "spots/SpotJournal.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quillow::spots {

// The export's header, one record per reading in the order saved:
//   spot             the spot's name
//   reading          the reading's id (the order it was saved in)
//   time_utc         ISO 8601 UTC, 2026-12-18T09:30:00Z
//   lux              the figure the result showed, in lux (see shownLuxFor),
//                    shortest exact decimal, "." as the point
//   unit             the unit it was shown in: lux or fc
//   intensity_class  1 (very low) to 4 (high), as the result showed it
//   detection_mode   leaf, window or paper
//   light_source     daylight, led_white, led_warm, fluorescent, grow_purple
//   source           camera or photo
//   photo            the photo's file name, empty for the camera; a name
//                    that is not UTF-8 has each stray byte as "\xNN"
//                    (photoNameText)
//   measured_lux     the lux measured, before the display's boost and
//                    rounding: what PPFD and daily light are estimated from
//   photo_sha256     the photo's content hash in lowercase hexadecimal,
//                    empty for the camera and for photos kept without one
// Names and photo file names that begin with "=", "+", "-", "@", a tab or a
// carriage return are written with a leading apostrophe (spreadsheetText),
// so a spreadsheet shows them as text and never runs them as formulas.
inline constexpr std::string_view kCsvHeader[] = {"spot",   "reading",         "time_utc",       "lux",
                                                  "unit",   "intensity_class", "detection_mode", "light_source",
                                                  "source", "photo",           "measured_lux",   "photo_sha256"};

// Writes one spot's readings, or every spot's (oldest spot first), to
// `target`, whole or not at all (see CsvWriter); never over the journal's
// own files. The count of readings written, or why nothing was. Readings
// holding values this version does not know are left out, each named in
// `problems` when given.
Result<std::size_t> exportSpotCsv(SpotJournal& journal, SpotId spot, const std::filesystem::path& target,
                                  CsvOptions options = {}, std::vector<std::string>* problems = nullptr);
Result<std::size_t> exportAllSpotsCsv(SpotJournal& journal, const std::filesystem::path& target,
                                      CsvOptions options = {}, std::vector<std::string>* problems = nullptr);

// "1234.5": the shortest text that reads back as the same double.
std::string formatLux(double lux);

}  // namespace quillow::spots
