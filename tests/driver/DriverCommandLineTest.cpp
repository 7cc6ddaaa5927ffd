// The driver's command line: the options every host shares and the driver's
// own, read into the options the app starts with, or refused with a reason.
#include "app/driver/DriverCommandLine.h"
#include "app/wiring/CommandLine.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>

namespace quillow::driver {
namespace {

using Kind = platform::CaptureSystem::Kind;
using platform::AuthorizationStatus;
using Arguments = std::vector<std::string>;

// What a command line decides, side by side.
struct Outcome {
    std::string language = "en";
    std::string region = "US";
    Kind camera = Kind::Scene;
    AuthorizationStatus permission = AuthorizationStatus::Authorized;
    std::optional<std::string> bundleName = "Quillow";
    bool canSendMail = true;
    bool isPad = false;
    double width = 390, height = 844;
    std::optional<std::uint64_t> seed;
    bool dark = false;
    std::optional<std::filesystem::path> prefs, spots, exports;
    bool help = false, version = false;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << o.language << '_' << o.region << " camera " << static_cast<int>(o.camera) << " permission "
        << static_cast<int>(o.permission) << " bundle " << o.bundleName.value_or("(none)") << " mail " << o.canSendMail
        << (o.isPad ? " pad " : " phone ") << o.width << 'x' << o.height << " seed "
        << (o.seed ? std::to_string(*o.seed) : "-") << (o.dark ? " dark" : "") << " prefs "
        << (o.prefs ? o.prefs->string() : "-") << " spots " << (o.spots ? o.spots->string() : "-") << " exports "
        << (o.exports ? o.exports->string() : "-") << (o.help ? " help" : "") << (o.version ? " version" : "");
    return out;
}

Outcome outcomeOf(const DriverCommandLine& line) {
    const auto& o = line.options;
    return {o.language,  o.region,       o.camera,       o.permission, o.bundleName,    o.canSendMail,
            o.isPad,     o.screenWidth,  o.screenHeight, o.seed,       o.darkInterface, o.prefsFile,
            o.spotsFile, o.exportFolder, line.help,      line.version};
}

template <typename Change>
Outcome with(Change change) {
    Outcome outcome;
    change(outcome);
    return outcome;
}

TEST(DriverCommandLine, ReadsEachOptionIntoTheAppsStart) {
    // The defaults below are the C locale's: without --lang the driver speaks
    // the environment's language, whatever the machine running the tests has.
    const char* const previous = std::getenv("LC_ALL");
    const std::string kept = previous ? previous : "";
    ::setenv("LC_ALL", "C", 1);
    struct Restore {
        bool had;
        std::string value;
        ~Restore() { had ? ::setenv("LC_ALL", value.c_str(), 1) : ::unsetenv("LC_ALL"); }
    } restore{previous != nullptr, kept};
    struct Case {
        Arguments arguments;
        Outcome expected;
    };
    const Case cases[] = {
        {{}, {}},
        // The language brings its country, and with it the unit: lux in Sweden.
        {{"--lang", "sv"}, with([](Outcome& o) {
             o.language = "sv";
             o.region = "SE";
         })},
        {{"--lang", "de"}, with([](Outcome& o) {
             o.language = "de";
             o.region = "DE";
         })},
        {{"--lang", "sv", "--region", "US"}, with([](Outcome& o) {
             o.language = "sv";
             o.region = "US";
         })},
        {{"--region", "US", "--lang", "sv"}, with([](Outcome& o) {
             o.language = "sv";
             o.region = "US";
         })},
        {{"--region", "GB"}, with([](Outcome& o) { o.region = "GB"; })},
        {{"--lang", "de", "--lang", "sv"}, with([](Outcome& o) {
             o.language = "sv";
             o.region = "SE";
         })},
        {{"--camera", "manual"}, with([](Outcome& o) { o.camera = Kind::Manual; })},
        {{"--camera", "front"}, with([](Outcome& o) { o.camera = Kind::FrontOnly; })},
        {{"--camera", "none"}, with([](Outcome& o) { o.camera = Kind::None; })},
        {{"--camera", "none", "--camera", "sim"}, {}},
        {{"--permission", "denied"}, with([](Outcome& o) { o.permission = AuthorizationStatus::Denied; })},
        {{"--permission", "restricted"}, with([](Outcome& o) { o.permission = AuthorizationStatus::Restricted; })},
        {{"--permission", "undetermined"}, with([](Outcome& o) { o.permission = AuthorizationStatus::NotDetermined; })},
        {{"--permission", "authorized"}, {}},
        {{"--no-bundle-name"}, with([](Outcome& o) { o.bundleName.reset(); })},
        {{"--bundle-name", "Leaf Meter"}, with([](Outcome& o) { o.bundleName = "Leaf Meter"; })},
        {{"--no-mail-account"}, with([](Outcome& o) { o.canSendMail = false; })},
        {{"--device", "pad"}, with([](Outcome& o) {
             o.isPad = true;
             o.width = 820;
             o.height = 1180;
         })},
        {{"--device", "pad", "--screen-height", "1366"}, with([](Outcome& o) {
             o.isPad = true;
             o.width = 820;
             o.height = 1366;
         })},
        {{"--screen-height", "667.5", "--device", "phone"}, with([](Outcome& o) { o.height = 667.5; })},
        {{"--screen-height", "10000"}, with([](Outcome& o) { o.height = 10000; })},
        {{"--seed", "0"}, with([](Outcome& o) { o.seed = 0; })},
        {{"--seed", "18446744073709551615"}, with([](Outcome& o) { o.seed = 18446744073709551615u; })},
        {{"--dark"}, with([](Outcome& o) { o.dark = true; })},
        {{"--prefs", "/tmp/p.json", "--spots", "/tmp/s.sqlite3", "--export-dir", "/tmp/out"}, with([](Outcome& o) {
             o.prefs = "/tmp/p.json";
             o.spots = "/tmp/s.sqlite3";
             o.exports = "/tmp/out";
         })},
        {{"--help"}, with([](Outcome& o) { o.help = true; })},
        {{"-h"}, with([](Outcome& o) { o.help = true; })},
        {{"--version"}, with([](Outcome& o) { o.version = true; })},
    };
    for (const Case& c : cases) {
        const auto line = parseDriverCommandLine(c.arguments);
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(outcomeOf(line), c.expected);
    }
}

TEST(DriverCommandLine, RefusesWithOneReason) {
    const std::string screenHeight = "--screen-height needs a number of points between 0 and 10000";
    const std::string seed = "--seed needs a whole number from 0 to 18446744073709551615";
    const std::string region = " (a two-letter country code such as US, SE, DE or GB)";
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--lang", "xx"}, "unknown language xx (en, sv or de)"},
        {{"--lang", "xx", "--region", "1234"}, "unknown language xx (en, sv or de)"},
        {{"--lang", "EN"}, "unknown language EN (en, sv or de)"},
        {{"--region", "1234"}, "unknown region 1234" + region},
        {{"--region", "se"}, "unknown region se" + region},
        {{"--region", "ZZ"}, "unknown region ZZ" + region},
        {{"--lang"}, "--lang needs a value"},
        {{"--prefs", ""}, "--prefs needs a value"},
        {{"--bundle-name"}, "--bundle-name needs a value"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"sv"}, "unknown option sv"},
        {{"--help", "--bogus"}, "unknown option --bogus"},
        // The desktop app's own option is not the driver's.
        {{"--screenshot", "shots"}, "unknown option --screenshot"},
        {{"--camera", "tv"}, "unknown camera tv (sim, manual, front, none or photo:PATH)"},
        {{"--camera", "photo:"}, "unknown camera photo: (sim, manual, front, none or photo:PATH)"},
        {{"--camera", "photo:/no/such/leaf.jpg"}, "no photo at /no/such/leaf.jpg (no such file)"},
        {{"--permission", "maybe"}, "unknown permission maybe (authorized, denied, restricted or undetermined)"},
        {{"--device", "watch"}, "unknown device watch (phone or pad)"},
        {{"--screen-height", "0"}, screenHeight},
        {{"--screen-height", "-5"}, screenHeight},
        {{"--screen-height", "10000.5"}, screenHeight},
        {{"--screen-height", "inf"}, screenHeight},
        {{"--screen-height", "nan"}, screenHeight},
        {{"--screen-height", "0x10"}, screenHeight},
        {{"--screen-height", "1e3"}, screenHeight},
        {{"--screen-height", "1e999"}, screenHeight},
        {{"--seed", "-1"}, seed},
        {{"--seed", "+1"}, seed},
        {{"--seed", "1.5"}, seed},
        {{"--seed", " 1"}, seed},
        {{"--seed", "18446744073709551616"}, seed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(parseDriverCommandLine(c.arguments).error, c.error);
    }
}

TEST(DriverCommandLine, APhotoCameraNeedsAPhotoOrAFolderWithOne) {
    testing::TempFolder folder;
    std::ofstream(folder / "leaf.jpg") << "not decoded until the camera films it";
    std::filesystem::create_directory(folder / "empty");
    std::filesystem::create_directory(folder / "album");
    std::ofstream(folder / "album" / "notes.txt") << "no photo";
    std::ofstream(folder / "album" / "b.HEIC") << "";

    const auto photo = parseDriverCommandLine({"--camera", "photo:" + (folder / "leaf.jpg").string()});
    EXPECT_EQ(photo.error, "");
    EXPECT_EQ(photo.options.camera, Kind::Photo);
    EXPECT_EQ(photo.options.photoPath, folder / "leaf.jpg");
    EXPECT_EQ(parseDriverCommandLine({"--camera", "photo:" + (folder / "album").string()}).error, "");
    EXPECT_EQ(parseDriverCommandLine({"--camera", "photo:" + (folder / "empty").string()}).error,
              "no JPEG or HEIC photo in the folder " + (folder / "empty").string());
    // The last --camera counts: a photo given up for another camera need not exist.
    const auto replaced = parseDriverCommandLine({"--camera", "photo:/no/such.jpg", "--camera", "none"});
    EXPECT_EQ(replaced.error, "");
    EXPECT_FALSE(replaced.options.photoPath.has_value());
}

TEST(DriverCommandLine, HelpShowsTheCommonOptionsWordForWord) {
    EXPECT_NE(kDriverUsage.find(app::kCommonOptionsHelp), std::string::npos);
    for (const char* own : {"--permission", "--bundle-name", "--no-bundle-name", "--no-mail-account", "--device",
                            "--screen-height", "--dark", "--export-dir", "manual|front"}) {
        EXPECT_NE(kDriverUsage.find(own), std::string::npos) << own;
    }
}

}  // namespace
}  // namespace quillow::driver
