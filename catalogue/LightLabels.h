#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillow::platform {
class Localization;
}  // namespace quillow::platform

namespace quillow::catalogue {

// "Low Light", "Medium Light" or "High Light" localized for codes 2 to 4;
// "n/a", not localized, for any other code.
std::string shortLightLabel(int light, const platform::Localization& localization);

// The localization key of the long label with its unit ("Low Light Plant –
// 500 to 2,700 lux"); none for a code other than 2, 3 or 4.
std::optional<std::string_view> longLightLabelKey(int light, bool isUnitLux);

// The localized long label; none for a code without one (a screen then
// keeps what its label showed).
std::optional<std::string> longLightLabel(int light, bool isUnitLux, const platform::Localization& localization);

}  // namespace quillow::catalogue
