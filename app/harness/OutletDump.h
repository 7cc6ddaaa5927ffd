#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace quillow::app {

// A screen as JSON: its class name, the tab bar's screens when it sits in
// one, and every outlet with the fields of its kind. An alert dumps its
// title, message, style and actions instead.
nlohmann::ordered_json dumpScreen(platform::ViewControllerBase& screen);

// Only the named outlets of a screen, in the order named:
// {"screen": …, "outlets": {…}}. A name the screen lacks is the error's text.
struct FilteredDump {
    nlohmann::ordered_json json;
    std::string error;
};
FilteredDump dumpOutlets(platform::ViewControllerBase& screen, const std::vector<std::string>& names);

// One outlet's state.
nlohmann::ordered_json dumpOutlet(platform::Outlet& outlet);

}  // namespace quillow::app
