#pragma once

#include <cstdint>
#include <string>

namespace quillow::platform {

// Moments written as a language writes them (ICU's patterns for the locale),
// in the local time `offsetSeconds` east of UTC. `locale` is an ICU locale id
// ("en_US", "sv_SE"); empty means the process's default locale.

// A day and a time of day: "Dec 18, 2026, 9:30 AM", "18 dec. 2026 09:30",
// "18.12.2026, 09:30".
std::string dateTimeText(std::int64_t utcSeconds, int offsetSeconds, const std::string& locale);

// A day of the year without the year, for a chart's axis: "12/18", "18/12",
// "18.12.".
std::string dayMonthText(std::int64_t utcSeconds, int offsetSeconds, const std::string& locale);

}  // namespace quillow::platform
