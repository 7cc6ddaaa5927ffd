/*
 * Maps the display unit and the detection mode to the words the journal stores and the CSV export
 * prints, and back. Each pair must stay inverse, and an unknown word gives nothing, never a
 * default.
 */
#include "spots/SpotRecords.h"

namespace quillow::spots {

std::string_view unitKey(DisplayUnit unit) { return unit == DisplayUnit::FootCandles ? "fc" : "lux"; }

std::optional<DisplayUnit> unitFromKey(std::string_view key) {
    if (key == "lux") {
        return DisplayUnit::Lux;
    }
    if (key == "fc") {
        return DisplayUnit::FootCandles;
    }
    return std::nullopt;
}

std::string_view detectionModeKey(core::DetectionMode mode) {
    switch (mode) {
        case core::DetectionMode::Window: return "window";
        case core::DetectionMode::Paper: return "paper";
        // Leaf shares the return after the switch, which keeps the function returning a value on
        // every path.
        case core::DetectionMode::Leaf: break;
    }
    return "leaf";
}

std::optional<core::DetectionMode> detectionModeFromKey(std::string_view key) {
    if (key == "leaf") {
        return core::DetectionMode::Leaf;
    }
    if (key == "window") {
        return core::DetectionMode::Window;
    }
    if (key == "paper") {
        return core::DetectionMode::Paper;
    }
    return std::nullopt;
}

}  // namespace quillow::spots
