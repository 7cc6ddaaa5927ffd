#pragma once

namespace quillow::platform {
class Localization;
}

namespace quillow::shell {

// Whether the settings offer the southern-hemisphere switch in this language.
// A language that translates "Sun" as "X" hides the section: its users get
// the southern advice from their region alone.
bool offersHemisphereSetting(const platform::Localization& l10n);

}  // namespace quillow::shell
