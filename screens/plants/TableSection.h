#pragma once

#include "core/PlantData.h"

#include <string>

namespace quillow::plants {

// One alphabetical section of the plant list: the collation's title (a
// letter, or "#") and its shared records in order.
struct TableSection {
    std::string title;
    core::PlantList arrayPlantData;
};

}  // namespace quillow::plants
