#include "shell/HemisphereSetting.h"

#include "platform/foundation/Localization.h"

namespace quillow::shell {

bool offersHemisphereSetting(const platform::Localization& l10n) {
    return l10n.localized("Sun", "button label") != "X";
}

}  // namespace quillow::shell
