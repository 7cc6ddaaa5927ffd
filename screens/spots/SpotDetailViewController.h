#pragma once

#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/spots/RowsTable.h"
#include "screens/spots/SpotsContext.h"
#include "screens/spots/SpotsText.h"
#include "spots/SpotRecords.h"

#include <optional>
#include <vector>

namespace quillow::spots {

// A spot's page: its history as a chart by day or by week, the latest and
// median reading, what the light means for plants (PPFD and the daily light
// integral for the spot's light source and hours, beside the ranges plants
// need) and the catalogue plants that suit it; rename, delete (the list
// offers to bring it back), delete a reading, export as CSV.
class SpotDetailViewController : public platform::ViewControllerBase,
                                 public platform::PickerViewDataSource,
                                 public platform::PickerViewDelegate {
public:
    explicit SpotDetailViewController(SpotsContext& context);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const platform::ActionTable& actionTable() const override;

    // The spot shown, handed over before the page shows.
    SpotId spotId = 0;

    void reload();
    void showPeriod(ChartPeriod period);
    void onRename();
    void onHours();
    void onDeleteReading();
    void onExport();
    void onDelete();
    void openPlant(int section, int row);

    int numberOfComponentsInPickerView(platform::PickerView&) override { return 1; }
    int numberOfRowsInComponent(platform::PickerView& picker, int component) override;
    std::string titleForRow(platform::PickerView& picker, int row, int component) override;
    void didSelectRow(platform::PickerView& picker, int row, int component) override;

    platform::Label labelName{*this, "labelName"};
    platform::Label labelCount{*this, "labelCount"};
    platform::Label labelLatest{*this, "labelLatest"};
    platform::Label labelMedian{*this, "labelMedian"};
    platform::Label labelPpfd{*this, "labelPpfd"};
    platform::Label labelDli{*this, "labelDli"};
    platform::Label labelNeed{*this, "labelNeed"};
    platform::Label labelRanges{*this, "labelRanges"};
    platform::ChartView chart{*this, "chart"};
    platform::Button buttonDays{*this, "buttonDays"};
    platform::Button buttonWeeks{*this, "buttonWeeks"};
    platform::Label labelLight{*this, "labelLight"};
    platform::PickerView lightPicker{*this, "lightPicker"};
    platform::Label labelHours{*this, "labelHours"};
    platform::TextField hoursField{*this, "hoursField"};
    platform::TableView plantsTable{*this, "plantsTable"};
    platform::TableView readingsTable{*this, "readingsTable"};
    platform::Button buttonDeleteReading{*this, "buttonDeleteReading"};
    platform::TextField nameField{*this, "nameField"};
    platform::Button buttonRename{*this, "buttonRename"};
    platform::Button buttonExport{*this, "buttonExport"};
    platform::Button buttonDelete{*this, "buttonDelete"};
    platform::Label labelMessage{*this, "labelMessage"};

    // The readings listed (newest first) and the plants offered.
    const std::vector<Reading>& listedReadings() const { return readings_; }
    const core::PlantList& suitingPlants() const { return exact_; }
    const core::PlantList& nearPlants() const { return near_; }

private:
    void fillPlants(std::optional<core::IntensityClass> need);
    void fillChart();

    SpotsContext& context_;
    platform::NumberFormatter numbers_;
    SpotsText text_;
    RowsTable plants_{plantsTable};
    RowsTable readingRows_{readingsTable};
    std::optional<OpenedSpot> opened_;
    std::vector<Reading> readings_;
    core::PlantList exact_;
    core::PlantList near_;
    ChartPeriod period_ = ChartPeriod::Day;
};

}  // namespace quillow::spots
