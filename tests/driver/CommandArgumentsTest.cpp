// The arguments of the driver's commands: each table names a command line and
// what the driver makes of it, or the error it prints.
#include "app/driver/CommandArguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <variant>

namespace quillow::driver {
namespace {

using platform::AuthorizationStatus;
using platform::LightColour;
using platform::Scene;
using platform::Target;

// Splits at white space, so a run of blanks counts as one. The command's own name stays as the
// first word, and the parsers receive it along with the arguments.
Words wordsOf(const std::string& line) {
    Words words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Runs `parse` over each line and compares with what the table expects: a
// value, or the refusal's text.
template <typename T, typename Parse>
void expectTable(const std::vector<std::pair<std::string, std::variant<T, std::string>>>& table, Parse parse) {
    for (const auto& [line, expected] : table) {
        // Adds the command line to any failure reported below, since the checks themselves do not
        // name it.
        SCOPED_TRACE(line);
        const auto parsed = parse(wordsOf(line));
        // Whichever alternative the variant holds decides the kind of row: a string is the exact
        // refusal text, a T the expected value. T itself can therefore not be std::string, because
        // std::get_if and std::get by type do not compile when the type occurs twice.
        if (const auto* error = std::get_if<std::string>(&expected)) {
            EXPECT_FALSE(parsed.value.has_value());
            EXPECT_EQ(parsed.error, *error);
        } else {
            // ASSERT returns from this function, so a missing value is never dereferenced. It also
            // skips the remaining rows of the table.
            ASSERT_TRUE(parsed.value.has_value()) << parsed.error;
            EXPECT_EQ(*parsed, std::get<T>(expected));
        }
    }
}

TEST(DriverCommandArguments, LightSetsTheSceneKeepingWhatItLeavesOut) {
    // Blue and Paper are what a row expects when it leaves out the colour or the target: "light
    // 250" changes only the lux. The two words may come in either order, as "red window" and
    // "window white" show.
    const Scene current{500, LightColour::blue(), Target::Paper};
    const auto scene = [&](double lux, LightColour light, Target target) { return Scene{lux, light, target}; };
    // Expected wherever the lux is not a plain finite number from 0 up. "1e3" is accepted as 1000,
    // but "+5", "0x10" and the overflowing "1e999" are refused. Values above 200000 get a message
    // of their own, and 200000 itself still passes.
    const std::string lux = "light needs lux >= 0";
    // Expected when the number of words is wrong, either no lux at all or more than three
    // arguments.
    const std::string wrong = "wrong arguments for light";
    expectTable<Scene>(
        {
            {"light 250", scene(250, LightColour::blue(), Target::Paper)},
            {"light 250 red window", scene(250, LightColour::red(), Target::Window)},
            {"light 250 window white", scene(250, LightColour::white(), Target::Window)},
            {"light 0.5 purple leaf", scene(0.5, LightColour::purple(), Target::Leaf)},
            {"light 0 12,34,56", scene(0, LightColour::custom(12, 34, 56), Target::Paper)},
            {"light 200000 0,0,255", scene(200000, LightColour::custom(0, 0, 255), Target::Paper)},
            {"light 1e3", scene(1000, LightColour::blue(), Target::Paper)},
            {"light", wrong},
            {"light 1 red leaf extra", wrong},
            {"light bright", lux},
            {"light -1", lux},
            {"light +5", lux},
            {"light nan", lux},
            {"light inf", lux},
            {"light 1e999", lux},
            {"light 0x10", lux},
            {"light 200000.5", "light takes at most 200000 lux"},
            {"light 1e300 0,0,0 window", "light takes at most 200000 lux"},
            {"light 100 green", "light: unknown colour or target green"},
            {"light 100 256,0,0", "light: unknown colour or target 256,0,0"},
            {"light 100 -1,0,0", "light: unknown colour or target -1,0,0"},
            {"light 100 1,2", "light: unknown colour or target 1,2"},
            {"light 100 1,2,3,4", "light: unknown colour or target 1,2,3,4"},
            {"light 100 1.5,2,3", "light: unknown colour or target 1.5,2,3"},
        },
        [&](const Words& words) { return lightArguments(words, current); });
}

// A frame as text: its EXIF keys (or none) and its colour.
struct FrameSeen {
    // Wrapped in a struct because expectTable needs a type other than std::string for its values.
    // Text also lets a NaN be compared, which as a number would not equal itself.
    std::string text;
    friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
    // GoogleTest finds this through argument-dependent lookup and prints the text in failures
    // instead of raw bytes.
    friend void PrintTo(const FrameSeen& frame, std::ostream* out) { *out << frame.text; }
};

// Writes brightness, exposure time and f-number in that order, with "-" for a key that is not
// there, then the colour. The command "frame - 0.01 -" becomes "- 0.01 - (128,128,128)", where the
// grey is the colour of a frame that names none.
FrameSeen describe(const ManualFrame& frame) {
    std::ostringstream out;
    // No EXIF at all is kept apart from EXIF without any of the three keys, which reads "- - - "
    // before the colour.
    if (!frame.attachments.exif) {
        out << "noexif";
    } else {
        for (const auto key :
             {platform::ExifKey::BrightnessValue, platform::ExifKey::ExposureTime, platform::ExifKey::FNumber}) {
            const auto value = frame.attachments.exif->number(key);
            if (value) out << *value << ' ';
            else out << "- ";
        }
    }
    out << '(' << frame.colour.r << ',' << frame.colour.g << ',' << frame.colour.b << ')';
    return {out.str()};
}

TEST(DriverCommandArguments, FrameCarriesExactlyTheMetadataWritten) {
    // Expected for a wrong number of words: none, two, or more than four. A lone word other than
    // noexif gets the message listing both forms, while noexif followed by two more words is read
    // as a brightness and refused as not a number.
    const std::string wrong = "wrong arguments for frame";
    // Any number goes into the EXIF as written, NaN and negative ones too: the
    // app must cope with what a camera may attach.
    expectTable<FrameSeen>(
        {
            {"frame noexif", FrameSeen{"noexif(128,128,128)"}},
            {"frame 5 0.01 2", FrameSeen{"5 0.01 2 (128,128,128)"}},
            {"frame - 0.01 -", FrameSeen{"- 0.01 - (128,128,128)"}},
            {"frame - - - 255,0,0", FrameSeen{"- - - (255,0,0)"}},
            {"frame -3.5 0 1.4 0,255,0", FrameSeen{"-3.5 0 1.4 (0,255,0)"}},
            {"frame nan -1 inf", FrameSeen{"nan -1 inf (128,128,128)"}},
            {"frame", wrong},
            {"frame 1 2", wrong},
            {"frame 1 2 3 4,5,6 7", wrong},
            {"frame exif", "frame: expected noexif or BV EXPOSURE FNUMBER [R,G,B]"},
            {"frame x 1 1", "frame: not a number: x"},
            {"frame 1 1e999 1", "frame: not a number: 1e999"},
            {"frame noexif 1 1", "frame: not a number: noexif"},
            {"frame 1 1 1 300,0,0", "frame: colour must be R,G,B with parts 0..255"},
            {"frame 1 1 1 red", "frame: colour must be R,G,B with parts 0..255"},
        },
        [](const Words& words) {
            // Turns a parsed frame into its text and hands a refusal on with its message
            // unchanged, so that expectTable can check both kinds of row.
            const auto frame = frameArguments(words);
            return frame ? Parsed<FrameSeen>{describe(*frame), {}} : Parsed<FrameSeen>::refused(frame.error);
        });
}

TEST(DriverCommandArguments, AdvanceRunsUpToAVirtualDay) {
    // Covers text, negative numbers, NaN and infinity alike. The upper limit is inclusive: 86400,
    // which is 24 times 3600, passes, and 86400.5 gets the message about a day.
    const std::string seconds = "advance needs seconds >= 0";
    expectTable<double>(
        {
            {"advance 0", 0.0},
            {"advance 0.35", 0.35},
            {"advance 86400", 86400.0},
            {"advance", "wrong arguments for advance"},
            {"advance 1 2", "wrong arguments for advance"},
            {"advance soon", seconds},
            {"advance -1", seconds},
            {"advance nan", seconds},
            {"advance inf", seconds},
            {"advance 86400.5", "advance takes at most a day (86400 seconds) at a time"},
        },
        advanceArguments);
}

TEST(DriverCommandArguments, SelectNamesAPickerRowOrATableRow) {
    // One whole number is a row without a section; "2:5" is section 2, row 5. Both parts around
    // the colon are required, and a second colon is refused. A number too large for a 32-bit int,
    // such as 99999999999, is refused rather than cut to some other row.
    expectTable<RowChoice>(
        {
            {"select picker 3", RowChoice{"picker", std::nullopt, 3}},
            // The gesture refuses rows the outlet lacks, with its own reason.
            {"select picker -1", RowChoice{"picker", std::nullopt, -1}},
            {"select tableView 2:5", RowChoice{"tableView", 2, 5}},
            {"select picker", "wrong arguments for select"},
            {"select picker 1 2", "wrong arguments for select"},
            {"select picker x", "no row x in picker"},
            {"select picker 1.5", "no row 1.5 in picker"},
            {"select picker 99999999999", "no row 99999999999 in picker"},
            {"select tableView 1:", "no row 1: in tableView"},
            {"select tableView :1", "no row :1 in tableView"},
            {"select tableView 1:2:3", "no row 1:2:3 in tableView"},
        },
        selectArguments);
}

TEST(DriverCommandArguments, TabScopeZoomNotifyAndCameraReadTheirWords) {
    // Only the form is checked here: -1 is a whole number and passes, although x does not.
    expectTable<int>({{"tab 2", 2},
                      {"tab -1", -1},
                      {"tab x", "no tab x"},
                      {"tab 1 2", "wrong arguments for tab"},
                      {"tab", "wrong arguments for tab"}},
                     tabArguments);
    // A lone minus sign is not a number, so it is refused like any other word.
    expectTable<int>({{"scope 1", 1}, {"scope -", "no scope -"}, {"scope", "wrong arguments for scope"}},
                     scopeArguments);
    // A scale beyond the view's limits is kept within them by the view.
    expectTable<ZoomChoice>({{"zoom imageScroll 2.5", ZoomChoice{"imageScroll", 2.5}},
                             {"zoom imageScroll 0", ZoomChoice{"imageScroll", 0}},
                             {"zoom imageScroll big", "no zoom scale big"},
                             {"zoom imageScroll nan", "no zoom scale nan"},
                             {"zoom imageScroll inf", "no zoom scale inf"},
                             {"zoom imageScroll", "wrong arguments for zoom"}},
                            zoomArguments);
    using Kind = Notice::Kind;
    // Expected for an unknown word, and also for "active now", since only interrupted may be
    // followed by another word.
    const std::string expected = "notify: expected active, resign, interrupted REASON or interruption-ended";
    // The reason is optional: "notify interrupted" leaves it empty, which differs from any number
    // given. When one is written it must be a whole number, and a word in its place gets its own
    // message.
    expectTable<Notice>({{"notify active", Notice{Kind::Active, {}}},
                         {"notify resign", Notice{Kind::Resign, {}}},
                         {"notify interruption-ended", Notice{Kind::InterruptionEnded, {}}},
                         {"notify interrupted", Notice{Kind::Interrupted, {}}},
                         {"notify interrupted 3", Notice{Kind::Interrupted, 3}},
                         {"notify interrupted x", "notify interrupted: reason must be a whole number"},
                         {"notify active now", expected},
                         {"notify sleep", expected},
                         {"notify", "wrong arguments for notify"},
                         {"notify interrupted 1 2", "wrong arguments for notify"}},
                        notifyArguments);
    // The four words are the complete choice; "undetermined" is the one spelled differently from
    // its status, NotDetermined.
    const std::string status = "camera: expected authorized, denied, restricted or undetermined";
    expectTable<AuthorizationStatus>({{"camera authorized", AuthorizationStatus::Authorized},
                                      {"camera denied", AuthorizationStatus::Denied},
                                      {"camera restricted", AuthorizationStatus::Restricted},
                                      {"camera undetermined", AuthorizationStatus::NotDetermined},
                                      {"camera maybe", status},
                                      {"camera", "wrong arguments for camera"}},
                                     cameraArguments);
}

TEST(DriverCommandArguments, DumpNamesAScreenAndTheOutletsToShow) {
    // A bare dump names neither screen nor outlets. This differs from naming a screen alone, where
    // only the outlet list is empty.
    const auto front = DumpChoice{std::nullopt, {}};
    const auto whole = [](std::string screen) { return DumpChoice{std::move(screen), {}}; };
    const auto only = [](std::string screen, std::vector<std::string> outlets) {
        return DumpChoice{std::move(screen), std::move(outlets)};
    };
    // Vectors compare element by element, so the two rows with swapped outlets would fail if the
    // parser sorted the names. A repeated name is refused even when another stands between, as
    // with labelLux, picker, labelLux.
    expectTable<DumpChoice>(
        {
            {"dump", front},
            {"dump ViewController", whole("ViewController")},
            {"dump ViewController labelLux", only("ViewController", {"labelLux"})},
            // The order named is the order shown.
            {"dump ViewController labelLux labelIntensity", only("ViewController", {"labelLux", "labelIntensity"})},
            {"dump ViewController labelIntensity labelLux", only("ViewController", {"labelIntensity", "labelLux"})},
            {"dump ViewController labelLux labelLux", "dump: outlet labelLux named twice"},
            {"dump ViewController labelLux picker labelLux", "dump: outlet labelLux named twice"},
        },
        dumpArguments);
}

}  // namespace
}  // namespace quillow::driver
