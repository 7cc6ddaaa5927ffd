/*
 * Shows one spot from the journal and writes the user's changes back to it. reload is the centre:
 * it reads the spot into opened_ and fills the labels, picker, chart, plants and readings from
 * that one result. Changing the light source or hours, renaming and deleting a reading each write
 * to the journal first and call reload only on success; a failure puts its error in the message
 * label. Switching between days and weeks redraws from opened_ without another read. Deleting the
 * spot stores what is needed to undo it and leaves the page.
 */
#include "screens/spots/SpotDetailViewController.h"

#include "core/TypedDecimal.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/spots/ChartPeriods.h"
#include "screens/spots/SpotPlants.h"
#include "screens/spots/SpotsExport.h"
#include "spots/LightSource.h"
#include "spots/PhotoName.h"
#include "spots/SpotName.h"

#include <cmath>

namespace quillow::spots {

namespace {
// The picker's first row follows what the readings found; the others fix a source.
constexpr LightSourceKind kPickable[] = {LightSourceKind::Daylight, LightSourceKind::WhiteLed, LightSourceKind::WarmLed,
                                         LightSourceKind::Fluorescent, LightSourceKind::GrowPurple};
}  // namespace

SpotDetailViewController::SpotDetailViewController(SpotsContext& context)
    : ViewControllerBase("SpotDetailViewController"),
      context_(context),
      numbers_(context.numberLocale),
      text_(context.l10n, numbers_, context.state) {}

// Sets fixed texts and handlers only; the journal is first read when the page appears.
void SpotDetailViewController::viewDidLoad() {
    buttonDays.setTitle(text_.tr("Days", "Spot page - chart by day"));
    buttonWeeks.setTitle(text_.tr("Weeks", "Spot page - chart by week"));
    labelLight.setText(text_.tr("Light source", "Spot page - label of the light source choice"));
    labelHours.setText(text_.tr("Hours of light a day", "Spot page - label of the hours field"));
    buttonDeleteReading.setTitle(text_.tr("Delete reading", "Spot page - button: delete the selected reading"));
    nameField.setPlaceholder(text_.tr("Spot name", "Spot page - name field placeholder"));
    buttonRename.setTitle(text_.tr("Rename", "Spot page - button"));
    buttonExport.setTitle(text_.tr("Export (CSV)", "Spot page - button"));
    buttonDelete.setTitle(text_.tr("Delete spot", "Spot page - button"));
    hoursField.setNumeric(true);
    buttonDays.action = [this] { showPeriod(ChartPeriod::Day); };
    buttonWeeks.action = [this] { showPeriod(ChartPeriod::Week); };
    buttonRename.action = [this] { onRename(); };
    hoursField.action = [this] { onHours(); };
    buttonDeleteReading.action = [this] { onDeleteReading(); };
    buttonExport.action = [this] { onExport(); };
    buttonDelete.action = [this] { onDelete(); };
    plants_.onSelect = [this](int section, int row) { openPlant(section, row); };
    // The selection must stay, because onDeleteReading asks the table which row is selected; the
    // plants table lets go of its row at once.
    readingRows_.keepsSelection = true;
    readingRows_.onSelect = [this](int, int) { buttonDeleteReading.setEnabled(true); };
    lightPicker.setDataSource(this);
    lightPicker.setDelegate(this);
}

// Reads the spot on each appearance rather than once on load, so changes made while the page was
// covered show up.
void SpotDetailViewController::viewWillAppear(bool) { reload(); }

// If the spot cannot be opened, opened_ and the filled controls keep their former content. The
// message label is not cleared here, so a handler that wants an old error gone clears it before
// calling.
void SpotDetailViewController::reload() {
    auto* journal = context_.access.journal();
    if (!journal) return;
    // One offset serves both the journal's read and the times printed below, so they refer to the
    // same local time.
    const int offset = context_.clock.utcOffsetSeconds();
    auto opened = journal->openSpot(spotId, offset);
    if (!opened) {
        labelMessage.setText(text_.error(opened.error()));
        return;
    }
    opened_ = std::move(opened).value();
    // This refers into opened_, so nothing further down may replace opened_ while the page is
    // being filled.
    const auto& overview = opened_->overview;
    labelName.setText(overview.spot.name);
    // Filled only when empty, so a name being typed survives a reload caused by another control.
    if (nameField.text().empty()) nameField.setText(overview.spot.name);
    labelCount.setText(text_.counted("{count} reading", "{count} readings", overview.readingCount,
                                     "Spot page - how many readings the spot has"));
    if (overview.latest) {
        const std::string light = text_.light(overview.latest->shownLux);
        const std::string lightClass = text_.className(overview.latest->intensityClass);
        const std::string time = text_.dateTime(overview.latest->takenAt, offset);
        labelLatest.setText(text_.sentence("Latest: {light} · {class} · {time}",
                                           "Spot page - the last reading: its light, its class and when it was taken",
                                           {{"light", light}, {"class", lightClass}, {"time", time}}));
    } else {
        labelLatest.setText(text_.tr("No reading yet", "Spots list - row of a spot without readings"));
    }
    // This median is shown as light to the user; the PPFD below starts from a separate median of
    // the measured lux.
    if (overview.medianLux) {
        labelMedian.setText(text_.sentence("Median: {light}", "Spot page - {light} is the median reading",
                                           {{"light", text_.light(*overview.medianLux)}}));
    } else {
        labelMedian.setText("");
    }
    // Photons come from the light measured, not from the display's boost.
    if (overview.medianMeasuredLux) {
        const double ppfd = ppfdFromLux(*overview.medianMeasuredLux, overview.light);
        // One decimal is asked for below 10 and none from 10 up, so 6.24 is shown to tenths and
        // 48.3 as a whole number.
        labelPpfd.setText(text_.sentence("PPFD: {value} µmol/m²/s",
                                         "Spot page - photosynthetic photon flux density; {value} is its value",
                                         {{"value", text_.number(ppfd, ppfd < 10 ? 1 : 0)}}));
    } else {
        labelPpfd.setText("");
    }
    if (overview.dailyLightIntegral) {
        const std::string value = text_.number(*overview.dailyLightIntegral, 1);
        // Whole hours drop the decimal: 12 is written without one, 12.5 with one.
        const std::string hours = text_.number(overview.hours, overview.hours == std::floor(overview.hours) ? 0 : 1);
        labelDli.setText(text_.sentence(
            "Daily light integral (estimated from the measured lux): {value} mol/m²/day ({hours} h, {source})",
            "Spot page - an estimate from the light measured, before the result's display rounding; {value} is "
            "its value, {hours} the hours of light a day, {source} the light source",
            {{"value", value}, {"hours", hours}, {"source", text_.lightSourceName(overview.light)}}));
    } else {
        labelDli.setText("");
    }
    if (overview.lightNeed) {
        static constexpr std::string_view kNeeds[] = {"Too dark for most plants", "Suits plants for low light",
                                                      "Suits plants for medium light", "Suits plants for high light"};
        // The light classes count from 1 and the array from 0, so class 3 takes element 2, the
        // text for medium light.
        labelNeed.setText(
            text_.tr(kNeeds[static_cast<int>(*overview.lightNeed) - 1], "Spot page - what the light suits"));
    } else {
        labelNeed.setText("");
    }
    labelRanges.setText(text_.tr("Plants need (mol/m²/day): low light 0.4–2.2 · medium 2.2–8.6 · high above 8.6",
                                 "Spot page - the daily light ranges of plants"));
    // Row 0 stands for no fixed source and row i + 1 for kPickable[i], so WarmLed at index 2
    // selects row 3. didSelectRow undoes the same shift.
    int row = 0;
    if (overview.spot.lightSource) {
        for (std::size_t i = 0; i < std::size(kPickable); ++i) {
            if (kPickable[i] == *overview.spot.lightSource) row = static_cast<int>(i) + 1;
        }
    }
    // The rows are reloaded before one is selected, so the selection applies to the fresh list.
    lightPicker.reloadAllComponents();
    lightPicker.selectRow(row, 0, false);
    // The placeholder shows the default hours of the light source in effect, while the text holds
    // only hours set for this spot. An empty field therefore means the same here as in onHours.
    hoursField.setPlaceholder(text_.number(lightSourceInfo(overview.light).defaultHours, 0));
    hoursField.setText(overview.spot.lightHours ? text_.number(*overview.spot.lightHours, 1) : "");

    fillChart();
    fillPlants(overview.lightNeed);
    // Kept in the same order as the rows built below, so the selected row's index finds the
    // reading to delete. Only the first page is listed.
    readings_ = opened_->firstPage.readings;
    TextSection section{text_.tr("Readings", "Spot page - header of the readings list"), {}};
    for (const auto& reading : readings_) {
        std::string detail = text_.className(reading.intensityClass);
        if (reading.photoName) detail += " · " + visiblePhotoName(*reading.photoName);
        section.rows.push_back({text_.dateTime(reading.takenAt, offset),
                                detail,
                                text_.light(reading.shownLux),
                                static_cast<int>(reading.intensityClass),
                                {}});
    }
    readingRows_.setSections({std::move(section)});
    // Refilling the list calls for a new choice, so the button waits for the next tap on a
    // reading.
    buttonDeleteReading.setEnabled(false);
    // What could not be read is named, and the rest shown.
    const auto& problems = !overview.problems.empty() ? overview.problems : opened_->firstPage.problems;
    // Only the first problem is named, and those of the overview go before those of the readings
    // page.
    if (!problems.empty()) labelMessage.setText(text_.unreadable(problems.front()));
}

// Works from the last spot read, so it does nothing until a reload has succeeded.
void SpotDetailViewController::fillChart() {
    if (!opened_) return;
    constexpr std::int64_t kDay = 86400;
    const bool byDay = period_ == ChartPeriod::Day;
    const int offset = context_.clock.utcOffsetSeconds();
    // Buckets and period length must be switched together, because chartPeriods divides the gaps
    // by that length. Weekly buckets 1814400 seconds apart give 1814400 / 604800 - 1 = 2 empty
    // weeks; with the day length they would count as 20 empty days.
    auto series = chartPeriods(
        byDay ? opened_->days : opened_->weeks, byDay ? kDay : 7 * kDay,
        [this, offset](std::int64_t start) { return text_.shortDate(start, offset); },
        [this](double lux) { return text_.inShownUnit(lux); });
    // The values were converted by inShownUnit above, so the unit's name has to come from the same
    // text_ object.
    series.unit = text_.unitName();
    chart.setSeries(std::move(series));
    buttonDays.setSelected(period_ == ChartPeriod::Day);
    buttonWeeks.setSelected(period_ == ChartPeriod::Week);
}

void SpotDetailViewController::showPeriod(ChartPeriod period) {
    // Remembered so that a later reload draws the chart by the same period.
    period_ = period;
    fillChart();
}

// Keeps both plant lists as members, because a tap delivers only a section and a row and openPlant
// has to look the plant up again.
void SpotDetailViewController::fillPlants(std::optional<core::IntensityClass> need) {
    auto found = spots::suitingPlants(context_.catalogue, need);
    exact_ = std::move(found.exact);
    near_ = std::move(found.oneOff);
    const auto rowsOf = [](const core::PlantList& plants) {
        std::vector<TextRow> rows;
        for (const auto& plant : plants)
            rows.push_back({plant->title, plant->light_private_string, {}, plant->light, {}});
        return rows;
    };
    // The order matters to openPlant, which takes section 0 as the exact matches and the other as
    // the near ones.
    plants_.setSections(
        {{text_.tr("Plants that suit this spot", "Spot page - header"), rowsOf(exact_)},
         {text_.tr("One class off", "Spot page - header of plants that need a little more or less light"),
          rowsOf(near_)}});
}

void SpotDetailViewController::openPlant(int section, int row) {
    // The section is the one given to setSections, not the one on screen: with no exact matches
    // the near plants are the table's first section but still arrive here as section 1.
    const auto& plants = section == 0 ? exact_ : near_;
    if (row < 0 || row >= static_cast<int>(plants.size())) return;
    plants::openPlantDetail(*this, plants[static_cast<std::size_t>(row)]);
}

int SpotDetailViewController::numberOfRowsInComponent(platform::PickerView&, int) {
    // One more than the fixed sources, for the row that follows the readings.
    return static_cast<int>(std::size(kPickable)) + 1;
}

std::string SpotDetailViewController::titleForRow(platform::PickerView&, int row, int) {
    if (row == 0) return text_.tr("As measured", "Spot page - light source found by the readings");
    if (row < 0 || row > static_cast<int>(std::size(kPickable))) return {};
    // Row 1 is kPickable[0], Daylight; the check above keeps the index inside the array.
    return text_.lightSourceName(kPickable[row - 1]);
}

void SpotDetailViewController::didSelectRow(platform::PickerView&, int row, int) {
    auto* journal = context_.access.journal();
    if (!journal || !opened_) return;
    // Stays empty for row 0, which removes a fixed source so that the readings decide again.
    std::optional<LightSourceKind> light;
    if (row >= 1 && row <= static_cast<int>(std::size(kPickable))) light = kPickable[row - 1];
    // The journal call takes source and hours together, so the hours from the last read are passed
    // along to keep them.
    auto set = journal->setSpotLight(spotId, light, opened_->overview.spot.lightHours);
    if (!set) {
        labelMessage.setText(text_.error(set.error()));
        return;
    }
    // A new source can change the PPFD, the daily light and the hours placeholder, so the whole
    // page is read again.
    reload();
}

void SpotDetailViewController::onHours() {
    auto* journal = context_.access.journal();
    if (!journal || !opened_) return;
    // Left empty, the light source's own hours apply.
    std::optional<double> hours;
    if (!core::isBlank(hoursField.text())) {
        // An entry that is not a number returns before the journal is touched, leaving both the
        // stored hours and the typed text as they were.
        hours = core::parseTypedDecimal(hoursField.text());
        if (!hours || !(*hours > 0 && *hours <= 24)) {
            labelMessage.setText(text_.tr("Enter the hours of light a day, from 1 to 24.", "Spot page - error"));
            return;
        }
    }
    // The counterpart of didSelectRow: here the hours change and the source from the last read is
    // passed along unchanged.
    auto set = journal->setSpotLight(spotId, opened_->overview.spot.lightSource, hours);
    if (!set) {
        labelMessage.setText(text_.error(set.error()));
        return;
    }
    // Cleared before the reload, not after, since reload may put a notice about unreadable data in
    // the same label.
    labelMessage.setText("");
    reload();
}

void SpotDetailViewController::onRename() {
    auto* journal = context_.access.journal();
    if (!journal) return;
    auto renamed = journal->renameSpot(spotId, nameField.text());
    if (!renamed) {
        labelMessage.setText(text_.error(renamed.error()));
        return;
    }
    // Written back from the journal's record, because reload leaves a field that already has text
    // alone.
    nameField.setText(renamed->name);
    labelMessage.setText("");
    reload();
}

void SpotDetailViewController::onDeleteReading() {
    auto* journal = context_.access.journal();
    const auto selected = readingsTable.indexPathForSelectedRow();
    if (!journal || !selected || selected->row >= static_cast<int>(readings_.size())) return;
    // The id is copied out, since the log line needs it after the deletion and reload replaces
    // readings_.
    const auto id = readings_[static_cast<std::size_t>(selected->row)].id;
    auto deleted = journal->deleteReading(id);
    if (!deleted) {
        labelMessage.setText(text_.error(deleted.error()));
        return;
    }
    // Dropped before the reload, so the old row index is not carried over to the reading that
    // moves into its place.
    readingsTable.selectRowAtIndexPath(std::nullopt);
    context_.log.write("Spots: reading " + std::to_string(id) + " deleted");
    reload();
}

void SpotDetailViewController::onExport() {
    auto* journal = context_.access.journal();
    if (!journal || !opened_) return;
    // Exports this spot alone; the text that comes back goes straight into the message label.
    labelMessage.setText(exportSpots(*journal, opened_->overview.spot, context_, text_));
}

void SpotDetailViewController::onDelete() {
    auto* journal = context_.access.journal();
    if (!journal) return;
    auto deleted = journal->deleteSpot(spotId, context_.clock.utcSeconds());
    if (!deleted) {
        labelMessage.setText(text_.error(deleted.error()));
        return;
    }
    context_.log.write("Spots: spot " + std::to_string(spotId) + " deleted");
    // The undo data goes into the shared context because this page is about to leave the stack. It
    // is stored before the pop, so the screen that appears next can find it.
    context_.access.pendingUndo = std::move(deleted).value();
    if (auto* stack = platform::NavigationController::enclosing(*this)) stack->popViewControllerAnimated(true);
}

const platform::ActionTable& SpotDetailViewController::actionTable() const {
    // The day and week entries need small lambdas because showPeriod takes an argument, unlike the
    // handlers named directly.
    static const auto table = platform::ActionTable::of<SpotDetailViewController>({
        {"onRename:", &SpotDetailViewController::onRename},
        {"onDeleteReading:", &SpotDetailViewController::onDeleteReading},
        {"onExport:", &SpotDetailViewController::onExport},
        {"onDelete:", &SpotDetailViewController::onDelete},
        {"onDays:", [](SpotDetailViewController& spot) { spot.showPeriod(ChartPeriod::Day); }},
        {"onWeeks:", [](SpotDetailViewController& spot) { spot.showPeriod(ChartPeriod::Week); }},
    });
    return table;
}

}  // namespace quillow::spots
