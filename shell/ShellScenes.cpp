#include "shell/ShellScenes.h"

#include "platform/ui/NavigationController.h"
#include "shell/BootController.h"
#include "shell/CalibrationViewController.h"
#include "shell/FaqRootTableViewController.h"
#include "shell/FaqTableViewController.h"
#include "shell/InfoController.h"
#include "shell/SettingsViewController.h"
#include "shell/SuggestionController.h"
#include "shell/WelcomeController.h"
#include "shell/WhatsNewController.h"

namespace quillow::shell {

void registerScenes(platform::Storyboard& storyboard, ShellContext& context) {
    storyboard.registerScene(std::string(kBootID), "BootController", "BootScene.qml",
                             [&context] { return std::make_shared<BootController>(context); });
    storyboard.registerScene(std::string(kWelcomeID), "WelcomeController", "WelcomeScene.qml",
                             [&context] { return std::make_shared<WelcomeController>(context); });
    storyboard.registerScene(std::string(kWhatsNewID), "WhatsNewController", "WhatsNewScene.qml",
                             [&context] { return std::make_shared<WhatsNewController>(context); });
    storyboard.registerScene(std::string(kInfoID), "InfoController", "InfoScene.qml",
                             [&context] { return std::make_shared<InfoController>(context.mainQueue); });
    storyboard.registerScene(std::string(kSettingsID), "SettingsViewController", "SettingsScene.qml",
                             [&context] { return std::make_shared<SettingsViewController>(context); });
    storyboard.registerScene(std::string(kSuggestionID), "SuggestionController", "SuggestionScene.qml",
                             [&context] { return std::make_shared<SuggestionController>(context); });
    storyboard.registerScene(std::string(kCalibrationID), "CalibrationViewController", "CalibrationScene.qml",
                             [&context] { return std::make_shared<CalibrationViewController>(context); });
    // The FAQ tab: its topics at the root of a stack of its own, answers pushed over them.
    storyboard.registerScene(std::string(kFaqID), "FAQViewController", "NavigationScene.qml", [&context] {
        return std::make_shared<platform::NavigationController>(
            "FAQViewController", std::make_shared<FaqRootTableViewController>(context, builtInFaq()));
    });
    storyboard.registerScene(std::string(kFaqAnswerID), "FaqTableViewController", "FAQAnswerScene.qml",
                             [&context] { return std::make_shared<FaqTableViewController>(context, builtInFaq()); });
    storyboard.declareClass("FaqRootTableViewController", "FAQTopicsScene.qml",
                            [&context] { return std::make_shared<FaqRootTableViewController>(context, builtInFaq()); });
}

}  // namespace quillow::shell
