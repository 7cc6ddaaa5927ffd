// Dates and numbers in the desktop app are written as each language writes
// them (ICU's forms), not as ISO text or US digits.
#include "DesktopAppFixture.h"

#include "app/qt/CommandLine.h"

namespace quillow::desktop::testing {
namespace {

// Starts the app once for each language and looks for a literal in that language's form inside a
// text on screen: the date in a spot's row, then the simulator's lux. Each pass ends by destroying
// the app, so the next language gets a fresh one.
class LocaleFormsTest : public DesktopAppFixture {};

TEST_F(LocaleFormsTest, ASpotsLatestReadingShowsItsDateInTheLanguagesForm) {
    struct Case {
        const char* language;
        const char* written;  // Monday 3 March 2025, 08:00 UTC
    };
    // The English form has a narrow no-break space (U+202F) before AM; a plain space would not
    // match.
    for (const Case& c :
         {Case{"en", "Mar 3, 2025, 8:00\u202fAM"}, Case{"sv", "3 mars 2025 08:00"}, Case{"de", "03.03.2025, 08:00"}}) {
        SCOPED_TRACE(c.language);
        // Set before startApp, so the app starts with the date the literals spell out.
        calendarStart = kScreenshotCalendarStart;
        startApp({}, c.language);
        toSpotsListWithOneSpot();
        auto* row = item(QStringLiteral("spotRow_0"));
        ASSERT_NE(row, nullptr);
        auto* detail = findItem(row, QStringLiteral("rowDetail"));
        ASSERT_NE(detail, nullptr);
        // Looks for the date within the text, so the detail may hold more than that.
        EXPECT_TRUE(detail->property("text").toString().contains(QString::fromUtf8(c.written)))
            << detail->property("text").toString().toStdString();
        app.reset();
    }
}

TEST_F(LocaleFormsTest, TheLightSimulatorWritesItsLuxWithTheLanguagesSeparators) {
    struct Case {
        const char* language;
        const char* written;
    };
    // Swedish groups digits with a no-break space (U+00A0), not a plain one.
    for (const Case& c : {Case{"en", "12,500"}, Case{"sv", "12\u00a0500"}, Case{"de", "12.500"}}) {
        SCOPED_TRACE(c.language);
        startApp({}, c.language);
        toMeasurement();
        click(QStringLiteral("simulatorButton"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("simulatorLux")); }));
        app->feed().setScene(12500, QStringLiteral("white"), QStringLiteral("leaf"));
        EXPECT_TRUE(waitFor([&] {
            return text(QStringLiteral("simulatorLux")).contains(QString::fromUtf8(c.written));
        })) << text(QStringLiteral("simulatorLux")).toStdString();
        app.reset();
    }
}

}  // namespace
}  // namespace quillow::desktop::testing
