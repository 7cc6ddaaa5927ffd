#include "shell/ShellScenes.h"

#include "shell/BootController.h"
#include "shell/InfoController.h"
#include "shell/WelcomeController.h"
#include "shell/WhatsNewController.h"

namespace quillow::shell {

void registerScenes(platform::Storyboard& storyboard, ShellContext& context) {
    storyboard.registerScene(std::string(kBootID), "BootController",
                             [&context] { return std::make_shared<BootController>(context); });
    storyboard.registerScene(std::string(kWelcomeID), "WelcomeController",
                             [&context] { return std::make_shared<WelcomeController>(context); });
    storyboard.registerScene(std::string(kWhatsNewID), "WhatsNewController",
                             [&context] { return std::make_shared<WhatsNewController>(context); });
    storyboard.registerScene(std::string(kInfoID), "InfoController",
                             [&context] { return std::make_shared<InfoController>(context.mainQueue); });
}

}  // namespace quillow::shell
