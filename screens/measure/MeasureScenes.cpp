#include "screens/measure/MeasureScenes.h"

#include "screens/measure/ViewController.h"

namespace quillow::measure {

void registerScenes(platform::Storyboard& storyboard, MeasureContext& context) {
    storyboard.registerScene(std::string(kMeasureID), "ViewController", "MeasureScene.qml", [&context] {
        auto screen = std::make_shared<ViewController>(context);
        // The layout's sizes, in points: the height rules read the view's.
        const auto& device = context.screen;
        screen->view().setSize({device.width, device.height});
        screen->camView.setSize({device.width, device.height * 0.45});
        screen->m_storyBar.setSize({device.width - 60, 12});
        screen->m_storyCursor.setSize({20, 20});
        return screen;
    });
}

}  // namespace quillow::measure
