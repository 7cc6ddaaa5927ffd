/*
 * Turns the words of a driver command into typed values, or into a refusal that carries the text
 * for the error line. A reader first checks how many arguments came (dump takes any number), then
 * parses them with helpers that accept a whole word or nothing. The words must hold at least the
 * command itself, since the count is the size minus one and refusals quote the first word. Nothing
 * is applied and no state is kept: whether a row, tab or outlet exists is left to the caller.
 */
#include "app/driver/CommandArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillow::driver {

namespace {

// The whole word as a number, or nothing: no blanks, no leading '+', nothing
// beyond the range of a double ("nan" and "inf" are numbers).
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The end pointer matters as much as the error code: "12x" parses as 12 but stops at the x, so
    // it is refused. An empty word fails with an error code.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Decimal digits with an optional minus. "1.5" stops at the point and is refused, and so are an
// empty word and a number too large for Int.
template <typename Int>
std::optional<Int> parseWhole(std::string_view text) {
    Int value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// "R,G,B" with each part 0..255.
std::optional<Rgb> parseRgb(std::string_view text) {
    Rgb rgb{};
    int* parts[] = {&rgb.r, &rgb.g, &rgb.b};
    // The first two rounds cut at a comma and the last takes all that is left. With "10,20,30" the
    // parts are 10, 20 and 30; with "1,2,3,4" the last part is "3,4", which is no whole number, so
    // the word is refused.
    for (int i = 0; i < 3; ++i) {
        const auto comma = text.find(',');
        const std::string_view part = i < 2 ? text.substr(0, comma) : text;
        // Has to come before the prefix is removed: without a comma the position is npos, and
        // adding 1 to it wraps to 0.
        if (i < 2 && comma == std::string_view::npos) return std::nullopt;
        const auto value = parseWhole<int>(part);
        if (!value || *value < 0 || *value > 255) return std::nullopt;
        *parts[i] = *value;
        if (i < 2) text.remove_prefix(comma + 1);
    }
    return rgb;
}

// T appears only in the return type, so callers have to name it.
template <typename T>
Parsed<T> wrongCount(const Words& words) {
    return Parsed<T>::refused("wrong arguments for " + words.front());
}

// Arguments after the command.
std::size_t count(const Words& words) { return words.size() - 1; }

}  // namespace

Parsed<double> advanceArguments(const Words& words) {
    if (count(words) != 1) return wrongCount<double>(words);
    const auto seconds = parseNumber(words[1]);
    // NaN has to be caught by isfinite: it parses as a number, and every comparison with it is
    // false, so neither the sign test nor the day limit would stop it.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return Parsed<double>::refused("advance needs seconds >= 0");
    // The limit itself is allowed: 86400 passes, 86400.5 is refused.
    if (*seconds > kMaxAdvanceSeconds) {
        return Parsed<double>::refused("advance takes at most a day (86400 seconds) at a time");
    }
    return {*seconds, {}};
}

Parsed<platform::Scene> lightArguments(const Words& words, const platform::Scene& current) {
    using Result = Parsed<platform::Scene>;
    if (count(words) < 1 || count(words) > 3) return wrongCount<platform::Scene>(words);
    const auto lux = parseNumber(words[1]);
    if (!lux || !std::isfinite(*lux) || *lux < 0) return Result::refused("light needs lux >= 0");
    if (*lux > platform::Scene::kMaxLux) {
        return Result::refused("light takes at most " + std::to_string(static_cast<long>(platform::Scene::kMaxLux)) +
                               " lux");
    }
    // Starts from the current scene, so "light 500 leaf" changes the lux and the target and keeps
    // the colour.
    platform::Scene scene = current;
    scene.lux = *lux;
    // Colour and target may come in either order, and of two colours the later one stands: "blue
    // red" gives red. An R,G,B word is tried only after the names.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "white") scene.light = platform::LightColour::white();
        else if (word == "blue") scene.light = platform::LightColour::blue();
        else if (word == "purple") scene.light = platform::LightColour::purple();
        else if (word == "red") scene.light = platform::LightColour::red();
        else if (word == "leaf") scene.target = platform::Target::Leaf;
        else if (word == "paper") scene.target = platform::Target::Paper;
        else if (word == "window") scene.target = platform::Target::Window;
        else if (const auto rgb = parseRgb(word)) scene.light = platform::LightColour::custom(rgb->r, rgb->g, rgb->b);
        else return Result::refused("light: unknown colour or target " + word);
    }
    // Checked once all words are in, because the parts kept from the current scene count as well
    // as the new ones.
    if (const auto problem = platform::sceneProblem(scene)) return Result::refused("light: " + *problem);
    return {scene, {}};
}

Parsed<ManualFrame> frameArguments(const Words& words) {
    using Result = Parsed<ManualFrame>;
    // One argument is noexif, three are the exposure values, four add the colour; two fit neither
    // form.
    if (count(words) != 1 && count(words) != 3 && count(words) != 4) return wrongCount<ManualFrame>(words);
    ManualFrame frame;
    if (count(words) == 1) {
        if (words[1] != "noexif") return Result::refused("frame: expected noexif or BV EXPOSURE FNUMBER [R,G,B]");
        // The frame goes back as constructed: no dictionary assigned, and the default grey of
        // 128,128,128.
        return {frame, {}};
    }
    platform::ExifDictionary exif;
    // The order must follow the command's: keys[i] takes the value of words[i + 1].
    const platform::ExifKey keys[] = {platform::ExifKey::BrightnessValue, platform::ExifKey::ExposureTime,
                                      platform::ExifKey::FNumber};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& word = words[i + 1];
        if (word == "-") continue;  // a missing key
        const auto value = parseNumber(word);
        // Only words that are no number are refused; NaN and infinity pass through to the frame.
        if (!value) return Result::refused("frame: not a number: " + word);
        exif.set(keys[i], *value);
    }
    // Assigned even when all three words were "-": the frame then carries an empty dictionary,
    // which is not the same as noexif.
    frame.attachments.exif = exif;
    if (count(words) == 4) {
        const auto rgb = parseRgb(words[4]);
        if (!rgb) return Result::refused("frame: colour must be R,G,B with parts 0..255");
        frame.colour = *rgb;
    }
    return {frame, {}};
}

Parsed<RowChoice> selectArguments(const Words& words) {
    using Result = Parsed<RowChoice>;
    if (count(words) != 2) return wrongCount<RowChoice>(words);
    const std::string_view address = words[2];
    // Quotes the address as typed, whichever half of it failed to parse.
    const auto refused = [&] { return Result::refused("no row " + words[2] + " in " + words[1]); };
    RowChoice choice{words[1], std::nullopt, 0};
    // A colon makes it a table row: "2:5" is section 2, row 5, while plain "5" leaves the section
    // empty, which is how the caller tells the two apart. ":5" is refused for its empty section,
    // "1:2:3" because "2:3" is no whole number.
    if (const auto colon = address.find(':'); colon != std::string_view::npos) {
        choice.section = parseWhole<int>(address.substr(0, colon));
        if (!choice.section) return refused();
        const auto row = parseWhole<int>(address.substr(colon + 1));
        if (!row) return refused();
        choice.row = *row;
        return {choice, {}};
    }
    const auto row = parseWhole<int>(address);
    if (!row) return refused();
    choice.row = *row;
    return {choice, {}};
}

// Checks the form only: a negative or very large index is passed on as read.
Parsed<int> tabArguments(const Words& words) {
    if (count(words) != 1) return wrongCount<int>(words);
    const auto index = parseWhole<int>(words[1]);
    if (!index) return Parsed<int>::refused("no tab " + words[1]);
    return {*index, {}};
}

Parsed<int> scopeArguments(const Words& words) {
    if (count(words) != 1) return wrongCount<int>(words);
    const auto index = parseWhole<int>(words[1]);
    if (!index) return Parsed<int>::refused("no scope " + words[1]);
    return {*index, {}};
}

Parsed<ZoomChoice> zoomArguments(const Words& words) {
    if (count(words) != 2) return wrongCount<ZoomChoice>(words);
    // A scale out of the view's limits is kept within them; one that is no
    // finite number has no place to be kept at.
    const auto scale = parseNumber(words[2]);
    if (!scale || !std::isfinite(*scale)) return Parsed<ZoomChoice>::refused("no zoom scale " + words[2]);
    return {ZoomChoice{words[1], *scale}, {}};
}

Parsed<Notice> notifyArguments(const Words& words) {
    using Result = Parsed<Notice>;
    using Kind = Notice::Kind;
    if (count(words) < 1 || count(words) > 2) return wrongCount<Notice>(words);
    const std::string& what = words[1];
    // Notices without a reason match only when nothing follows them, so "notify active 5" falls
    // through to the refusal at the end.
    const bool alone = count(words) == 1;
    if (what == "active" && alone) return {Notice{Kind::Active, {}}, {}};
    if (what == "resign" && alone) return {Notice{Kind::Resign, {}}, {}};
    if (what == "interruption-ended" && alone) return {Notice{Kind::InterruptionEnded, {}}, {}};
    if (what == "interrupted") {
        Notice notice{Kind::Interrupted, {}};
        if (!alone) {
            // Without a second word the reason stays empty, which keeps "no reason given" apart
            // from a reason of 0.
            notice.reason = parseWhole<std::int64_t>(words[2]);
            if (!notice.reason) return Result::refused("notify interrupted: reason must be a whole number");
        }
        return {notice, {}};
    }
    return Result::refused("notify: expected active, resign, interrupted REASON or interruption-ended");
}

// Words match exactly, case included, and are the same four that the --permission option takes.
Parsed<platform::AuthorizationStatus> cameraArguments(const Words& words) {
    using platform::AuthorizationStatus;
    using Result = Parsed<AuthorizationStatus>;
    if (count(words) != 1) return wrongCount<AuthorizationStatus>(words);
    const std::string& what = words[1];
    if (what == "authorized") return {AuthorizationStatus::Authorized, {}};
    if (what == "denied") return {AuthorizationStatus::Denied, {}};
    if (what == "restricted") return {AuthorizationStatus::Restricted, {}};
    if (what == "undetermined") return {AuthorizationStatus::NotDetermined, {}};
    return Result::refused("camera: expected authorized, denied, restricted or undetermined");
}

// Any count is fine: no words leave the class empty, meaning the screen in front; the first word
// is the class and the rest are outlets, kept in the order given.
Parsed<DumpChoice> dumpArguments(const Words& words) {
    DumpChoice choice;
    if (count(words) == 0) return {choice, {}};
    choice.screen = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) {
        // A name twice is a slip in the script: the object would hold it once.
        if (std::find(choice.outlets.begin(), choice.outlets.end(), words[i]) != choice.outlets.end()) {
            return Parsed<DumpChoice>::refused("dump: outlet " + words[i] + " named twice");
        }
        choice.outlets.push_back(words[i]);
    }
    return {choice, {}};
}

}  // namespace quillow::driver
