// The spots screens offscreen, clicked and typed into as a user would: a
// result saved to a new spot from the measurement screen, the spots list
// opened from it, a spot's page with its figures, chart and plants, and a
// plant opened from there; every panel shows what its screen holds, in the
// app's language.

#include "DesktopAppFixture.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotDetailViewController.h"
#include "screens/spots/SpotsViewController.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

// A field of a row of one of the spots screens' tables, as the app wrote it.
QString cellText(platform::TableView& table, std::size_t section, std::size_t row, const std::string& field) {
    const auto& sections = table.sections();
    if (section >= sections.size() || row >= sections[section].rows.size()) return {};
    for (const auto& [name, value] : sections[section].rows[row].cell) {
        if (const auto* text = std::get_if<std::string>(&value); text && name == field) {
            return QString::fromStdString(*text);
        }
    }
    return {};
}

// A row's numbers (its last days), as the app wrote them.
std::vector<std::optional<double>> cellSeries(platform::TableView& table, std::size_t row, const std::string& field) {
    const auto& sections = table.sections();
    if (sections.empty() || row >= sections[0].rows.size()) return {};
    for (const auto& [name, value] : sections[0].rows[row].cell) {
        using Series = std::vector<std::optional<double>>;
        if (const auto* series = std::get_if<Series>(&value); series && name == field) return *series;
    }
    return {};
}

class SpotsSceneTest : public testing::DesktopAppFixture {
protected:
    // The text of `child` inside the item named `parent`.
    QString textIn(const QString& parent, const QString& child) {
        auto* found = findItem(item(parent), child);
        return found ? found->property("text").toString() : QString();
    }
    template <typename Screen>
    Screen* inFront(const char* screenClass) {
        if (!waitFor([&] { return app->bridge().screen() == QLatin1String(screenClass); })) return nullptr;
        app->settle();
        return dynamic_cast<Screen*>(app->app().front());
    }
};

TEST_F(SpotsSceneTest, AResultGoesToANewSpotWhosePageShowsItsLightAndPlants) {
    struct Case {
        const char* language;
        const char* saveButton;
        const char* spotName;  // typed with the keyboard
        const char* plantsTitle;
    };
    for (const Case& c :
         {Case{"en", "Save to spot", "Desk", "Plants that suit this spot"},
          Case{"de", "An einem Platz speichern", "Schreibtisch", "Pflanzen, die zu diesem Platz passen"}}) {
        SCOPED_TRACE(c.language);
        WarningTrap trap;
        startApp({}, c.language);
        toMeasurement();
        app->platform().camera.setScene({1500, platform::LightColour::white(), platform::Target::Leaf});
        ASSERT_TRUE(framesFlow());
        evaluate();

        // The result offers Save to spot; the sheet shows the reading it keeps.
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("saveToSpotButton")); }));
        EXPECT_TRUE(text(QStringLiteral("saveToSpotButton")).endsWith(QString::fromUtf8(c.saveButton)));
        auto* caption = item(QStringLiteral("saveToSpotButton"))->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->property("truncated").toBool());  // the whole caption fits
        click(QStringLiteral("saveToSpotButton"));
        auto* sheet = inFront<spots::SaveReadingViewController>("SaveReadingViewController");
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("labelReading")); }));
        EXPECT_TRUE(text(QStringLiteral("labelReading")).endsWith(QString::fromStdString(sheet->labelReading.text())));
        EXPECT_EQ(text(QStringLiteral("labelTitle")), QString::fromStdString(sheet->labelTitle.text()));
        EXPECT_FALSE(item(QStringLiteral("labelTitle"))->property("truncated").toBool());
        EXPECT_FALSE(shown(QStringLiteral("spotsTable")));  // no spots yet

        click(QStringLiteral("nameField"));
        for (const char* key = c.spotName; *key; ++key) QTest::keyClick(app->window(), *key);
        ASSERT_TRUE(waitFor([&] { return sheet->nameField.text() == c.spotName; }));
        click(QStringLiteral("buttonSaveNew"));
        ASSERT_NE(inFront<platform::ViewControllerBase>("ViewController"), nullptr);

        // The list, one click from the measurement screen.
        ASSERT_TRUE(shown(QStringLiteral("spotsButton")));
        click(QStringLiteral("spotsButton"));
        auto* list = inFront<spots::SpotsViewController>("SpotsViewController");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("spotRow_0")); }));
        EXPECT_FALSE(shown(QStringLiteral("spotRow_1")));
        EXPECT_EQ(textIn(QStringLiteral("spotRow_0"), QStringLiteral("rowTitle")), QString::fromUtf8(c.spotName));
        EXPECT_EQ(textIn(QStringLiteral("spotRow_0"), QStringLiteral("rowValue")),
                  cellText(list->spotsTable, 0, 0, "value"));
        EXPECT_EQ(textIn(QStringLiteral("spotRow_0"), QStringLiteral("rowDetail")),
                  cellText(list->spotsTable, 0, 0, "detail"));
        EXPECT_TRUE(text(QStringLiteral("labelTitle")).endsWith(QString::fromStdString(list->labelTitle.text())));

        // Its last days as bars: today, the one measured day, at full height; the days before as dots.
        const auto days = cellSeries(list->spotsTable, 0, "history");
        ASSERT_GT(days.size(), 1u);
        ASSERT_TRUE(days.back().has_value());
        auto* spark = findItem(item(QStringLiteral("spotRow_0")), QStringLiteral("rowHistory"));
        ASSERT_NE(spark, nullptr);
        EXPECT_TRUE(spark->isVisible());
        for (std::size_t day = 0; day < days.size(); ++day) {
            SCOPED_TRACE(day);
            auto* bar = findItem(spark, QStringLiteral("sparkBar_%1").arg(day));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->height(), day + 1 == days.size() ? spark->height() : 3.0);
        }

        // The spot's page: its figures as the screen wrote them, one day in the chart.
        click(QStringLiteral("spotRow_0"));
        auto* page = inFront<spots::SpotDetailViewController>("SpotDetailViewController");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("labelDli")); }));
        for (const auto* label : {&page->labelName, &page->labelLatest, &page->labelMedian, &page->labelPpfd,
                                  &page->labelDli, &page->labelNeed, &page->labelRanges}) {
            SCOPED_TRACE(label->name());
            EXPECT_FALSE(label->text().empty());
            EXPECT_EQ(text(QString::fromStdString(label->name())), QString::fromStdString(label->text()));
        }
        EXPECT_EQ(text(QStringLiteral("labelName")), QString::fromUtf8(c.spotName));
        EXPECT_TRUE(shown(QStringLiteral("chartBar_0")));
        EXPECT_EQ(item(QStringLiteral("chartBar_1")), nullptr);
        EXPECT_EQ(text(QStringLiteral("chartUnit")), QString::fromStdString(page->chart.series().unit));
        EXPECT_TRUE(shown(QStringLiteral("readingRow_0")));

        // Its plants, under the heading of their match; the first opens its detail.
        EXPECT_EQ(text(QStringLiteral("plantsSection_0")), QString::fromUtf8(c.plantsTitle));
        const QString firstPlant = cellText(page->plantsTable, 0, 0, "title");
        ASSERT_FALSE(firstPlant.isEmpty());
        EXPECT_EQ(textIn(QStringLiteral("spotPlantRow_0_0"), QStringLiteral("rowTitle")), firstPlant);
        shoot(QStringLiteral("spot-page-%1.png").arg(QLatin1String(c.language)));
        auto* scroll = item(QStringLiteral("spotDetailScroll"));
        ASSERT_NE(scroll, nullptr);
        scroll->setProperty("contentY", item(QStringLiteral("plantsTable"))->y());
        app->settle();
        click(QStringLiteral("spotPlantRow_0_0"));
        ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QLatin1String("PlantDetailViewController"); }));

        app.reset();
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
    }
}

// A spot's page over a few days, one of them without readings: each day's
// bar and mean where its values put them, the empty day drawn empty (no bar
// at zero, no line through it), each reading's row with its own class, the
// selected reading marked, the fields' placeholders the screen's.
TEST_F(SpotsSceneTest, ASpotsPageDrawsEachDayAndReadingWhereItsValuesPutThem) {
    for (const char* language : {"en", "sv"}) {
        SCOPED_TRACE(language);
        WarningTrap trap;
        calendarStart = 1'797'580'800;  // 18 December 2026, 08:00 UTC
        startApp({}, language);
        toMeasurement();
        auto* journal = app->app().spotsAccess.journal();
        ASSERT_NE(journal, nullptr);
        const std::int64_t now = app->platform().clock->utcSeconds();
        const std::int64_t today = now - now % 86400;
        auto spot = journal->createSpot("Sill", now);
        ASSERT_TRUE(static_cast<bool>(spot));
        struct Kept {
            int day;
            double lux;
            core::IntensityClass cls;
        };
        const Kept kept[] = {{-13, 1500, core::IntensityClass::Medium},
                             {-3, 900, core::IntensityClass::Low},
                             {-3, 2600, core::IntensityClass::Medium},
                             {-1, 7000, core::IntensityClass::High},
                             {0, 300, core::IntensityClass::VeryLow}};
        for (const Kept& k : kept) {
            spots::NewReading reading;
            reading.takenAt = today + k.day * 86400 + 3600;
            reading.lux = reading.shownLux = k.lux;
            reading.intensityClass = k.cls;
            ASSERT_TRUE(static_cast<bool>(journal->saveReading(spot->id, reading)));
        }
        click(QStringLiteral("spotsButton"));
        ASSERT_NE(inFront<spots::SpotsViewController>("SpotsViewController"), nullptr);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("spotRow_0")); }));
        click(QStringLiteral("spotRow_0"));
        auto* page = inFront<spots::SpotDetailViewController>("SpotDetailViewController");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("chartBar_0")); }));

        // Fourteen days, more than the chart's width, the latest in view:
        // 5 December, nine without readings, 15, 16 (none), 17 and 18 December.
        const auto& series = page->chart.series();
        ASSERT_EQ(series.labels.size(), 14u);
        ASSERT_FALSE(series.means[11].has_value());
        auto* chart = item(QStringLiteral("chart"));
        ASSERT_NE(chart, nullptr);
        const auto yOf = [&](double value) {
            QVariant y;
            EXPECT_TRUE(QMetaObject::invokeMethod(chart, "yOf", Q_RETURN_ARG(QVariant, y), Q_ARG(QVariant, value)));
            return y.toDouble();
        };
        for (std::size_t day = 0; day < series.labels.size(); ++day) {
            SCOPED_TRACE(day);
            const QString n = QString::number(day);
            auto* bar = item(QStringLiteral("chartBar_") + n);
            auto* mean = item(QStringLiteral("chartMean_") + n);
            // Days scrolled out of view are made when they come into it.
            if (!bar && day < 10) continue;
            ASSERT_NE(bar, nullptr);
            ASSERT_NE(mean, nullptr);
            EXPECT_EQ(text(QStringLiteral("chartLabel_") + n), QString::fromStdString(series.labels[day]));
            if (!series.means[day]) {
                EXPECT_FALSE(bar->isVisible());
                EXPECT_FALSE(mean->isVisible());
                continue;
            }
            EXPECT_TRUE(drawn(bar));
            EXPECT_TRUE(drawn(mean));
            EXPECT_NEAR(bar->property("from").toDouble(), yOf(*series.highs[day]), 1e-6);
            EXPECT_NEAR(bar->property("to").toDouble(), yOf(*series.lows[day]), 1e-6);
            EXPECT_NEAR(mean->y() + mean->height() / 2, yOf(*series.means[day]), 1e-6);
        }
        // One line, through the last two days; the others stand alone between gaps.
        const QVariantList runs = chart->property("trendRuns").toList();
        ASSERT_EQ(runs.size(), 1);
        const QVariantList line = runs[0].toList();
        ASSERT_EQ(line.size(), 2);
        const double slot = chart->property("slot").toDouble();
        EXPECT_NEAR(line[0].toPointF().x(), 12.5 * slot, 1e-6);
        EXPECT_NEAR(line[1].toPointF().y(), yOf(*series.means[13]), 1e-6);
        // The line scrolls with the bars: its points sit on their periods' means.
        auto* trend = item(QStringLiteral("chartTrend"));
        ASSERT_NE(trend, nullptr);
        EXPECT_TRUE(drawn(trend));
        auto* lastMean = item(QStringLiteral("chartMean_13"));
        ASSERT_NE(lastMean, nullptr);
        EXPECT_TRUE(rect(QStringLiteral("chartBars")).contains(rect(QStringLiteral("chartMean_13"))))
            << "the latest in view";
        const QPointF end = trend->mapToScene(line[1].toPointF());
        const QPointF onMean = lastMean->mapToScene(QPointF(lastMean->width() / 2, lastMean->height() / 2));
        EXPECT_NEAR(end.x(), onMean.x(), 0.5);
        EXPECT_NEAR(end.y(), onMean.y(), 0.5);

        // The readings, newest first, each in its class's colour.
        auto* scroll = item(QStringLiteral("spotDetailScroll"));
        ASSERT_NE(scroll, nullptr);
        scroll->setProperty("contentY", item(QStringLiteral("readingsTable"))->y());
        app->settle();
        for (std::size_t row = 0; row < std::size(kept); ++row) {
            SCOPED_TRACE(row);
            const Kept& k = kept[std::size(kept) - 1 - row];
            const QString name = QStringLiteral("readingRow_%1").arg(row);
            auto* reading = item(name);
            ASSERT_NE(reading, nullptr);
            EXPECT_EQ(reading->property("lightClass").toInt(), static_cast<int>(k.cls));
            EXPECT_TRUE(drawn(findItem(reading, QStringLiteral("lightStripe"))));
            EXPECT_EQ(textIn(name, QStringLiteral("rowTitle")), cellText(page->readingsTable, 0, row, "title"));
            EXPECT_EQ(textIn(name, QStringLiteral("rowDetail")), cellText(page->readingsTable, 0, row, "detail"));
            EXPECT_EQ(textIn(name, QStringLiteral("rowValue")), cellText(page->readingsTable, 0, row, "value"));
            EXPECT_FALSE(reading->property("selected").toBool());
        }
        click(QStringLiteral("readingRow_1"));
        ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("readingRow_1"))->property("selected").toBool(); }));
        EXPECT_EQ(page->readingsTable.indexPathForSelectedRow(), (platform::IndexPath{0, 1}));
        for (const char* other : {"readingRow_0", "readingRow_2", "readingRow_3", "readingRow_4"}) {
            EXPECT_FALSE(item(QString::fromLatin1(other))->property("selected").toBool()) << other;
        }
        EXPECT_TRUE(item(QStringLiteral("buttonDeleteReading"))->isEnabled());

        for (const auto* field : {&page->hoursField, &page->nameField}) {
            SCOPED_TRACE(field->name());
            EXPECT_FALSE(field->placeholder().empty());
            EXPECT_EQ(item(QString::fromStdString(field->name()))->property("placeholderText").toString(),
                      QString::fromStdString(field->placeholder()));
        }
        scroll->setProperty("contentY", 0);
        shoot(QStringLiteral("spot-page-days-%1.png").arg(QLatin1String(language)));

        app.reset();
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace quillow::desktop
