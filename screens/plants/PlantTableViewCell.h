#pragma once

#include "platform/ui/Outlets.h"
#include "platform/ui/TableView.h"

#include <string_view>

namespace quillow::plants {

inline constexpr std::string_view kPlantTableCell = "PlantTableCell";

// A row of the plant list. The list fills it; it adds no behaviour of its own.
// `con_cursor_lead` places the cursor mark along the light scale drawn in the row.
class PlantTableViewCell : public platform::TableViewCell {
public:
    PlantTableViewCell() : TableViewCell(std::string(kPlantTableCell)) {}

    platform::Label label_plant_name{*this, "label_plant_name"};
    platform::Label label_plant_science{*this, "label_plant_science"};
    platform::ImageView label_plant_image{*this, "label_plant_image"};
    platform::Label label_plant_text{*this, "label_plant_text"};
    platform::Label label_plant_light{*this, "label_plant_light"};
    platform::LayoutConstraint con_cursor_lead{*this, "con_cursor_lead"};
};

}  // namespace quillow::plants
