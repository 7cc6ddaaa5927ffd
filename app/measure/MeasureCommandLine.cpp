/*
 * Parses the photo-measuring tool's arguments in two passes. The first splits them into photo or
 * folder paths and options with their values; the second gives the options to the app's shared
 * parser, with handlers for this tool's own options that write straight into the result. Checks
 * across options follow, once the values are known. An empty error text means success; otherwise
 * it says what was wrong, and the other fields may be only partly filled.
 */
#include "app/measure/MeasureCommandLine.h"

#include "core/Calibration.h"
#include "spots/SpotName.h"

#include <charconv>
#include <cmath>

namespace quillow::measure_tool {

// The modes, the units and the range 0.5 to 2 are spelled out here and again in the handlers'
// messages below, so a change must be made in both.
const char* const kMeasureUsage =
    "Usage: quillow-measure [options] PHOTO|FOLDER...\n"
    "Reads the light each photo measured, as Quillow's measurement screen shows it: one line a photo.\n"
    "\n"
    "Options:\n"
    "  --mode leaf|window|paper     what the photos show (default leaf)\n"
    "  --unit lux|fc                the unit (default: the app's choice, else the locale's)\n"
    "  --calibration F              the calibration factor, 0.5 to 2 (default: the app's)\n"
    "  --recursive                  read the folders' subfolders too\n"
    "  --json                       one JSON object a line\n"
    "  --csv                        CSV with a header (UTF-8, times in ISO 8601 with their offset)\n"
    "  --lang LL                    language: en, sv or de; by default the desktop's, from\n"
    "                               LANGUAGE, LC_ALL, LC_MESSAGES or LANG (else en)\n"
    "  --region CC                  region, a two-letter country code (US, SE, DE, GB...);\n"
    "                               by default the desktop's with its language (sv_SE: SE),\n"
    "                               else the language's country: US, SE or DE\n"
    "  --prefs FILE                 the app's preferences file, for its unit and calibration\n"
    "  --save-to SPOT               save every reading to the spot SPOT of the journal (made\n"
    "                               when new); a photo the spot holds already is skipped\n"
    "  --spots FILE                 the spots journal --save-to saves to (default: the app's)\n"
    "  --help, -h                   this text\n"
    "  --version                    the version\n"
    "\n"
    "Exit status: 0 when every photo gave a reading, 1 when some did not (each named on\n"
    "standard error with its reason), 2 for a usage error, 3 when the readings could not be\n"
    "saved to the journal. With --save-to, what was saved and skipped is told on standard\n"
    "error after the lines; a photo skipped as saved before is no failure.\n";

namespace {

// The options that take a value, so their value is not read as a photo.
bool takesValue(const std::string& name) {
    // Also lists options the shared parser reads, and --camera and --seed, which are refused
    // later: without them here, the 5 of "--seed 5" would become a photo. A new option with a
    // value must be added. The whole text has to match, so "--mode=paper" does not claim the next
    // argument.
    for (const char* option : {"--lang", "--region", "--prefs", "--spots", "--camera", "--seed", "--mode", "--unit",
                               "--calibration", "--save-to"}) {
        if (name == option) return true;
    }
    return false;
}

}  // namespace

MeasureCommandLine parseMeasureCommandLine(const std::vector<std::string>& arguments) {
    MeasureCommandLine line;
    std::vector<std::string> options;
    bool onlyPaths = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The empty test has to come before argument[0] is looked at. A lone "-" counts as a path,
        // and after "--" so does a name with a leading dash.
        if (onlyPaths || argument.empty() || argument == "-" || argument[0] != '-') {
            if (argument.empty()) {
                line.error = "an empty photo name";
                return line;
            }
            line.inputs.emplace_back(argument);
        } else if (argument == "--") {
            onlyPaths = true;
        } else {
            options.push_back(argument);
            // The next argument goes with its option even if it starts with a dash. "--mode paper
            // a.jpg --csv" gives the options --mode, paper, --csv and the input a.jpg. An option
            // that comes last is passed on without a value.
            if (takesValue(argument) && i + 1 < arguments.size()) options.push_back(arguments[++i]);
        }
    }

    // Each handler returns an empty string to accept its value, or the error's text. They capture
    // the local result by reference, so they must not be kept after this function returns.
    const app::HostCommandLine host{
        .options =
            {
                {"--mode", "leaf|window|paper",
                 [&](const std::string& value) {
                     if (value == "leaf") line.mode = core::DetectionMode::Leaf;
                     else if (value == "window") line.mode = core::DetectionMode::Window;
                     else if (value == "paper") line.mode = core::DetectionMode::Paper;
                     else return "unknown mode " + value + " (leaf, window or paper)";
                     return std::string();
                 }},
                {"--unit", "lux|fc",
                 [&](const std::string& value) {
                     if (value != "lux" && value != "fc") return "unknown unit " + value + " (lux or fc)";
                     // "fc" stores false, which differs from storing nothing: only an unset unit
                     // leaves the choice to the app.
                     line.unitLux = value == "lux";
                     return std::string();
                 }},
                {"--calibration", "F",
                 [&](const std::string& value) {
                     double factor = 0;
                     const char* end = value.data() + value.size();
                     const auto parsed = std::from_chars(value.data(), end, factor);
                     // Parsing has to reach the end of the text, so "1.5x" and "1,5" are refused.
                     // from_chars reads "nan" as a number, and NaN would pass both range
                     // comparisons, hence the isfinite test. The bounds themselves are accepted.
                     if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(factor) ||
                         factor < core::kMinCalibrationFactor || factor > core::kMaxCalibrationFactor) {
                         return "--calibration needs a number from 0.5 to 2, not " + value;
                     }
                     line.calibration = factor;
                     return std::string();
                 }},
                {"--recursive", "",
                 [&](const std::string&) {
                     line.recursive = true;
                     return std::string();
                 }},
                {"--json", "",
                 [&](const std::string&) {
                     line.format = OutputFormat::Json;
                     return std::string();
                 }},
                {"--csv", "",
                 [&](const std::string&) {
                     line.format = OutputFormat::Csv;
                     return std::string();
                 }},
                {"--save-to", "SPOT",
                 [&](const std::string& value) {
                     // Refused here, before a photo is read, in the journal's own words.
                     if (const auto name = spots::checkSpotName(value); !name.ok()) {
                         return "--save-to cannot save to that spot: " + name.problem;
                     }
                     line.saveTo = value;
                     return std::string();
                 }},
            },
        .cameras = {},
    };
    const auto parsed = app::parseCommandLine(options, host);
    if (!parsed.error.empty()) {
        line.error = parsed.error;
        return line;
    }
    line.common = parsed.options;
    // Common options of the app that mean nothing here.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& name = options[i];
        if (name == "--camera" || name == "--seed") {
            line.error = "unknown option " + name;
            return line;
        }
        if (takesValue(name)) ++i;
    }
    // Help and version need no photo, so they leave before the checks that would report one
    // missing.
    if (line.common.help || line.common.version) return line;
    // A journal named without a spot to save to would be silently unused.
    if (line.common.spotsFile && !line.saveTo) {
        line.error = "--spots names the journal --save-to saves to: give --save-to SPOT too";
        return line;
    }
    if (line.inputs.empty()) line.error = "no photo or folder given";
    return line;
}

}  // namespace quillow::measure_tool
