#pragma once

// quillow-measure's output: a row of the import as a line of a table, a
// JSON object or a CSV record.

#include "app/measure/MeasureCommandLine.h"
#include "photos/PhotoRow.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <string>
#include <vector>

namespace quillow::measure_tool {

class MeasureReport {
public:
    MeasureReport(OutputFormat format, const platform::Localization& l10n, std::string locale);

    // What comes before the first row (the CSV header); may be empty.
    std::string header() const;
    // One row's line, ended by a line break (CRLF in CSV, as RFC 4180 has it).
    // The table's lines are padded to `widths` (see tableWidths).
    std::string line(const photos::PhotoRow& row, const std::vector<std::size_t>& widths = {});
    // The table's column widths over these rows, with its heading line.
    std::vector<std::size_t> tableWidths(const std::vector<const photos::PhotoRow*>& rows);
    std::string tableHeading(const std::vector<std::size_t>& widths) const;

    // "FILE: REASON" for standard error.
    std::string problemLine(const photos::PhotoRow& row);

private:
    std::vector<std::string> tableCells(const photos::PhotoRow& row);
    std::vector<std::string> headings() const;

    OutputFormat format_;
    const platform::Localization& l10n_;
    platform::NumberFormatter numbers_;
};

// The display width of UTF-8 text: its code points (the table's alignment
// assumes one column each).
std::size_t displayWidth(const std::string& text);

}  // namespace quillow::measure_tool
