#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillow::core {

// A plant's light need: 2 Low, 3 Medium, 4 High; 0 for the "All plants" entry.
namespace LightCode {
inline constexpr int AllPlants = 0;
inline constexpr int Low = 2;
inline constexpr int Medium = 3;
inline constexpr int High = 4;
}  // namespace LightCode

// One catalogue record. Records exist once per app and are shared by every
// list that shows them, so a rewrite of `text` or a change of `category` is
// seen everywhere.
struct PlantData {
    std::string title;         // localized display name
    int light = 0;             // LightCode
    std::string science_name;  // never localized
    std::string text;          // localized advice; rewritten in place for the southern hemisphere
    std::string image_name;
    bool is_north = true;              // `text` is in its northern form
    std::string synonyme;              // localized common names, may be empty
    std::string light_private_string;  // localized short light label
    int category = 0;                  // 1 = favourite
    int unique_id = 0;
};

using PlantRef = std::shared_ptr<PlantData>;
using PlantList = std::vector<PlantRef>;

}  // namespace quillow::core
