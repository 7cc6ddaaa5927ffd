#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ViewControllerBase.h"
#include "quiz/QuizGame.h"
#include "screens/quiz/QuizContext.h"

#include <array>
#include <memory>
#include <string_view>

namespace quillow::quiz {

// The quiz screen: a welcome view with the levels, a level intro, the
// questions with their three pictures, and the end of a level. It moves
// between them with fades and one-shot timers on the run loop; the rules
// (draws, scoring, judging, saved progress) are the game's.
class QuizzViewController : public platform::ViewControllerBase {
public:
    enum class State { Welcome, WelcomeFade, Intro, IntroFade, CoverFade, Question, AnswerShown, LevelEnd };

    static constexpr double kFadeDuration = 0.75;
    static constexpr double kIntroDuration = 1.5;

    explicit QuizzViewController(QuizContext& context);
    ~QuizzViewController() override;

    void viewDidLoad() override;
    const platform::ActionTable& actionTable() const override;
    void visitState(platform::FieldVisitor& visitor) override;

    // Actions: each queues its work on the main queue and returns.
    void onWelcomeStart();
    void onWelcomeResume();
    void onLevel(int tag);
    void imageTapped(int index);
    void onCompleteNext();
    void onShareButton();
    // The end of a level, back to the grid of levels.
    void onCompleteLevels();
    void onQuit();
    void onResume() {}

    // Steps of the flow (the timers' and animations' targets).
    void hideAllViews();
    void showWelcome();
    void startLevelFromWelcome();
    void showBeforeLevel();
    void waitBeforeEnd();
    void waitEnd();
    void continueAfterLevelEnd();
    void applyPictureBorders();
    void shareQuizProgress();
    // The share text for the progress as it stands.
    std::string quizProgressText() const;

    State state() const { return state_; }
    // The game's rules and state; made when the view loads (the catalogue
    // records are created as the quiz first needs them).
    QuizGame& game() { return *game_; }
    // Pending one-shot timers (at most one of each kind).
    bool hasWaitTimer() const { return waitTimer_ && waitTimer_->isValid(); }
    bool hasWaitBeforeTimer() const { return waitBeforeTimer_ && waitBeforeTimer_->isValid(); }

    // The welcome view and its buttons.
    platform::View welcomeView{*this, "welcomeView"};
    platform::Label welcomeLabelTitle{*this, "welcomeLabelTitle"};
    platform::Label welcomeLabelText{*this, "welcomeLabelText"};
    platform::Button welcomeButtonStart{*this, "welcomeButtonStart"};
    platform::Button welcomeButtonResume{*this, "welcomeButtonResume"};
    platform::Button l1{*this, "l1"}, l2{*this, "l2"}, l3{*this, "l3"}, l4{*this, "l4"}, l5{*this, "l5"},
        l6{*this, "l6"}, l7{*this, "l7"}, l8{*this, "l8"}, l9{*this, "l9"};
    std::array<platform::Button*, kLevelCount> level_button{&l1, &l2, &l3, &l4, &l5, &l6, &l7, &l8, &l9};

    // The cover laid over the question during transitions, and the level intro.
    platform::View emptyView{*this, "emptyView"};
    platform::View beforeLevelView{*this, "beforeLevelView"};
    platform::Label beforeLabel{*this, "beforeLabel"};
    platform::Label beforeLevel_labelObjective{*this, "beforeLevel_labelObjective"};
    platform::Label beforeLevel_label_Ratio{*this, "beforeLevel_label_Ratio"};
    platform::Label beforeLevel_Goodluck{*this, "beforeLevel_Goodluck"};

    // The question: the name asked, the score, three pictures and their marks.
    platform::Label feedbackLabel{*this, "feedbackLabel"};
    platform::Label labelScore{*this, "labelScore"};
    platform::TappableImageView bImage1{*this, "bImage1"}, bImage2{*this, "bImage2"}, bImage3{*this, "bImage3"};
    platform::View viewW1{*this, "viewW1"}, viewW2{*this, "viewW2"}, viewW3{*this, "viewW3"};
    platform::View viewR1{*this, "viewR1"}, viewR2{*this, "viewR2"}, viewR3{*this, "viewR3"};
    platform::Label labelR1{*this, "labelR1"}, labelR2{*this, "labelR2"}, labelR3{*this, "labelR3"};
    platform::Button quitButton{*this, "quitButton"};

    // The end of a level.
    platform::View completeView{*this, "completeView"};
    platform::Label completeLabelTitle{*this, "completeLabelTitle"};
    platform::Label completeLabelScore{*this, "completeLabelScore"};
    platform::Label completeLabelTarget{*this, "completeLabelTarget"};
    platform::Label completeLabelMessage{*this, "completeLabelMessage"};
    platform::Button completeButtonContinue{*this, "completeButtonContinue"};
    platform::Button completeButtonShare{*this, "completeButtonShare"};
    platform::Button completeButtonLevels{*this, "completeButtonLevels"};

    // Views every transition hides and none shows.
    platform::View levelView{*this, "levelView"};
    platform::View resumeView{*this, "resumeView"};

    std::array<platform::TappableImageView*, 3> pictures{&bImage1, &bImage2, &bImage3};
    std::array<platform::View*, 3> wrongMarks{&viewW1, &viewW2, &viewW3};
    std::array<platform::View*, 3> rightMarks{&viewR1, &viewR2, &viewR3};
    std::array<platform::Label*, 3> rightLabels{&labelR1, &labelR2, &labelR3};

private:
    // Runs `step` on the main queue while the screen lives.
    void queue(void (QuizzViewController::*step)());
    // Runs `step` on the main queue unless the flow started over meanwhile.
    void later(std::function<void(QuizzViewController&)> step);
    void fadeOutIntro();
    void fadeOutCover();
    // Level 1 from the welcome view (Start).
    void playFromStart();
    // The selected level's attempt: the fade to its intro, its first question drawn behind the cover.
    void beginLevel();
    void showQuestion();
    void clearAnswerMarks();
    void presentLevelEnd();
    void refreshLevelButtons();
    // Fades `view` from its alpha to `to`, then runs `then` unless the flow
    // was restarted meanwhile (a quit during a fade).
    void fade(platform::View& view, double to, platform::AnimationCurve curve, std::function<void()> then);
    std::shared_ptr<platform::Timer> restart(std::shared_ptr<platform::Timer>& timer, double seconds,
                                             void (QuizzViewController::*step)());

    QuizContext& context_;
    std::unique_ptr<QuizGame> game_;
    State state_ = State::Welcome;
    // Bumped whenever the flow starts over, so steps queued for an earlier
    // run (a fade's end after a quit) do nothing.
    std::uint64_t flow_ = 0;
    std::shared_ptr<platform::Timer> waitTimer_;
    std::shared_ptr<platform::Timer> waitBeforeTimer_;
    std::vector<platform::NotificationCenter::Token> observers_;
};

}  // namespace quillow::quiz
