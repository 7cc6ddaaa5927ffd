#include "engine/PhotoExposureText.h"

#include <string_view>

namespace quillow::engine {

namespace {

constexpr std::string_view kLabelComment =
    "Main screen - Label displayed when a photo has no exposure information (brightness, or exposure time, aperture "
    "and ISO)";
constexpr std::string_view kNameComment =
    "Main screen - One exposure value a photo lacks, listed after \"Exposure data missing from this photo:\"";
constexpr std::string_view kValueComment =
    "Main screen - One impossible exposure value of a photo (%1 is the number), listed after \"This photo's "
    "exposure data cannot be right:\"";

std::string replaced(std::string text, const std::string& value) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::string nameOf(platform::ExifKey key, const platform::Localization& l10n) {
    switch (key) {
        case platform::ExifKey::ExposureTime: return l10n.localized("exposure time", kNameComment);
        case platform::ExifKey::FNumber: return l10n.localized("f-number", kNameComment);
        case platform::ExifKey::ISOSpeedRatings: return l10n.localized("ISO", kNameComment);
        case platform::ExifKey::BrightnessValue:  // never listed: without it the other three are needed
        case platform::ExifKey::Count: break;
    }
    return {};
}

std::string valueOf(const platform::ExposureUnavailable::Value& value, const platform::Localization& l10n,
                    platform::NumberFormatter& numbers) {
    numbers.setMinimumFractionDigits(0);
    numbers.setMaximumFractionDigits(3);
    const std::string number = numbers.stringFromNumber(value.value);
    switch (value.key) {
        case platform::ExifKey::ExposureTime:
            return replaced(l10n.localized("exposure time %1 s", kValueComment), number);
        case platform::ExifKey::FNumber: return replaced(l10n.localized("f-number %1", kValueComment), number);
        case platform::ExifKey::ISOSpeedRatings: return replaced(l10n.localized("ISO %1", kValueComment), number);
        case platform::ExifKey::BrightnessValue:
        case platform::ExifKey::Count: break;
    }
    return number;
}

}  // namespace

std::string photoExposureUnavailableText(const platform::ExposureUnavailable& why, const platform::Localization& l10n,
                                         platform::NumberFormatter& numbers) {
    std::string list;
    if (!why.impossible.empty()) {
        for (const auto& value : why.impossible) list += (list.empty() ? "" : ", ") + valueOf(value, l10n, numbers);
        return replaced(l10n.localized("This photo's exposure data cannot be right: %1",
                                       "Main screen - Label displayed when a photo's exposure values are impossible, "
                                       "so there is no reading; %1 lists them (ISO 0, f-number 0)"),
                        list);
    }
    // Lacking all three is lacking everything: a brightness value alone would do.
    if (why.missing.empty() || why.missing.size() >= 3)
        return l10n.localized("No exposure data in this photo", kLabelComment);
    for (const auto key : why.missing) list += (list.empty() ? "" : ", ") + nameOf(key, l10n);
    return replaced(l10n.localized("Exposure data missing from this photo: %1",
                                   "Main screen - Label displayed when a photo lacks some of exposure time, aperture "
                                   "and ISO (and has no brightness value), so there is no reading; %1 lists what it "
                                   "lacks"),
                    list);
}

}  // namespace quillow::engine
