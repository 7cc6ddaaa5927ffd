#include "screens/spots/SpotsText.h"

#include "core/Units.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/l10n/DateTimeText.h"
#include "spots/SpotName.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quillow::spots {

std::string SpotsText::tr(std::string_view key, std::string_view comment) const {
    return l10n_.localized(key, comment);
}

std::string SpotsText::sentence(std::string_view key, std::string_view comment,
                                const platform::PlaceholderValues& values) const {
    return platform::fillPlaceholders(l10n_.localized(key, comment), values);
}

std::string SpotsText::counted(std::string_view singular, std::string_view plural, std::int64_t n,
                               std::string_view comment) const {
    const std::string count = number(static_cast<double>(n), 0);
    return platform::fillPlaceholders(l10n_.localizedPlural(singular, plural, n, comment), {{"count", count}});
}

double SpotsText::inShownUnit(double lux) const {
    return state_.isUnitLux ? lux : lux / static_cast<double>(core::kLuxPerFootCandle);
}

// The measurement screen's unit names, so a reading reads the same everywhere.
std::string SpotsText::unitName() const {
    return state_.isUnitLux ? l10n_.localized(core::kLuxUnitKey, core::kLuxUnitComment)
                            : l10n_.localized(core::kFootCandleUnitKey, core::kFootCandleUnitComment);
}

std::string SpotsText::number(double value, int fraction) const {
    numbers_.setNumberStyle(platform::NumberFormatter::Style::Decimal);
    numbers_.setMinimumFractionDigits(fraction);
    numbers_.setMaximumFractionDigits(fraction);
    return numbers_.stringFromNumber(value);
}

std::string SpotsText::light(double lux) const { return number(inShownUnit(lux), 0) + " " + unitName(); }

std::string SpotsText::className(core::IntensityClass cls) const {
    const auto& texts = core::intensityTexts(cls);
    return l10n_.localized(texts.name, texts.nameComment);
}

std::string SpotsText::lightSourceName(LightSourceKind kind) const {
    switch (kind) {
        case LightSourceKind::Daylight: return tr("Daylight", "Spots - light source: the sun through a window");
        case LightSourceKind::WhiteLed: return tr("White LED", "Spots - light source: cool white LED lamp");
        case LightSourceKind::WarmLed: return tr("Warm white LED", "Spots - light source: warm white LED lamp");
        case LightSourceKind::Fluorescent: return tr("Fluorescent", "Spots - light source: fluorescent tube");
        case LightSourceKind::GrowPurple:
            return tr("Grow light (red and blue)", "Spots - light source: purple grow LED");
    }
    return {};
}

namespace {
std::tm localTime(std::int64_t utc, int offsetSeconds) {
    const std::time_t shifted = static_cast<std::time_t>(utc + offsetSeconds);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return tm;
}
}  // namespace

std::string SpotsText::dateTime(std::int64_t utc, int offsetSeconds) const {
    return platform::dateTimeText(utc, offsetSeconds, numbers_.locale());
}

std::string SpotsText::shortDate(std::int64_t utcDayStart, int offsetSeconds) const {
    return platform::dayMonthText(utcDayStart, offsetSeconds, numbers_.locale());
}

std::string SpotsText::fileStamp(std::int64_t utc, int offsetSeconds) {
    const std::tm tm = localTime(utc, offsetSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string SpotsText::unavailable(const std::string& problem) const {
    return sentence("The spots cannot be opened: {reason}", "Spots - error; {reason} says why", {{"reason", problem}});
}

std::string SpotsText::setAside(const std::string& keptAs) const {
    return sentence("The spots journal could not be used and was set aside; a new one was started. ({file})",
                    "Spots list - shown once; {file} is the file name it is kept under", {{"file", keptAs}});
}

std::string SpotsText::unreadable(const std::string& problem) const {
    return sentence("Some readings could not be read and are left out: {reason}",
                    "Spots - {reason} names the reading that could not be read", {{"reason", problem}});
}

std::string SpotsText::error(const Error& error) const {
    switch (error.code) {
        case ErrorCode::NameTaken: return tr("A spot with this name exists already.", "Spots - error");
        case ErrorCode::Busy:
            return tr("The spots are in use by another Quillow window. Try again in a moment.", "Spots - error");
        case ErrorCode::TooNew:
            return tr("The spots were saved by a newer Quillow and are left as they are.", "Spots - error");
        case ErrorCode::UnknownFormat:
            return tr("The spots file is of a format Quillow does not know and is left as it is.", "Spots - error");
        case ErrorCode::Storage:
            return sentence("The spots could not be saved: {reason}", "Spots - error; {reason} says why",
                            {{"reason", error.message}});
        case ErrorCode::NameTooLong:
            // The journal counts the characters; the screen names the limit.
            return counted("A spot name can be at most {count} character long.",
                           "A spot name can be at most {count} characters long.",
                           static_cast<std::int64_t>(kMaxSpotNameLength),
                           "Spots - error; {count} is the longest a name may be");
        case ErrorCode::InvalidName:
        case ErrorCode::InvalidReading:
        case ErrorCode::InvalidArgument:
        case ErrorCode::NotFound: break;
    }
    // The journal's own sentence names the fault exactly (a name's length).
    return tr(error.message, "Spots - error");
}

}  // namespace quillow::spots
