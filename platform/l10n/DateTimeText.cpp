#include "platform/l10n/DateTimeText.h"

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace quillow::platform {

namespace {

icu::Locale icuLocale(const std::string& locale) {
    return locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
}

std::string format(icu::DateFormat* formatter, std::int64_t utcSeconds, int offsetSeconds) {
    if (!formatter) return {};
    std::unique_ptr<icu::DateFormat> owned(formatter);
    owned->adoptTimeZone(new icu::SimpleTimeZone(offsetSeconds * 1000, icu::UnicodeString(u"local")));
    icu::UnicodeString text;
    owned->format(static_cast<UDate>(utcSeconds) * 1000.0, text);
    std::string utf8;
    return text.toUTF8String(utf8);
}

}  // namespace

std::string dateTimeText(std::int64_t utcSeconds, int offsetSeconds, const std::string& locale) {
    return format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocale(locale)),
        utcSeconds, offsetSeconds);
}

std::string dayMonthText(std::int64_t utcSeconds, int offsetSeconds, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status)) return {};
    const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString(u"Md"), status);
    if (U_FAILURE(status)) return {};
    auto* formatter = new icu::SimpleDateFormat(pattern, where, status);
    if (U_FAILURE(status)) {
        delete formatter;
        return {};
    }
    return format(formatter, utcSeconds, offsetSeconds);
}

}  // namespace quillow::platform
