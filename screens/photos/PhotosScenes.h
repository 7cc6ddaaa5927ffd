#pragma once

#include "platform/ui/Storyboard.h"
#include "screens/photos/PhotosContext.h"

namespace quillow::photos {

// Registers the Photos screen.
void registerScenes(platform::Storyboard& storyboard, PhotosContext& context);

}  // namespace quillow::photos
