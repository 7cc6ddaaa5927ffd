/*
 * Turns a screen and its outlets into JSON whose keys keep the order they were written in.
 * dumpScreen and dumpOutlets find the outlets and hand them to dumpOutlet, which lets an outlet
 * describe itself: its visitFields calls back into JsonFieldWriter, and the writer adds the field
 * to the object being built. A screen's own state takes the same path through visitState. Alerts
 * are described from their title, message, style and actions instead.
 */
#include "app/harness/OutletDump.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/TabBarController.h"

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace quillow::app {

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers print without a fraction ("alpha": 1), others as they are.
Json number(double value) {
    // The limit keeps the cast exact: 9.0e15 lies just under 2^53 (about 9.007e15), up to which a
    // double holds each whole number. 844.0 becomes 844 and 0.5 stays 0.5. NaN and the infinities
    // fail the first test, so they never reach the cast, which is undefined for them.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// Writes an outlet's fields as JSON, in the order its kind lists them.
class JsonFieldWriter final : public platform::FieldVisitor {
public:
    // Holds a reference, so the object passed in must outlive the writer. A field written twice
    // keeps its first place and its last value.
    explicit JsonFieldWriter(Json& out) : FieldVisitor(Audience::Dump), out_(out) {}
    void field(std::string_view name, const platform::FieldValue& value) override {
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, double>) {
                    out_[std::string(name)] = number(held);
                } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                    Json list = Json::array();
                    for (double item : held) list.push_back(number(item));
                    out_[std::string(name)] = std::move(list);
                } else if constexpr (std::is_same_v<T, platform::NumberSeries>) {
                    // A missing number is null, never a zero.
                    Json list = Json::array();
                    for (const auto& item : held) list.push_back(item ? number(*item) : Json(nullptr));
                    out_[std::string(name)] = std::move(list);
                } else if constexpr (std::is_same_v<T, std::vector<platform::TableSectionFields>>) {
                    // Sections with their rows' texts; what a row's cell draws is for display.
                    Json sections = Json::array();
                    for (const auto& section : held) {
                        Json texts = Json::array();
                        for (const auto& row : section.rows) texts.push_back(row.text);
                        sections.push_back({{"title", section.title}, {"rows", std::move(texts)}});
                    }
                    out_[std::string(name)] = std::move(sections);
                } else {
                    // Takes the values that need no reshaping. A new alternative of FieldValue
                    // lands here, and compiles only if the JSON library can convert it.
                    out_[std::string(name)] = held;
                }
            },
            value);
    }

private:
    Json& out_;
};

}  // namespace

Json dumpOutlet(platform::Outlet& outlet) {
    Json out;
    out["kind"] = std::string(outlet.kind());
    JsonFieldWriter writer(out);
    outlet.visitFields(writer);
    return out;
}

Json dumpScreen(platform::ViewControllerBase& screen) {
    Json out;
    // Tested first, because the return below keeps tabs, outlets and state out of an alert's dump.
    if (auto* alert = dynamic_cast<platform::AlertController*>(&screen)) {
        out["screen"] = alert->className();
        out["title"] = alert->title();
        out["message"] = alert->message();
        out["style"] = std::string(platform::alertStyleName(alert->preferredStyle()));
        Json actions = Json::array();
        for (const auto& action : alert->actions()) {
            actions.push_back(
                {{"title", action.title}, {"style", std::string(platform::alertActionStyleName(action.style))}});
        }
        out["actions"] = std::move(actions);
        return out;
    }
    out["screen"] = screen.className();
    if (auto* tabs = platform::TabBarController::enclosing(screen)) {
        Json names = Json::array();
        for (const auto& tab : tabs->viewControllers()) names.push_back(tab->className());
        out["tabs"] = std::move(names);
        out["selectedTab"] = tabs->selectedIndex();
    }
    // Starts as an empty object, since a default Json is null: a screen without outlets prints {}
    // here.
    Json outlets = Json::object();
    screen.forEachOutlet([&](platform::Outlet& outlet) { outlets[outlet.name()] = dumpOutlet(outlet); });
    out["outlets"] = std::move(outlets);
    Json state = Json::object();
    JsonFieldWriter stateWriter(state);
    screen.visitState(stateWriter);
    if (!state.empty()) out["state"] = std::move(state);
    return out;
}

FilteredDump dumpOutlets(platform::ViewControllerBase& screen, const std::vector<std::string>& names) {
    FilteredDump dump;
    Json outlets = Json::object();
    // The first unknown name ends the dump. The JSON is filled in only after the loop, so with an
    // error it is still null. A name given twice is dumped twice into one key.
    for (const auto& name : names) {
        auto* outlet = screen.outletNamed(name);
        if (!outlet) {
            dump.error = screen.className() + " has no outlet " + name;
            return dump;
        }
        outlets[name] = dumpOutlet(*outlet);
    }
    dump.json["screen"] = screen.className();
    dump.json["outlets"] = std::move(outlets);
    return dump;
}

}  // namespace quillow::app
