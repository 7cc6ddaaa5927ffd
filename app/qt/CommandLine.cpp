#include "app/qt/CommandLine.h"

#include "app/wiring/CommandLine.h"
#include "platform/preferences/PreferencesStore.h"
#include "spots/SpotsDatabase.h"

namespace quillow::desktop {

const std::string kUsage = std::string("Usage: quillow [options]\n"
                                       "Quillow measures the light your houseplants get.\n"
                                       "\n") +
                           app::kCommonOptionsHelp +
                           "\n"
                           "Options of the app:\n"
                           "  --appearance light|dark      draw light or dark whatever the desktop's appearance\n"
                           "                               (default: the desktop's)\n"
                           "  --screenshot DIR             save the main screens as PNG files in DIR and exit\n"
                           "                               (the quiz's seed fixed unless given)\n"
                           "Without --prefs and --spots the app keeps them in the user's configuration and data\n"
                           "folders. With a folder of photos, N shows the next one. Without a display the screens\n"
                           "are rendered offscreen into ./screenshots/.\n";

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    const app::HostCommandLine host{
        .options = {{"--screenshot", "DIR",
                     [&](const std::string& value) {
                         line.screenshotDir = value;
                         return std::string();
                     }},
                    {"--appearance", "light|dark",
                     [&](const std::string& value) {
                         if (value == "light") {
                             line.options.appearance = ColourScheme::Light;
                         } else if (value == "dark") {
                             line.options.appearance = ColourScheme::Dark;
                         } else {
                             return "unknown appearance " + value + " (light or dark)";
                         }
                         return std::string();
                     }}},
        .cameras = {},
    };
    const auto parsed = app::parseCommandLine(arguments, host);
    if (!parsed.error.empty()) {
        line.error = parsed.error;
        return line;
    }
    const app::CommonOptions& common = parsed.options;
    line.help = common.help;
    line.version = common.version;
    line.options.language = common.language;
    line.options.region = common.region;
    line.options.prefsFile = common.prefsFile;
    line.prefsGiven = common.prefsFile.has_value();
    if (common.spotsFile) line.options.spotsFile = *common.spotsFile;
    line.options.camera = common.camera;
    line.options.photoPath = common.photoPath;
    if (common.photoPath) line.photoPath = common.photoPath->string();
    line.options.seed = common.seed;

    if (line.screenshotDir && line.options.camera != platform::CaptureSystem::Kind::Scene) {
        // The screenshots show the simulator's scenes, which only its camera films.
        line.error = "--screenshot films the simulated camera's scenes: leave out --camera";
        return line;
    }
    if (line.screenshotDir && line.options.prefsFile) {
        line.error = "--screenshot starts from fresh preferences: leave out --prefs";
        return line;
    }
    if (line.screenshotDir && common.spotsFile) {
        line.error = "--screenshot starts from an empty spots journal: leave out --spots";
        return line;
    }
    if (!line.options.prefsFile && !line.screenshotDir)
        line.options.prefsFile = platform::PreferencesStore::defaultPath();
    // The screenshots keep their spots in memory; an app without a home
    // folder does too.
    if (line.options.spotsFile.empty() && !line.screenshotDir) line.options.spotsFile = spots::defaultSpotsPath();
    // The screenshots show the same quiz questions on every run.
    if (line.screenshotDir && !line.options.seed) line.options.seed = kScreenshotSeed;
    // The window opens as the user last left it; the tour's screens have their own size.
    line.options.rememberGeometry = !line.screenshotDir;
    // ... and the same dates on their spots.
    if (line.screenshotDir) line.options.calendarStart = kScreenshotCalendarStart;
    return line;
}

}  // namespace quillow::desktop
