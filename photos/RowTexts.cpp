/*
 * Turns the facts and reading of a photo's row into short localized phrases. Each function picks a
 * phrase by an enum or by the colour coefficient, looks it up and fills in numbers or the reader's
 * detail. An empty result means there is nothing to say, except for the time taken, which falls
 * back to "Unknown". The functions that print numbers change the formatter they are given.
 */
#include "photos/RowTexts.h"

#include "engine/ColourAnalysis.h"
#include "engine/PhotoExposureText.h"

#include <cmath>

namespace quillow::photos {

namespace {

constexpr std::string_view kReasonComment =
    "Photos - Why a photo gives no reading; {detail} is the reader's own explanation, in English";

// Sets both digit limits on the shared formatter at each call and leaves them set, so a caller who
// formats with it afterwards must set its own. The minimum of 0 drops trailing zeros: 3 with two
// digits allowed prints as "3".
std::string number(platform::NumberFormatter& numbers, double value, int maxFraction) {
    numbers.setMinimumFractionDigits(0);
    numbers.setMaximumFractionDigits(maxFraction);
    return numbers.stringFromNumber(value);
}

}  // namespace

std::string noReadingText(const PhotoRow& row, const platform::Localization& l10n, platform::NumberFormatter& numbers) {
    const auto detail = [&](std::string_view key) {
        return platform::fillPlaceholders(l10n.localized(key, kReasonComment), {{"detail", row.facts.problem}});
    };
    // noReading() is None whenever a reading exists, so the text is empty even if `refused` holds
    // something.
    switch (row.noReading()) {
        case NoReading::None: return {};
        // These two take their words from exposure.unavailable and ignore `problem`, unlike the
        // cases below.
        case NoReading::NoExposureData:
        case NoReading::RefusedValues:
            return engine::photoExposureUnavailableText(
                row.facts.exposure.unavailable.value_or(platform::ExposureUnavailable{}), l10n, numbers);
        case NoReading::Unreadable: return detail("Unreadable: {detail}");
        case NoReading::TooLarge: return detail("Too large: {detail}");
        case NoReading::NotAPhoto: return detail("Not a photo: {detail}");
    }
    return {};
}

std::string exposureText(const PhotoFacts& facts, const platform::Localization& l10n,
                         platform::NumberFormatter& numbers) {
    // Without EXIF an empty dictionary stands in, so the lookups below fall back to 0 and need no
    // further test.
    const auto exif = facts.attachments.exif.value_or(platform::ExifDictionary{});
    switch (facts.exposure.source) {
        case platform::ExposureSource::BrightnessValue:
            return platform::fillPlaceholders(
                l10n.localized("Brightness value {bv}", "Photos - Where a photo's exposure came from: the camera's "
                                                        "brightness value (APEX), {bv} a number such as 5.5"),
                {{"bv", number(numbers, facts.exposure.brightnessValue, 2)}});
        case platform::ExposureSource::Apex: {
            // The 0 for a missing time also fails the t > 0 test below, which keeps 1 / t from
            // dividing by zero. A time of 0.008 s becomes "1/125", one of 2.5 s stays "2.5".
            const double t = exif.number(platform::ExifKey::ExposureTime).value_or(0);
            // Short exposures as cameras write them: 1/120 s.
            const std::string time = t > 0 && t < 1 ? "1/" + number(numbers, 1 / t, 0) : number(numbers, t, 2);
            // The digits differ by value: one decimal for an f-number such as 1.8, none for ISO.
            const std::string texts[] = {
                time, number(numbers, exif.number(platform::ExifKey::FNumber).value_or(0), 1),
                number(numbers, exif.number(platform::ExifKey::ISOSpeedRatings).value_or(0), 0)};
            return platform::fillPlaceholders(
                l10n.localized("{time} s, f/{fnumber}, ISO {iso}",
                               "Photos - Where a photo's exposure came from: exposure time, f-number and ISO"),
                {{"time", texts[0]}, {"fnumber", texts[1]}, {"iso", texts[2]}});
        }
        case platform::ExposureSource::None: break;
    }
    return {};
}

// Compares floats exactly, with no tolerance, so pass the coefficient as the engine left it; a
// rounded or scaled one may match nothing and give "".
std::string_view colourLightName(float coefficient) {
    if (coefficient == engine::kBlueLightCoefficient) return "blue";
    if (coefficient == engine::kPurpleLightCoefficient) return "purple";
    if (coefficient == engine::kRedLightCoefficient) return "red";
    return "";
}

std::string colourCorrectionText(const ShownReading& reading, const platform::Localization& l10n,
                                 platform::NumberFormatter& numbers) {
    constexpr std::string_view kComment =
        "Photos - The colour correction a reading got for strongly coloured light; {factor} multiplies it";
    const std::string factor = number(numbers, reading.colourCoefficient, 2);
    // Going through colourLightName keeps this phrase and the bare name in agreement. The English
    // names serve only to choose a key; the whole phrase is what gets localized.
    const std::string_view light = colourLightName(reading.colourCoefficient);
    std::string_view key;
    if (light == "blue") key = "Blue light ×{factor}";
    else if (light == "purple") key = "Purple light ×{factor}";
    else if (light == "red") key = "Red light ×{factor}";
    else return {};
    return platform::fillPlaceholders(l10n.localized(key, kComment), {{"factor", factor}});
}

std::string timeTakenText(const std::optional<platform::PhotoTimeTaken>& taken, const platform::Localization& l10n) {
    // This test must come first, as everything below dereferences `taken`.
    if (!taken || taken->source == platform::TimeTakenSource::Unknown) {
        return l10n.localized("Unknown", "Photos - When a photo was taken, when neither the photo nor its file says");
    }
    // "2024-05-01T14:03:22…" shown as "2024-05-01 14:03".
    std::string text = taken->iso8601().substr(0, 16);
    // Index 10 is the "T" after the ten characters of the date. This relies on iso8601() returning
    // a four-digit year and at least 11 characters; the cut at 16 has already dropped the seconds
    // and whatever follows them.
    text[10] = ' ';
    constexpr std::string_view kComment = "Photos - A mark after the time a photo was taken, saying how sure it is";
    // Source and doubt are marked independently, so one time can carry both, as in "2031-05-01
    // 14:03 (file date) (in the future?)". Sources without a case here get no mark.
    switch (taken->source) {
        case platform::TimeTakenSource::ExifLocalZone:
            text += " " + l10n.localized("(computer's time zone)", kComment);
            break;
        case platform::TimeTakenSource::FileModified: text += " " + l10n.localized("(file date)", kComment); break;
        default: break;
    }
    switch (taken->doubt) {
        case platform::TimeTakenDoubt::InFuture: text += " " + l10n.localized("(in the future?)", kComment); break;
        case platform::TimeTakenDoubt::Before1990: text += " " + l10n.localized("(before 1990?)", kComment); break;
        case platform::TimeTakenDoubt::None: break;
    }
    return text;
}

}  // namespace quillow::photos
