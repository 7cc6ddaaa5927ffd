#pragma once

#include "platform/ui/Storyboard.h"
#include "screens/measure/MeasureContext.h"

#include <string_view>

namespace quillow::measure {

inline constexpr std::string_view kMeasureID = "MeasureID";

// Registers the measurement screen with the layout, sized for the device.
void registerScenes(platform::Storyboard& storyboard, MeasureContext& context);

}  // namespace quillow::measure
