#include "screens/quiz/QuizScenes.h"

#include "screens/quiz/QuizzViewController.h"

namespace quillow::quiz {

void registerScenes(platform::Storyboard& storyboard, QuizContext& context) {
    storyboard.registerScene(std::string(kQuizID), "QuizzViewController", "QuizScene.qml", [&context] {
        auto screen = std::make_shared<QuizzViewController>(context);
        screen->view().setSize({context.screen.width, context.screen.height});
        return screen;
    });
}

}  // namespace quillow::quiz
