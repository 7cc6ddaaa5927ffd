/*
 * Runs a script against the headless app, one line at a time. A line is split into words; commands
 * that carry free text or quoted names get the raw line, and the others go through a dispatcher to
 * a method that reads its arguments, acts on the harness and answers with a string. An empty
 * answer means success with nothing to print, otherwise it is one line of JSON, either a result or
 * an error. Errors do not end the session, only quit does. The session owns the harness and
 * remembers whether the app was launched, which the spots and photos commands require.
 */
#include "app/driver/DriverSession.h"

#include "app/driver/CommandArguments.h"
#include "app/driver/PhotosCommands.h"
#include "app/driver/SpotsCommands.h"
#include "app/harness/OutletDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace quillow::driver {

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 keeps the output on one line, as a line-by-line reader needs. Invalid UTF-8 is
// replaced instead of making dump() throw, so odd bytes in a script or an outlet cannot end the
// run.
std::string jsonLine(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A 640 × 480 frame of one colour, full-range BT.601.
std::shared_ptr<platform::ImageBuffer> flatFrame(const Rgb& rgb) {
    const double y = 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
    // Clamps before rounding, because a chroma value can leave the byte range: pure red (255,0,0)
    // has y = 76.245, so the last component is 128 + 178.755 / 1.402, about 255.5. Rounded up to
    // 256 it would wrap to 0 in a byte.
    const auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, v)))); };
    auto image = std::make_shared<platform::ImageBuffer>(640, 480);
    // For any grey the differences from y vanish and both chroma bytes are 128; the default
    // 128,128,128 fills all three with 128.
    image->fill(byte(y), byte(128 + (rgb.b - y) / 1.772), byte(128 + (rgb.r - y) / 1.402));
    return image;
}

// Visits whichever type the preference holds. The list of integers is built item by item, and
// every other type has to convert to JSON directly, so a new alternative without such a conversion
// fails to compile.
nlohmann::json preferenceJson(const platform::PreferenceValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
                nlohmann::json list = nlohmann::json::array();
                for (auto item : held) list.push_back(item);
                return list;
            } else {
                return held;
            }
        },
        static_cast<const platform::PreferenceValue::Variant&>(value));
}

// Splits at any run of white space, so tabs, repeated blanks and the carriage return of a CRLF
// script vanish. A blank line gives no words.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// Goes through the JSON writer so that quotes and control characters in the message are escaped.
std::string errorLine(std::string_view what) { return jsonLine(Json{{"error", std::string(what)}}); }

// Builds the app without launching it, so a script can set the light or the camera permission
// before its launch command.
DriverSession::DriverSession(app::HarnessOptions options)
    : app_(std::make_unique<app::AppHarness>(std::move(options))) {}

// Returns false only for quit, true after errors as well, so the caller keeps reading. The
// callback is called at most once a line, and not at all when there is nothing to print.
bool DriverSession::execute(std::string_view line, const std::function<void(const std::string&)>& out) {
    const auto words = splitWords(line);
    // The emptiness test must come first, as front() needs a word. A # counts only at the start of
    // the first word; later on the line it is ordinary text.
    if (words.empty() || words.front().starts_with('#')) return true;  // blank lines and comments
    // Words after quit are ignored.
    if (words.front() == "quit") return false;
    // The search text is the rest of the line as typed, spaces and all; so is
    // a typed text after its field's name.
    std::string printed;
    // The commands that need the raw line are picked out before run(), which sees only the split
    // words and so could not give back the original spacing.
    if (words.front() == "search") {
        printed = search(searchText(line));
    } else if (words.front() == "spots" || words.front() == "spot") {
        // Spot names are the rest of the line, spaces and all.
        printed = launched_ ? spotsCommand(app_->app(), line) : errorLine("launch the app first");
    } else if (words.front() == "photos") {
        // Paths and spot names may be quoted to hold spaces.
        printed = launched_ ? photosCommand(*app_, line) : errorLine("launch the app first");
    } else if (words.front() == "type") {
        // Only the field's name is required: "type FIELD" alone types an empty text.
        printed = words.size() < 2 ? errorLine("wrong arguments for type") : type(words[1], typedText(line));
    } else {
        printed = run(words);
    }
    if (!printed.empty()) out(printed);
    return true;
}

// Matches the command and, where the method does not check it, the number of arguments. A known
// command with the wrong count matches none of the branches and reaches the error lines at the
// end.
std::string DriverSession::run(const Words& words) {
    const std::string& command = words.front();
    const auto arguments = words.size() - 1;
    const auto needs = [&](std::size_t count) { return arguments == count; };

    if (command == "launch" && needs(0)) return launch();
    if (command == "idle" && needs(0)) {
        app_->idle();
        return {};
    }
    // These read their own arguments, their count included.
    if (command == "advance") return advance(words);
    if (command == "light") return light(words);
    if (command == "frame") return frame(words);
    if (command == "tap" && needs(1)) return tap(words);
    if (command == "select") return select(words);
    if (command == "tab") return tab(words);
    if (command == "scope") return scope(words);
    if (command == "cancel" && needs(0)) return cancel();
    if (command == "back" && needs(0)) return back();
    if (command == "zoom") return zoom(words);
    if (command == "notify") return notify(words);
    if (command == "camera") return camera(words);
    if (command == "dump") return dump(words);
    if (command == "prefs" && needs(0)) return prefs();
    if (command == "log" && needs(0)) return log();
    if (command == "press" && needs(1)) return press(words);
    if (command == "menu" && needs(1)) return menu(words);
    if (command == "services" && needs(0)) return services();
    // With the right count these three have returned above, so arriving here means the count was
    // wrong.
    if (command == "press" || command == "menu" || command == "services") {
        return errorLine("wrong arguments for " + command);
    }

    // A command guarded by needs() has to be named here or just above; otherwise a wrong count is
    // reported as an unknown command.
    static const char* kKnown[] = {"launch", "idle", "tap", "prefs", "log", "quit", "cancel", "back"};
    for (const char* known : kKnown) {
        if (command == known) return errorLine("wrong arguments for " + command);
    }
    return errorLine("unknown command: " + command);
}

std::string DriverSession::launch() {
    // A session launches its app once; a second launch is answered with an error and leaves the
    // running app alone.
    if (launched_) return errorLine("the app is already launched");
    launched_ = true;
    app_->launch();
    return {};
}

std::string DriverSession::advance(const Words& words) {
    const auto seconds = advanceArguments(words);
    if (!seconds) return errorLine(seconds.error);
    app_->advance(*seconds);
    return {};
}

std::string DriverSession::light(const Words& words) {
    // The camera's present scene fills in whatever the command leaves out.
    const auto scene = lightArguments(words, app_->camera.scene());
    if (!scene) return errorLine(scene.error);
    // The camera has its own say even on a scene that parsed, and its refusal is reported, not
    // dropped.
    if (!app_->camera.setScene(*scene)) return errorLine("light: the camera refused the scene");
    return {};
}

std::string DriverSession::frame(const Words& words) {
    const auto frame = frameArguments(words);
    if (!frame) return errorLine(frame.error);
    platform::SampleBuffer buffer;
    // Stamped with the virtual clock, so two frames with no advance between them carry the same
    // time.
    buffer.presentationTime = app_->loop.now();
    buffer.attachments = frame->attachments;
    buffer.imageBuffer = flatFrame(frame->colour);
    ++manualFrames_;
    app_->camera.deliverFrame(buffer);
    return {};
}

std::string DriverSession::tap(const Words& words) {
    // words[1] exists because run() lets tap through only with exactly one argument; press and
    // menu rely on the same check.
    const auto result = app_->gestures().tap(words[1]);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::select(const Words& words) {
    const auto choice = selectArguments(words);
    if (!choice) return errorLine(choice.error);
    // A section means a table row, its absence a picker row.
    const auto result = choice->section ? app_->gestures().selectRow(choice->outlet, *choice->section, choice->row)
                                        : app_->gestures().select(choice->outlet, choice->row);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::searchText(std::string_view line) {
    // The first match is the command itself, as it is the line's first word, even when the search
    // text contains "search" again.
    const auto start = line.find("search") + std::string_view("search").size();
    // Drops just one blank after the command: "search  oak" searches for " oak" with its leading
    // blank. min() covers a line that ends right after the command, which gives an empty text.
    line.remove_prefix(std::min(line.size(), start + 1));
    // The raw line still has the carriage return of a CRLF script, which splitting into words
    // would have removed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

std::string DriverSession::typedText(std::string_view line) {
    // Past "type", its blank, the field's name and one blank.
    std::size_t at = line.find_first_not_of(" \t");
    // For "type name  hi" the position goes from 0 to 4 (the blank), 5 (the name) and 9 (the blank
    // after it); cutting 10 characters leaves " hi", with the second blank kept.
    at = line.find_first_of(" \t", at);      // after "type"
    at = line.find_first_not_of(" \t", at);  // the name
    at = at == std::string_view::npos ? at : line.find_first_of(" \t", at);
    // Nothing follows the field's name, so the text is empty.
    if (at == std::string_view::npos) return {};
    line.remove_prefix(at + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

std::string DriverSession::type(const std::string& outlet, const std::string& text) {
    const auto result = app_->gestures().type(outlet, text);
    if (!result) return errorLine(result.reason);
    // Reached only when the typing was accepted; a refusal returns before the app is idled.
    app_->idle();
    return {};
}

std::string DriverSession::search(const std::string& text) {
    const auto result = app_->gestures().search(text);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::scope(const Words& words) {
    // The reader checks only that this is a whole number; whether there is such a scope is for the
    // gesture to answer, and its reason becomes the error line. Tabs work the same way.
    const auto index = scopeArguments(words);
    if (!index) return errorLine(index.error);
    const auto result = app_->gestures().scope(*index);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::cancel() {
    const auto result = app_->gestures().cancelSearch();
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::back() {
    const auto result = app_->gestures().back();
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::zoom(const Words& words) {
    const auto zoom = zoomArguments(words);
    // A scale that is not a finite number is refused here, before it reaches the view.
    if (!zoom) return errorLine(zoom.error);
    const auto result = app_->gestures().zoom(zoom->outlet, zoom->scale);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::tab(const Words& words) {
    const auto index = tabArguments(words);
    if (!index) return errorLine(index.error);
    const auto result = app_->gestures().selectTab(*index);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::notify(const Words& words) {
    const auto notice = notifyArguments(words);
    if (!notice) return errorLine(notice.error);
    switch (notice->kind) {
        case Notice::Kind::Active: app_->postActive(); break;
        case Notice::Kind::Resign: app_->postResign(); break;
        // The reason is passed on as an optional, so an interruption without one stays distinct
        // from reason 0.
        case Notice::Kind::Interrupted: app_->postInterrupted(notice->reason); break;
        case Notice::Kind::InterruptionEnded: app_->postInterruptionEnded(); break;
    }
    return {};
}

std::string DriverSession::camera(const Words& words) {
    const auto status = cameraArguments(words);
    if (!status) return errorLine(status.error);
    // Changes the status and posts nothing with it; a script that also wants the app told of
    // becoming active sends a notify line.
    app_->cameraAccess.setAuthorizationStatus(*status);
    return {};
}

std::string DriverSession::dump(const Words& words) {
    const auto choice = dumpArguments(words);
    if (!choice) return errorLine(choice.error);
    platform::ViewControllerBase* screen = choice->screen ? app_->screenNamed(*choice->screen) : app_->front();
    // The two cases need different messages: a named class was not found, or no name was given and
    // there is no screen in front.
    if (!screen) {
        return errorLine(choice->screen ? "no screen " + *choice->screen : std::string("the app is not launched"));
    }
    if (choice->outlets.empty()) return jsonLine(app::dumpScreen(*screen));
    // All or nothing: if the outlet dump reports an error, only the error line is printed and no
    // partial result.
    const auto dump = app::dumpOutlets(*screen, choice->outlets);
    return dump.error.empty() ? jsonLine(dump.json) : errorLine(dump.error);
}

std::string DriverSession::prefs() {
    // A sorted map object: the store's keys come sorted, and each one is
    // placed in logarithmic time however many there are.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : app_->defaultsStore->dictionaryRepresentation()) {
        values.emplace(key, preferenceJson(value));
    }
    // The wrapper is put together as text because the values are in the sorted JSON type, while
    // jsonLine() takes the one that keeps insertion order. The outcome is the same single line,
    // with invalid UTF-8 replaced.
    return "{\"prefs\":" + values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}";
}

std::string DriverSession::log() { return jsonLine(Json{{"log", app_->log.takeLines()}}); }

std::string DriverSession::press(const Words& words) {
    const auto result = app_->gestures().longPress(words[1]);
    return result ? std::string() : errorLine(result.reason);
}

std::string DriverSession::menu(const Words& words) {
    const auto result = app_->gestures().chooseMenuCommand(words[1]);
    return result ? std::string() : errorLine(result.reason);
}

// What the recording services received: each mail composed (and whether it
// was shown), each shared text, the review requests, the links opened, the
// pasteboard and the edit menu.
std::string DriverSession::services() {
    // Mails are listed in the order of the recorded composers, and one counts as shown when its
    // view has been loaded.
    Json mails = Json::array();
    for (const auto& composer : app_->mail.composers) {
        mails.push_back({{"to", composer->toRecipients},
                         {"subject", composer->subject},
                         {"body", composer->body},
                         {"html", composer->isHTML},
                         {"shown", composer->isViewLoaded()}});
    }
    // Everything here is only read, so the command can be repeated and does not clear the records.
    auto& menu = app_->window.editMenu();
    // An empty pasteboard prints as null, which keeps it apart from one that holds an empty
    // string.
    const auto& copied = app_->window.pasteboard().string();
    Json out{{"mail", std::move(mails)},
             {"shared", app_->share.shared},
             {"reviews", app_->review.requests},
             {"links", app_->urlOpener.opened},
             {"pasteboard", copied ? Json(*copied) : Json(nullptr)},
             {"editMenu",
              {{"shown", menu.isMenuVisible()},
               {"screen", menu.targetScreen()},
               {"outlet", menu.targetOutlet()},
               {"commands", menu.commands()}}}};
    return jsonLine(Json{{"services", std::move(out)}});
}

}  // namespace quillow::driver
