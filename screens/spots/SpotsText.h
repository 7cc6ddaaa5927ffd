#pragma once

#include "core/AppState.h"
#include "core/IntensityClass.h"
#include "platform/foundation/Localization.h"
#include "spots/LightSource.h"
#include "spots/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillow::platform {
class NumberFormatter;
}  // namespace quillow::platform

namespace quillow::spots {

// The spots screens' texts, in the app's language and unit.
class SpotsText {
public:
    SpotsText(const platform::Localization& l10n, platform::NumberFormatter& numbers, const core::AppState& state)
        : l10n_(l10n), numbers_(numbers), state_(state) {}

    // "1,250 lux" or "116 fc", as the unit setting says, in whole numbers as
    // the result screen shows them.
    std::string light(double lux) const;
    // The value alone in the unit shown (for charts).
    double inShownUnit(double lux) const;
    std::string unitName() const;
    // "Medium".
    std::string className(core::IntensityClass cls) const;
    std::string lightSourceName(LightSourceKind kind) const;
    // A moment in local time as the language writes it ("Dec 18, 2026,
    // 9:30 AM", "18.12.2026, 09:30"); a chart's day without its year ("12/18").
    std::string dateTime(std::int64_t utc, int offsetSeconds) const;
    std::string shortDate(std::int64_t utcDayStart, int offsetSeconds) const;
    // "20261218-093012" in local time, for a file's name.
    static std::string fileStamp(std::int64_t utc, int offsetSeconds);
    // A number with `fraction` decimals, as the language writes it.
    std::string number(double value, int fraction) const;
    // What went wrong, in the app's language.
    std::string error(const Error& error) const;
    // Why the journal cannot be opened, in the app's language.
    std::string unavailable(const std::string& problem) const;
    // That the journal could not be used and was kept aside as `keptAs`,
    // in the app's language.
    std::string setAside(const std::string& keptAs) const;
    // That a row could not be read and was left out (`problem` names it).
    std::string unreadable(const std::string& problem) const;
    std::string tr(std::string_view key, std::string_view comment) const;
    // A whole translated sentence with its named placeholders ("{name}")
    // filled in.
    std::string sentence(std::string_view key, std::string_view comment,
                         const platform::PlaceholderValues& values) const;
    // The form of a sentence that fits `n` ("{count} readings"), with
    // "{count}" written as the language writes numbers.
    std::string counted(std::string_view singular, std::string_view plural, std::int64_t n,
                        std::string_view comment) const;

private:
    const platform::Localization& l10n_;
    platform::NumberFormatter& numbers_;
    const core::AppState& state_;
};

}  // namespace quillow::spots
