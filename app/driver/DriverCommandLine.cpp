/*
 * Turns the driver's arguments into the options the app harness is built from. The driver
 * describes its own options as a table of handlers and passes it to the parser all hosts share;
 * the handlers write straight into the result while that parser runs. The common options are
 * copied over afterwards, and the screen size is settled last, when both the device and any
 * explicit height are known. A handler answers with an empty string when it accepts a value and
 * with the error text when it does not.
 */
#include "app/driver/DriverCommandLine.h"

#include "app/wiring/CommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace quillow::driver {

// The defaults quoted here, such as the heights 844 and 1180, are plain text; the values in force
// are set in parseDriverCommandLine, so change both together.
const std::string kDriverUsage =
    std::string("Usage: quillow-driver [options] < script\n"
                "Runs the app headless on a virtual clock, reading one command a line.\n"
                "\n") +
    app::kCommonOptionsHelp +
    "\n"
    "Options of the driver:\n"
    "  --camera manual|front        a back camera that films only the frames of `frame`, or only\n"
    "                               a front camera\n"
    "  --permission authorized|denied|restricted|undetermined\n"
    "                               the camera permission's answer (default authorized)\n"
    "  --bundle-name NAME           the app's name; --no-bundle-name runs without one\n"
    "  --no-mail-account            the device cannot send mail\n"
    "  --device phone|pad           screen shape (default phone)\n"
    "  --screen-height POINTS       screen height (default 844, on a pad 1180)\n"
    "  --dark                       the interface is in its dark style\n"
    "  --export-dir DIR             where the spots screens export CSV files (default: the temporary folder)\n"
    "Without --prefs and --spots the preferences and the spots journal are kept in memory.\n"
    "\n"
    "Commands: launch, idle, advance SECONDS, light LUX [colour] [target],\n"
    "frame BV EXPOSURE FNUMBER [R,G,B] | frame noexif, tap NAME, select OUTLET ROW,\n"
    "tab N, notify active|resign|interrupted REASON|interruption-ended,\n"
    "camera authorized|denied|restricted|undetermined, dump [CLASS [OUTLET...]], prefs, log, quit,\n"
    "press OUTLET (a long press), menu COMMAND (an edit menu command), services,\n"
    "search TEXT, scope N, cancel, back, zoom OUTLET SCALE, type FIELD TEXT,\n"
    "spots, spot save|show|delete NAME, spot undo, spot delete-reading ID, spot export FILE [NAME],\n"
    "photos, photos import PATH..., photos mode ROW leaf|window|paper, photos save SPOT [ROWS], photos cancel\n";

DriverCommandLine parseDriverCommandLine(const std::vector<std::string>& arguments) {
    DriverCommandLine line;
    // An alias into the result, so what the handlers set through it is already in place when the
    // line is returned.
    app::HarnessOptions& options = line.options;
    // Height and device are held back until parsing is done, because the default height depends on
    // the device and the two options can come in either order.
    std::optional<double> screenHeight;
    bool pad = false;
    using platform::AuthorizationStatus;
    using Kind = platform::CaptureSystem::Kind;
    // The handlers capture this function's locals by reference, so the table must not be kept
    // beyond the call.
    const app::HostCommandLine host{
        .options =
            {
                {"--permission", "STATUS",
                 [&](const std::string& value) -> std::string {
                     if (value == "authorized") options.permission = AuthorizationStatus::Authorized;
                     else if (value == "denied") options.permission = AuthorizationStatus::Denied;
                     else if (value == "restricted") options.permission = AuthorizationStatus::Restricted;
                     else if (value == "undetermined") options.permission = AuthorizationStatus::NotDetermined;
                     else return "unknown permission " + value + " (authorized, denied, restricted or undetermined)";
                     // An unknown word returns before this point and leaves the permission as it
                     // was.
                     return {};
                 }},
                {"--bundle-name", "NAME",
                 [&](const std::string& value) {
                     options.bundleName = value;
                     return std::string();
                 }},
                {"--no-bundle-name", "",
                 [&](const std::string&) {
                     // Clears the name altogether, which is a different state from a name that is
                     // an empty string.
                     options.bundleName.reset();
                     return std::string();
                 }},
                {"--no-mail-account", "",
                 [&](const std::string&) {
                     options.canSendMail = false;
                     return std::string();
                 }},
                {"--dark", "",
                 [&](const std::string&) {
                     options.darkInterface = true;
                     return std::string();
                 }},
                {"--device", "phone|pad",
                 [&](const std::string& value) -> std::string {
                     if (value != "phone" && value != "pad") return "unknown device " + value + " (phone or pad)";
                     // Assigned either way, so a call with "phone" also undoes an earlier "pad".
                     pad = value == "pad";
                     return {};
                 }},
                {"--screen-height", "POINTS",
                 [&](const std::string& value) -> std::string {
                     // Plain decimal points only: no hexadecimal, no infinity.
                     double points = 0;
                     const char* end = value.data() + value.size();
                     // In the fixed format the parse of "1e3" stops at the e, short of the end, so
                     // exponents are refused too.
                     const auto parsed = std::from_chars(value.data(), end, points, std::chars_format::fixed);
                     // isfinite is needed beside the range test, because NaN would pass both
                     // comparisons. The upper bound is included and zero is not: 10000 is
                     // accepted, 0 refused.
                     if (parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(points) || points <= 0 ||
                         points > 10000) {
                         return "--screen-height needs a number of points between 0 and 10000";
                     }
                     screenHeight = points;
                     return {};
                 }},
                {"--export-dir", "DIR",
                 [&](const std::string& value) {
                     options.exportFolder = value;
                     return std::string();
                 }},
            },
        .cameras = {{"manual", Kind::Manual}, {"front", Kind::FrontOnly}},
    };
    const auto parsed = app::parseCommandLine(arguments, host);
    // Returns early with only the error and whatever the handlers had already set; help, version
    // and the common options keep their defaults, so callers should look at the error first.
    if (!parsed.error.empty()) {
        line.error = parsed.error;
        return line;
    }
    const app::CommonOptions& common = parsed.options;
    line.help = common.help;
    line.version = common.version;
    // These fields are not touched by any handler above, so copying them overwrites none of the
    // driver's own options.
    options.language = common.language;
    options.region = common.region;
    options.prefsFile = common.prefsFile;
    options.spotsFile = common.spotsFile;
    options.camera = common.camera;
    options.photoPath = common.photoPath;
    options.seed = common.seed;
    // Only a pad sets the width; a phone keeps the harness's default.
    if (pad) options.screenWidth = 820;
    options.isPad = pad;
    // An explicit height wins on either device: a pad is 820 by 1180, but 820 by 900 with
    // --screen-height 900, and a phone without the option is 844 high.
    options.screenHeight = screenHeight.value_or(pad ? 1180 : 844);
    return line;
}

}  // namespace quillow::driver
