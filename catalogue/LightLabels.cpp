#include "catalogue/LightLabels.h"

#include "core/PlantData.h"
#include "platform/foundation/Localization.h"

namespace quillow::catalogue {

std::string shortLightLabel(int light, const platform::Localization& localization) {
    constexpr std::string_view comment = "label, light intensity";
    switch (light) {
        case core::LightCode::High: return localization.localized("High Light", comment);
        case core::LightCode::Medium: return localization.localized("Medium Light", comment);
        case core::LightCode::Low: return localization.localized("Low Light", comment);
        default: return "n/a";
    }
}

std::optional<std::string_view> longLightLabelKey(int light, bool isUnitLux) {
    // The dash is U+2013. The medium lux key really reads "à": it is the key
    // the translations were made against, so it must not be "corrected".
    switch (light) {
        case core::LightCode::Low:
            return isUnitLux ? "Low Light Plant \u2013 500 to 2,700 lux" : "Low Light Plant \u2013 50 to 250 fc";
        case core::LightCode::Medium:
            return isUnitLux ? "Medium Light Plant \u2013 2,700 \u00e0 10,000 lux"
                             : "Medium Light Plant \u2013 250 to 1,000 fc";
        case core::LightCode::High:
            return isUnitLux ? "High Light Plant \u2013 More than 10,000 lux"
                             : "High Light Plant \u2013 More than 1,000 fc";
        default: return std::nullopt;
    }
}

std::optional<std::string> longLightLabel(int light, bool isUnitLux, const platform::Localization& localization) {
    const auto key = longLightLabelKey(light, isUnitLux);
    if (!key) return std::nullopt;
    return localization.localized(*key, "plant light intensity label");
}

}  // namespace quillow::catalogue
