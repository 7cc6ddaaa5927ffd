// The plant wheel: the regional plants between "All plants" rows, the chosen
// row and the chosen plant's texts.

#include "catalogue/LightLabels.h"
#include "catalogue/PlantSort.h"
#include "screens/measure/ViewController.h"

namespace quillow::measure {

namespace {
// Row r is usable when the titles and the records agree and r lies within them.
bool wheelRowValid(int row, std::size_t titles, std::size_t records) {
    return row >= 0 && static_cast<std::size_t>(row) < titles && titles == records;
}
}  // namespace

void ViewController::buildWheel() {
    auto& catalogue = context_.catalogue;
    state_.adviceRecordList = catalogue.intensityAdviceRecords();
    core::PlantList sorted = catalogue.regionalPlantList();
    catalogue::sortPlantsByTitle(sorted, context_.locale);
    const std::size_t n = sorted.size();
    const core::PlantRef allPlants = catalogue.allPlantsEntry();

    auto& wheel = state_.wheelPlantList;
    wheel = sorted;
    wheel.push_back(allPlants);
    log_.write("Count singleTable " + std::to_string(n));
    wheel.insert(wheel.end(), sorted.begin(), sorted.end());
    log_.write("Count wheel_table " + std::to_string(wheel.size()));
    log_.write("Count singleTable " + std::to_string(n));
    wheel.push_back(allPlants);
    wheel.insert(wheel.begin(), allPlants);

    picker.setDelegate(this);
    picker.setDataSource(this);
    pickerData.clear();
    pickerData.reserve(wheel.size());
    for (const auto& plant : wheel) pickerData.push_back(plant->title);
    wheel_last_row = static_cast<int>(n) + 1;
    picker.selectRow(wheel_last_row, 0, false);
}

int ViewController::numberOfComponentsInPickerView(platform::PickerView&) { return 1; }

int ViewController::numberOfRowsInComponent(platform::PickerView&, int) { return static_cast<int>(pickerData.size()); }

std::string ViewController::titleForRow(platform::PickerView&, int row, int) {
    if (row < 0 || static_cast<std::size_t>(row) >= pickerData.size()) return {};
    return pickerData[static_cast<std::size_t>(row)];
}

void ViewController::didSelectRow(platform::PickerView&, int row, int) { selectWheelRow(row); }

void ViewController::selectWheelRow(int row) {
    log_.write("----");
    log_.write("Picker selection ID #" + std::to_string(row));
    if (!wheelRowValid(row, pickerData.size(), state_.wheelPlantList.size())) return;
    wheel_last_row = row;
    queue(&ViewController::showWheelPlant);
}

void ViewController::showWheelPlant() {
    const int row = wheel_last_row;
    if (!wheelRowValid(row, pickerData.size(), state_.wheelPlantList.size())) return;
    const auto& plant = state_.wheelPlantList[static_cast<std::size_t>(row)];
    // "All plants": the frame pipeline writes the class's texts each frame.
    if (!plant || plant->light < 1) return;
    log_.write("Picker Data " + pickerData[static_cast<std::size_t>(row)]);
    log_.write("Wheel Table Data " + plant->title);
    label_plant_name.setText(plant->title);
    label_plant_science.setText(plant->science_name);
    label_plant_text.setText(plant->text);
    if (auto need = catalogue::longLightLabel(plant->light, state_.isUnitLux, l10n_)) {
        label_plant_light.setText(*need);
    }
}

}  // namespace quillow::measure
