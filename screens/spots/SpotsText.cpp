#include "screens/spots/SpotsText.h"

#include "core/Units.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NumberFormatter.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace quillow::spots {

std::string SpotsText::tr(std::string_view key, std::string_view comment) const {
    return l10n_.localized(key, comment);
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

std::string SpotsText::light(double lux) const {
    return number(inShownUnit(lux), 0) + " " + unitName();
}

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
    case LightSourceKind::GrowPurple: return tr("Grow light (red and blue)", "Spots - light source: purple grow LED");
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

std::string SpotsText::dateTime(std::int64_t utc, int offsetSeconds) {
    const std::tm tm = localTime(utc, offsetSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return text;
}

std::string SpotsText::shortDate(std::int64_t utcDayStart, int offsetSeconds) {
    const std::tm tm = localTime(utcDayStart, offsetSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%02d-%02d", tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string SpotsText::fileStamp(std::int64_t utc, int offsetSeconds) {
    const std::tm tm = localTime(utc, offsetSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string SpotsText::unavailable(const std::string& problem) const {
    return tr("The spots cannot be opened:", "Spots - error, followed by the reason") + " " + problem;
}

std::string SpotsText::setAside(const std::string& keptAs) const {
    return tr("The spots journal could not be used and was set aside; a new one was started.",
              "Spots list - shown once, followed by the file name it is kept under") +
           " (" + keptAs + ")";
}

std::string SpotsText::unreadable(const std::string& problem) const {
    return tr("Some readings could not be read and are left out:", "Spots - followed by the reading that could not be read") +
           " " + problem;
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
    case ErrorCode::Storage: return tr("The spots could not be saved:", "Spots - error, followed by the reason") + " " + error.message;
    case ErrorCode::InvalidName:
        // The journal counts the characters; the screen names the limit.
        if (error.message.rfind("A spot name can be at most", 0) == 0) {
            return tr("A spot name can be at most 80 characters long.", "Spots - error");
        }
        break;
    case ErrorCode::InvalidReading:
    case ErrorCode::InvalidArgument:
    case ErrorCode::NotFound: break;
    }
    // The journal's own sentence names the fault exactly (a name's length).
    return tr(error.message, "Spots - error");
}

}  // namespace quillow::spots
