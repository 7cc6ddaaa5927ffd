#pragma once

#include "platform/ui/Colour.h"

namespace quillow::plants {

// The colour of a plant's light need, as the scale draws its bands (Low,
// Medium, High); a soft green for anything else. A plant without a photo is
// drawn as a leaf on this colour.
platform::Colour lightClassColour(int light);

}  // namespace quillow::plants
