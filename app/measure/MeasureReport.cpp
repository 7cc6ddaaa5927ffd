/*
 * Formats measured photos as text: a table padded with spaces, one JSON object a line, or CSV
 * records. For a table the rows are gone through twice, first by tableWidths to find the column
 * widths, then by line, which pads with them; the other formats ignore the widths. A photo without
 * a reading still gets a line, with the reason it has none. Table headings are localized, while
 * the mode, class and source keys of JSON and CSV are fixed words.
 */
#include "app/measure/MeasureReport.h"

#include "core/IntensityClass.h"
#include "photos/RowTexts.h"
#include "spots/CsvWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

namespace quillow::measure_tool {

namespace {

using photos::PhotoRow;

// Leaf leaves the switch for the final return, so a value outside the enum also reads "leaf". With
// no default label, compilers can warn when a mode is added and not handled. The two functions
// below are built alike.
std::string_view modeName(core::DetectionMode mode) {
    switch (mode) {
        case core::DetectionMode::Window: return "window";
        case core::DetectionMode::Paper: return "paper";
        case core::DetectionMode::Leaf: break;
    }
    return "leaf";
}

std::string_view classKey(core::IntensityClass cls) {
    switch (cls) {
        case core::IntensityClass::Low: return "low";
        case core::IntensityClass::Medium: return "medium";
        case core::IntensityClass::High: return "high";
        case core::IntensityClass::VeryLow: break;
    }
    return "very-low";
}

std::string_view exposureSourceName(platform::ExposureSource source) {
    switch (source) {
        case platform::ExposureSource::BrightnessValue: return "brightness-value";
        case platform::ExposureSource::Apex: return "exposure-time-f-number-iso";
        case platform::ExposureSource::None: break;
    }
    return "none";
}

// A number for the machine-readable outputs: shortest round-trip form.
std::string plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// A missing number becomes null, so it cannot be mistaken for a measured 0.
nlohmann::json optionalNumber(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

// Counts the bytes that do not start with the bits 10, which in UTF-8 mark the continuation of a
// character. "Växt" has 5 bytes, one of them a continuation, so its width is 4. Each code point
// counts as one column.
std::size_t displayWidth(const std::string& text) {
    std::size_t width = 0;
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    return width;
}

MeasureReport::MeasureReport(OutputFormat format, const platform::Localization& l10n, std::string locale)
    : format_(format), l10n_(l10n), numbers_(std::move(locale)) {
    numbers_.setNumberStyle(platform::NumberFormatter::Style::Decimal);
}

// The order must match the cells of tableCells, as widths and padding go by index alone.
std::vector<std::string> MeasureReport::headings() const {
    constexpr std::string_view kComment = "quillow-measure - A column heading of the table of photos";
    return {l10n_.localized("File", kComment),     l10n_.localized("Taken", kComment),
            l10n_.localized("Reading", kComment),  l10n_.localized("Class", kComment),
            l10n_.localized("Exposure", kComment), l10n_.localized("Colour correction", kComment)};
}

std::string MeasureReport::header() const {
    if (format_ != OutputFormat::Csv) return {};
    // These names must stay in the order of the fields in line(), 20 in both. The compiler does
    // not tie the two lists together, and a column added to one alone would shift the values after
    // it.
    static constexpr std::array<std::string_view, 20> kColumns{"path",
                                                               "file",
                                                               "taken",
                                                               "taken_from",
                                                               "taken_doubt",
                                                               "mode",
                                                               "reading",
                                                               "unit",
                                                               "class",
                                                               "class_name",
                                                               "lux",
                                                               "exposure_from",
                                                               "brightness_value",
                                                               "exposure_time",
                                                               "f_number",
                                                               "iso",
                                                               "colour_correction",
                                                               "sha256",
                                                               "no_reading",
                                                               "reason"};
    return spots::csvRecord(kColumns);
}

// Gives six cells with a reading and three without: the reason then takes the third column and has
// nothing after it, which lets it run on to the end of the line.
std::vector<std::string> MeasureReport::tableCells(const PhotoRow& row) {
    std::vector<std::string> cells{row.displayName, photos::timeTakenText(row.facts.timeTaken, l10n_)};
    if (row.reading) {
        cells.push_back(row.reading->text);
        cells.push_back(row.reading->className);
        cells.push_back(photos::exposureText(row.facts, l10n_, numbers_));
        cells.push_back(photos::colourCorrectionText(*row.reading, l10n_, numbers_));
    } else {
        cells.push_back(photos::noReadingText(row, l10n_, numbers_));
    }
    return cells;
}

// Starting from the headings keeps a column at least as wide as its title: with the heading "File"
// and a photo "IMG_0042.jpg", the first width goes from 4 to 12. The pointers are followed
// unchecked, so none may be null. Without rows, the headings' own widths come back.
std::vector<std::size_t> MeasureReport::tableWidths(const std::vector<const PhotoRow*>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& heading : headings()) widths.push_back(displayWidth(heading));
    for (const PhotoRow* row : rows) {
        const auto cells = tableCells(*row);
        // A reason runs on over the columns after it: it does not widen them.
        const std::size_t measured = row->reading ? cells.size() : 2;
        for (std::size_t i = 0; i < measured && i < widths.size(); ++i) {
            widths[i] = std::max(widths[i], displayWidth(cells[i]));
        }
    }
    return widths;
}

namespace {

// The last cell is not padded, and spaces left at the end, by empty cells for example, are cut off
// before the newline.
std::string padded(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += "  ";
        text += cells[i];
        if (i + 1 < cells.size() && i < widths.size()) {
            // The test guards an unsigned subtraction: for a cell wider than its column it would
            // wrap round to a huge count. With a width of 12, "a.jpg" gets 7 spaces, and the next
            // cell adds the two that separate columns.
            text.append(widths[i] > displayWidth(cells[i]) ? widths[i] - displayWidth(cells[i]) : 0, ' ');
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + '\n';
}

}  // namespace

// Needs the widths tableWidths gave for the rows printed below it, or the columns will not line
// up.
std::string MeasureReport::tableHeading(const std::vector<std::size_t>& widths) const {
    return padded(headings(), widths);
}

std::string MeasureReport::line(const PhotoRow& row, const std::vector<std::size_t>& widths) {
    // A photo without EXIF is looked up in an empty dictionary, so the tag lookups below need no
    // case of their own. The lambda refers to this local copy.
    const auto exif = row.facts.attachments.exif.value_or(platform::ExifDictionary{});
    const auto tag = [&](platform::ExifKey key) { return exif.number(key); };
    // From here on an empty string stands for no time; JSON turns it into null and CSV into an
    // empty field.
    const std::string taken = row.facts.timeTaken ? row.facts.timeTaken->iso8601() : std::string();
    const auto takenFrom = row.facts.timeTaken ? platform::timeTakenSourceName(row.facts.timeTaken->source)
                                               : platform::timeTakenSourceName(platform::TimeTakenSource::Unknown);
    const auto doubt = row.facts.timeTaken ? platform::timeTakenDoubtName(row.facts.timeTaken->doubt) : "";
    const std::string reason = photos::noReadingText(row, l10n_, numbers_);
    const std::string path = photos::displayPath(row.path);

    switch (format_) {
        case OutputFormat::Table: return padded(tableCells(row), widths);
        case OutputFormat::Json: {
            // This JSON type sorts its keys by name, so the order of the assignments here does not
            // show in the output.
            nlohmann::json out;
            out["path"] = path;
            out["file"] = row.displayName;
            out["taken"] = taken.empty() ? nlohmann::json(nullptr) : nlohmann::json(taken);
            out["takenFrom"] = takenFrom;
            out["takenDoubt"] = doubt.empty() ? nlohmann::json(nullptr) : nlohmann::json(doubt);
            out["mode"] = modeName(row.mode);
            if (row.reading) {
                out["reading"] = {{"text", row.reading->text},
                                  {"unit", row.reading->unitLux ? "lux" : "fc"},
                                  {"class", classKey(row.reading->cls)},
                                  {"className", row.reading->className},
                                  {"lux", row.reading->lux},
                                  {"measuredLux", row.reading->measuredLux},
                                  {"calibration", row.reading->calibrationFactor}};
                const auto light = photos::colourLightName(row.reading->colourCoefficient);
                out["colourCorrection"] =
                    light.empty() ? nlohmann::json(nullptr)
                                  : nlohmann::json{{"light", light}, {"factor", row.reading->colourCoefficient}};
            } else {
                // Written as null rather than left out, so a line has the same top-level keys with
                // or without a reading.
                out["reading"] = nullptr;
                out["colourCorrection"] = nullptr;
            }
            out["exposure"] = {{"from", exposureSourceName(row.facts.exposure.source)},
                               {"brightnessValue", optionalNumber(tag(platform::ExifKey::BrightnessValue))},
                               {"exposureTime", optionalNumber(tag(platform::ExifKey::ExposureTime))},
                               {"fNumber", optionalNumber(tag(platform::ExifKey::FNumber))},
                               {"iso", optionalNumber(tag(platform::ExifKey::ISOSpeedRatings))}};
            out["sha256"] =
                row.facts.contentHash.empty() ? nlohmann::json(nullptr) : nlohmann::json(row.facts.contentHash);
            out["noReading"] =
                row.reading ? nlohmann::json(nullptr) : nlohmann::json(photos::noReadingName(row.noReading()));
            out["reason"] = row.reading ? nlohmann::json(nullptr) : nlohmann::json(reason);
            // The -1 keeps the object on one line. The replace handler puts U+FFFD for bytes that
            // are not valid UTF-8, which a file name may contain; the default handler would throw
            // instead.
            return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
        }
        case OutputFormat::Csv: {
            const auto number = [&](std::optional<double> value) { return value ? plain(*value) : std::string(); };
            // Empty without a reading, which the colour field below relies on: it reads the
            // coefficient through row.reading only when this name is not empty.
            const std::string light =
                row.reading ? std::string(photos::colourLightName(row.reading->colourCoefficient)) : std::string();
            // Owns the texts, several of them temporaries, so the views taken below stay valid
            // while the record is built.
            const std::string fields[] = {
                spots::spreadsheetText(path),
                spots::spreadsheetText(row.displayName),
                taken,
                std::string(takenFrom),
                std::string(doubt),
                std::string(modeName(row.mode)),
                row.reading ? row.reading->text : std::string(),
                row.reading ? std::string(row.reading->unitLux ? "lux" : "fc") : std::string(),
                row.reading ? std::string(classKey(row.reading->cls)) : std::string(),
                row.reading ? row.reading->className : std::string(),
                row.reading ? plain(row.reading->lux) : std::string(),
                std::string(exposureSourceName(row.facts.exposure.source)),
                number(tag(platform::ExifKey::BrightnessValue)),
                number(tag(platform::ExifKey::ExposureTime)),
                number(tag(platform::ExifKey::FNumber)),
                number(tag(platform::ExifKey::ISOSpeedRatings)),
                light.empty() ? std::string() : light + " " + plain(row.reading->colourCoefficient),
                row.facts.contentHash,
                std::string(photos::noReadingName(row.noReading())),
                spots::spreadsheetText(reason),
            };
            std::vector<std::string_view> views(std::begin(fields), std::end(fields));
            return spots::csvRecord(views);
        }
    }
    return {};
}

// Does not depend on the format: it gives the full display path and the reason even where the
// table shows only the display name.
std::string MeasureReport::problemLine(const PhotoRow& row) {
    return photos::displayPath(row.path) + ": " + photos::noReadingText(row, l10n_, numbers_) + '\n';
}

}  // namespace quillow::measure_tool
