/*
 * Turns a host's argument list into the settings the app starts with, or into one sentence saying
 * why the line is refused. A Parser walks the arguments once, and each option either stores its
 * value in the shared result or sets the error that stops the walk. Language and region are
 * completed only afterwards, because what fills them in depends on which of the two the line gave.
 * The photo path is checked last, on the camera that finally won.
 */
#include "app/wiring/CommandLine.h"

#include "platform/camera/PhotoAlbum.h"
#include "platform/camera/PhotoFile.h"

#include <unicode/locid.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace quillow::app {

// Written by hand: the languages, cameras and countries named here don't follow kLanguages or the
// parser, so a change there needs one here too.
const char* const kCommonOptionsHelp =
    "Options of the app and the driver:\n"
    "  --lang LL                    language: en, sv or de; by default the desktop's, from\n"
    "                               LANGUAGE, LC_ALL, LC_MESSAGES or LANG (else en)\n"
    "  --region CC                  region, a two-letter country code (US, SE, DE, GB...);\n"
    "                               by default the desktop's with its language (sv_SE: SE),\n"
    "                               else the language's country: US, SE or DE\n"
    "  --prefs FILE                 the preferences file, read at start and written as the app writes\n"
    "  --spots FILE                 the spots journal (an SQLite file)\n"
    "  --camera sim|none|photo:PATH the simulated scene camera (default), no camera, or a camera\n"
    "                               filming the JPEG or HEIC photo PATH, or the photos of a folder\n"
    "  --seed N                     fixes the quiz's random draws, so a run repeats exactly\n"
    "  --help, -h                   this text\n"
    "  --version                    the version\n";

namespace {

using Kind = platform::CaptureSystem::Kind;

// One of ICU's ISO 3166 country codes ("US", "SE").
bool isRegionCode(const std::string& value) {
    // ICU's list ends in a null pointer, which stops the loop. The comparison is exact, so "se" is
    // refused where "SE" passes.
    if (value.size() != 2) return false;
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
        if (value == *code) return true;
    }
    return false;
}

// "a, b or c"
std::string choices(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name gets " or ", the ones between get a comma: en, sv, de becomes "en, sv or
        // de", and a single name stands alone.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// Why the photo camera cannot film PATH, or nothing.
std::string photoProblem(const std::filesystem::path& path) {
    // With an error_code these calls don't throw: a path that can't be examined simply counts as
    // neither folder nor file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        if (platform::PhotoAlbum(path).empty()) return "no JPEG or HEIC photo in the folder " + path.string();
        return {};
    }
    // Only the kind of file is checked here; its contents are not read.
    if (!std::filesystem::is_regular_file(path, error)) {
        // Say what is there instead: nothing, a named pipe, a device.
        const auto type = std::filesystem::status(path, error).type();
        return "no photo at " + path.string() + " (" +
               (type == std::filesystem::file_type::not_found ? std::string("no such file")
                                                              : platform::notAPhotoFile(type)) +
               ")";
    }
    return {};
}

// Good for one run. It keeps references to the arguments, host and environment, so all three must
// outlive it.
class Parser {
public:
    Parser(const std::vector<std::string>& arguments, const HostCommandLine& host, const Environment& environment)
        : arguments_(arguments), host_(host), environment_(environment) {}

    ParsedCommandLine run() {
        // No step in the loop header: option() moves next_ past a value it takes, so "--lang sv
        // --seed 7" is two turns, not four.
        for (next_ = 0; next_ < arguments_.size() && result_.error.empty();) option(arguments_[next_++]);
        if (!result_.error.empty()) return result_;
        // On a desktop set to sv_SE, an empty line gives sv and SE, and "--region GB" gives sv and
        // GB. "--lang de" gives de and DE: the desktop's region is dropped with its language.
        if (!languageGiven_) {
            const EnvironmentLocale desktop = localeFromEnvironment(environment_);
            result_.options.language = desktop.language;
            if (!regionGiven_) result_.options.region = desktop.region;
        } else if (!regionGiven_) {
            result_.options.region = defaultRegion(result_.options.language);
        }
        // Waiting until the walk is over lets a later "--camera sim" override a photo path that
        // doesn't exist.
        if (result_.options.camera == Kind::Photo) result_.error = photoProblem(*result_.options.photoPath);
        return result_;
    }

private:
    void option(const std::string& name) {
        CommonOptions& options = result_.options;
        // Only a flag is set: the arguments after it are still read, and a fault among them still
        // refuses the line.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return;
        }
        if (name == "--version") {
            options.version = true;
            return;
        }
        const auto own = std::find_if(host_.options.begin(), host_.options.end(),
                                      [&](const HostOption& option) { return option.name == name; });
        // A new common option must be named here and in the chain below; named only here, it would
        // end up in seed(), the last branch.
        const bool common = name == "--lang" || name == "--region" || name == "--prefs" || name == "--spots" ||
                            name == "--camera" || name == "--seed";
        if (!common && own == host_.options.end()) {
            result_.error = "unknown option " + name;
            return;
        }
        // An option without a value leaves next_ alone, so the following argument is read as an
        // option of its own.
        if (own != host_.options.end() && own->valueName.empty()) {
            result_.error = own->apply({});
            return;
        }
        // An empty argument counts as a missing value. Anything else is taken as it stands, even
        // if it looks like an option: "--prefs --lang" names a file "--lang".
        if (next_ >= arguments_.size() || arguments_[next_].empty()) {
            result_.error = name + " needs a value";
            return;
        }
        const std::string& value = arguments_[next_++];
        // The host's options are tried first, so one that shares a common option's name replaces
        // it.
        if (own != host_.options.end()) {
            result_.error = own->apply(value);
        } else if (name == "--lang") {
            language(value);
        } else if (name == "--region") {
            region(value);
        } else if (name == "--prefs") {
            options.prefsFile = value;
        } else if (name == "--spots") {
            options.spotsFile = value;
        } else if (name == "--camera") {
            camera(value);
        } else {
            seed(value);
        }
    }

    void language(const std::string& value) {
        std::vector<std::string> names;
        for (const auto& [language, region] : kLanguages) names.emplace_back(language);
        // Only the bare code matches: "sv" passes, while "sv_SE" is refused here although the
        // environment may use it.
        if (std::find(names.begin(), names.end(), value) == names.end()) {
            result_.error = "unknown language " + value + " (" + choices(names) + ")";
            return;
        }
        result_.options.language = value;
        languageGiven_ = true;
    }

    void region(const std::string& value) {
        if (!isRegionCode(value)) {
            result_.error = "unknown region " + value + " (a two-letter country code such as US, SE, DE or GB)";
            return;
        }
        result_.options.region = value;
        regionGiven_ = true;
    }

    void camera(const std::string& value) {
        CommonOptions& options = result_.options;
        // The first match wins, so a host can add cameras but not redefine "sim". The refusal
        // lists them in this same order.
        std::vector<std::pair<std::string, Kind>> cameras{{"sim", Kind::Scene}};
        cameras.insert(cameras.end(), host_.cameras.begin(), host_.cameras.end());
        cameras.emplace_back("none", Kind::None);
        for (const auto& [name, kind] : cameras) {
            if (value == name) {
                options.camera = kind;
                // Drops the path an earlier photo option may have left.
                options.photoPath.reset();
                return;
            }
        }
        // The prefix is six characters long; a bare "photo:" has no path and falls through to the
        // refusal.
        if (value.starts_with("photo:") && value.size() > 6) {
            options.camera = Kind::Photo;
            options.photoPath = value.substr(6);
            return;
        }
        std::vector<std::string> names;
        for (const auto& camera : cameras) names.push_back(camera.first);
        names.emplace_back("photo:PATH");
        result_.error = "unknown camera " + value + " (" + choices(names) + ")";
    }

    void seed(const std::string& value) {
        std::uint64_t seed = 0;
        const char* end = value.data() + value.size();
        const auto parsed = std::from_chars(value.data(), end, seed);
        // Both tests are needed: "12x" parses but stops before the end, while 18446744073709551616
        // is read to the end but overflows. "-1" fails at once, as the type is unsigned.
        if (parsed.ec != std::errc() || parsed.ptr != end) {
            result_.error = "--seed needs a whole number from 0 to 18446744073709551615";
            return;
        }
        result_.options.seed = seed;
    }

    const std::vector<std::string>& arguments_;
    const HostCommandLine& host_;
    const Environment& environment_;
    // The first argument not yet read; inside option() that is the one after the option's name.
    std::size_t next_ = 0;
    // The defaults are real values, so only these flags tell "--region US" from no --region at
    // all.
    bool languageGiven_ = false;
    bool regionGiven_ = false;
    ParsedCommandLine result_;
};

}  // namespace

std::string defaultRegion(std::string_view language) {
    for (const auto& [name, region] : kLanguages) {
        if (name == language) return std::string(region);
    }
    return "US";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, const HostCommandLine& host,
                                   const Environment& environment) {
    return Parser(arguments, host, environment).run();
}

}  // namespace quillow::app
