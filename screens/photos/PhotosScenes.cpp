/*
 * Registers a factory that makes a new screen, sized to the context's screen, at each call; it
 * holds the context by reference, so the context must outlive it.
 */
#include "screens/photos/PhotosScenes.h"

#include "screens/photos/PhotosViewController.h"

namespace quillow::photos {

void registerScenes(platform::Storyboard& storyboard, PhotosContext& context) {
    storyboard.registerScene(std::string(kPhotosID), "PhotosViewController", "PhotosScene.qml", [&context] {
        auto screen = std::make_shared<PhotosViewController>(context);
        screen->view().setSize({context.screen.width, context.screen.height});
        return screen;
    });
}

}  // namespace quillow::photos
