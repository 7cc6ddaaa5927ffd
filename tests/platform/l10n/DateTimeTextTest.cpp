// Moments as each language writes them, in the local time asked for.
#include "platform/l10n/DateTimeText.h"

#include <gtest/gtest.h>

namespace quillow::platform {
namespace {

constexpr std::int64_t kFriday18December2026At0930Utc = 1797586200;

TEST(DateTimeText, WritesTheDayAndTimeAsEachLanguageDoes) {
    struct Case {
        const char* locale;
        int offsetSeconds;
        const char* dateTime;
        const char* dayMonth;
    };
    const Case cases[] = {
        {"en_US", 0, "Dec 18, 2026, 9:30\u202fAM", "12/18"},
        {"sv_SE", 0, "18 dec. 2026 09:30", "18/12"},
        {"de_DE", 0, "18.12.2026, 09:30", "18.12."},
        // An hour east of UTC; and far enough west to be the day before.
        {"de_DE", 3600, "18.12.2026, 10:30", "18.12."},
        {"en_US", -10 * 3600, "Dec 17, 2026, 11:30\u202fPM", "12/17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.offsetSeconds));
        EXPECT_EQ(dateTimeText(kFriday18December2026At0930Utc, c.offsetSeconds, c.locale), c.dateTime);
        EXPECT_EQ(dayMonthText(kFriday18December2026At0930Utc, c.offsetSeconds, c.locale), c.dayMonth);
    }
}

}  // namespace
}  // namespace quillow::platform
