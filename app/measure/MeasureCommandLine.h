#pragma once

#include "app/wiring/CommandLine.h"
#include "core/DetectionMode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillow::measure_tool {

enum class OutputFormat { Table, Json, Csv };

// What quillow-measure's command line asked for.
struct MeasureCommandLine {
    app::CommonOptions common;  // --lang, --region, --prefs, --spots, --help, --version
    core::DetectionMode mode = core::DetectionMode::Leaf;
    std::optional<bool> unitLux;        // nothing: the app's choice (its preferences, else the locale)
    std::optional<double> calibration;  // nothing: the app's stored factor
    bool recursive = false;
    OutputFormat format = OutputFormat::Table;
    std::vector<std::filesystem::path> inputs;
    // --save-to: the spot the readings go to, as typed (its name checked by
    // the journal's rule); the journal is common.spotsFile, else the app's.
    std::optional<std::string> saveTo;
    std::string error;  // non-empty: a usage error, and what it was
};

// Reads the arguments after the program's name: options anywhere, "--"
// ending them, everything else a photo or a folder.
MeasureCommandLine parseMeasureCommandLine(const std::vector<std::string>& arguments);

extern const char* const kMeasureUsage;

}  // namespace quillow::measure_tool
