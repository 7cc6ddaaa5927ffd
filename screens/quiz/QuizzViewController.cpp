#include "screens/quiz/QuizzViewController.h"

#include "catalogue/CatalogueContent.h"
#include "core/BuildSettings.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

namespace quillow::quiz {

namespace {

using platform::AnimationCurve;
using platform::Colour;

constexpr Colour kGreen{0, 1, 0, 1};
constexpr Colour kDarkGray = Colour::withWhite(1.0 / 3.0, 1);
constexpr double kMarkAlpha = 0.7;

std::unique_ptr<QuizGame> makeGame(QuizContext& context) {
    auto& images = context.images;
    return std::make_unique<QuizGame>(
        buildLevelLists(context.catalogue, catalogue::builtInCatalogueContent(), context.log),
        QuizGame::Services{context.l10n, context.log, context.defaults, context.random},
        [&images](const core::PlantData& plant) { return images.hasImage(plant.image_name); });
}

}  // namespace

QuizzViewController::QuizzViewController(QuizContext& context)
    : ViewControllerBase("QuizzViewController"), context_(context) {}

QuizzViewController::~QuizzViewController() {
    for (auto token : observers_) context_.notifications.removeObserver(token);
    if (waitTimer_) waitTimer_->invalidate();
    if (waitBeforeTimer_) waitBeforeTimer_->invalidate();
}

void QuizzViewController::viewDidLoad() {
    game_ = makeGame(context_);
    game_->loadProgress();
    observers_.push_back(context_.notifications.addObserver(
        platform::NotificationName::applicationDidBecomeActive,
        ifAlive<QuizzViewController>(
            [](QuizzViewController& self, const platform::Notification&) { self.applyPictureBorders(); })));
    observers_.push_back(context_.notifications.addObserver(platform::NotificationName::applicationWillResignActive,
                                                            [](const platform::Notification&) {}));

    for (std::size_t i = 0; i < 3; ++i) {
        for (platform::View* mark : {wrongMarks[i], rightMarks[i]}) {
            mark->setBorderWidth(3);
            mark->setCornerRadius(8);
        }
        rightMarks[i]->setBorderColor(kGreen);
        wrongMarks[i]->setBorderColor(Colour::redColour());
        pictures[i]->setBorderWidth(3);
        pictures[i]->setCornerRadius(8);
        pictures[i]->setUserInteractionEnabled(true);
        pictures[i]->action = [this, i] { imageTapped(static_cast<int>(i)); };
    }
    applyPictureBorders();
    clearAnswerMarks();

    const auto& l10n = context_.l10n;
    feedbackLabel.setText("");
    const std::string correct = l10n.localized("Correct", "label") + "!";
    for (auto* label : rightLabels) label->setText(correct);

    // What the interface description says on the screen's own controls.
    welcomeLabelTitle.setText(l10n.localized("Plant Quiz", "Quiz welcome title"));
    welcomeLabelText.setText(l10n.localized(
        "Name the plant: tap the picture that shows it. Pass a level to unlock the next one.", "Quiz welcome text"));
    welcomeButtonStart.setTitle(l10n.localized("Start the quiz", "Quiz welcome button: play level 1"));
    welcomeButtonResume.setTitle(l10n.localized("Resume", "Quiz welcome button: play the level reached"));
    quitButton.setTitle(l10n.localized("Quit", "Quiz button: back to the levels"));
    completeButtonShare.setTitle(l10n.localized("Share", "Quiz button: share the progress"));
    completeButtonLevels.setTitle(l10n.localized("Levels", "Quiz button: back to the grid of levels"));
    welcomeButtonStart.action = [this] { onWelcomeStart(); };
    welcomeButtonResume.action = [this] { onWelcomeResume(); };
    for (std::size_t i = 0; i < level_button.size(); ++i) {
        level_button[i]->setTitle(std::to_string(i + 1));
        level_button[i]->action = [this, i] { onLevel(static_cast<int>(i) + 1); };
    }
    quitButton.action = [this] { onQuit(); };
    completeButtonContinue.action = [this] { onCompleteNext(); };
    completeButtonShare.action = [this] { onShareButton(); };
    completeButtonLevels.action = [this] { onCompleteLevels(); };

    hideAllViews();
    showWelcome();
}

void QuizzViewController::queue(void (QuizzViewController::*step)()) {
    context_.mainQueue.async(ifAlive<QuizzViewController>([step](QuizzViewController& self) { (self.*step)(); }));
}

std::shared_ptr<platform::Timer> QuizzViewController::restart(std::shared_ptr<platform::Timer>& timer, double seconds,
                                                              void (QuizzViewController::*step)()) {
    if (timer) timer->invalidate();
    timer = context_.runLoop.schedule(
        seconds, false, ifAlive<QuizzViewController>([step](QuizzViewController& self) { (self.*step)(); }));
    return timer;
}

void QuizzViewController::later(std::function<void(QuizzViewController&)> step) {
    context_.mainQueue.async(
        ifAlive<QuizzViewController>([flow = flow_, step = std::move(step)](QuizzViewController& self) {
            if (self.flow_ == flow) step(self);
        }));
}

void QuizzViewController::fade(platform::View& view, double to, AnimationCurve curve, std::function<void()> then) {
    const auto flow = flow_;
    context_.animator.animate(
        kFadeDuration, 0, curve, [&view, to] { view.setAlpha(to); },
        ifAlive<QuizzViewController>([flow, then = std::move(then)](QuizzViewController& self, bool) {
            if (self.flow_ == flow && then) then();
        }));
}

// Actions ------------------------------------------------------------------

void QuizzViewController::onWelcomeStart() { queue(&QuizzViewController::playFromStart); }

void QuizzViewController::onWelcomeResume() {
    context_.mainQueue.async(ifAlive<QuizzViewController>([](QuizzViewController& self) {
        if (self.state_ != State::Welcome) return;
        // Nothing saved: level 1, as Start plays it.
        const int level = self.game_->resumeLevel();
        self.game_->selectLevel(level > 0 ? level : 1);
        self.beginLevel();
    }));
}

void QuizzViewController::onLevel(int tag) {
    context_.mainQueue.async(ifAlive<QuizzViewController>([tag](QuizzViewController& self) {
        if (self.state_ != State::Welcome) return;
        auto& game = *self.game_;
        auto& log = self.context_.log;
        int level = tag;
        if (tag < 1) {
            log.write("Resume current level");
            level = game.resumeLevel();
            if (level < 1) {
                // Level 0 names no level: there is no intro to show.
                log.write("No saved level to resume - staying on the welcome view");
                return;
            }
        } else if (level > game.highestOpenLevel()) {
            log.write("Level #" + std::to_string(level) + " is locked");
            return;
        }
        log.write("Go to level #" + std::to_string(level));
        // Only a level of the table is played.
        if (!game.selectLevel(level)) return;
        self.beginLevel();
    }));
}

void QuizzViewController::imageTapped(int index) {
    context_.mainQueue.async(ifAlive<QuizzViewController>([index](QuizzViewController& self) {
        // Only a question on display takes an answer: a second tap on a shown
        // answer would score it again.
        if (self.state_ != State::Question) return;
        self.state_ = State::AnswerShown;
        const AnswerMarks marks = self.game_->answerTapped(index);
        if (marks.wrong) self.wrongMarks[static_cast<std::size_t>(*marks.wrong)]->setAlpha(kMarkAlpha);
        const auto right = static_cast<std::size_t>(marks.right);
        self.rightMarks[right]->setAlpha(kMarkAlpha);
        self.rightLabels[right]->setAlpha(1);
        self.labelScore.setText(self.game_->scoreText());
        self.restart(self.waitTimer_, marks.delay, &QuizzViewController::waitEnd);
    }));
}

void QuizzViewController::onCompleteNext() { queue(&QuizzViewController::continueAfterLevelEnd); }

void QuizzViewController::onShareButton() { queue(&QuizzViewController::shareQuizProgress); }

void QuizzViewController::onQuit() { queue(&QuizzViewController::showWelcome); }

void QuizzViewController::onCompleteLevels() {
    context_.mainQueue.async(ifAlive<QuizzViewController>([](QuizzViewController& self) {
        if (self.state_ == State::LevelEnd) self.showWelcome();
    }));
}

// The flow -------------------------------------------------------------------

void QuizzViewController::playFromStart() {
    if (state_ != State::Welcome) return;
    game_->selectLevel(1);
    beginLevel();
}

void QuizzViewController::beginLevel() {
    startLevelFromWelcome();
    game_->question = 0;
    showQuestion();
}

void QuizzViewController::hideAllViews() {
    for (platform::View* view : {&resumeView, &welcomeView, &completeView, &levelView, &beforeLevelView}) {
        view->setHidden(true);
    }
}

void QuizzViewController::showWelcome() {
    // Whatever was under way stops: no answer wait or intro outlives a quit.
    ++flow_;
    if (waitTimer_) waitTimer_->invalidate();
    if (waitBeforeTimer_) waitBeforeTimer_->invalidate();
    hideAllViews();
    game_->question = 0;
    game_->score = 0;
    game_->currentLevel = 1;
    welcomeView.setAlpha(1);
    welcomeView.setHidden(false);
    completeView.setHidden(true);
    emptyView.setHidden(true);
    refreshLevelButtons();
    state_ = State::Welcome;
}

void QuizzViewController::refreshLevelButtons() {
    const int open = game_->highestOpenLevel();
    for (std::size_t i = 0; i < level_button.size(); ++i) {
        level_button[i]->setEnabled(static_cast<int>(i) + 1 <= open);
    }
    // With nothing saved Resume would only do what Start does.
    welcomeButtonResume.setEnabled(game_->resumeLevel() > 0);
}

void QuizzViewController::startLevelFromWelcome() {
    state_ = State::WelcomeFade;
    context_.mainQueue.async(ifAlive<QuizzViewController>([](QuizzViewController& self) {
        self.context_.log.write("Start: Fade Welcome View");
        self.emptyView.setHidden(false);
        self.emptyView.setAlpha(1);
        self.fade(self.welcomeView, 0, AnimationCurve::EaseOut, [&self] {
            self.context_.log.write("END: Fade Empty View");
            self.welcomeView.setHidden(true);
            self.welcomeView.setAlpha(0);
            self.showBeforeLevel();
        });
    }));
}

void QuizzViewController::showBeforeLevel() {
    state_ = State::Intro;
    beforeLabel.setText(game_->levelTitle());
    beforeLevelView.setAlpha(0);
    beforeLevelView.setHidden(false);
    emptyView.setHidden(false);
    emptyView.setAlpha(1);
    game_->takeLevelRules();
    for (platform::Label* label : {&beforeLevel_labelObjective, &beforeLevel_label_Ratio}) label->setText(" ");
    for (platform::Label* label : {&beforeLevel_labelObjective, &beforeLevel_label_Ratio, &beforeLevel_Goodluck}) {
        label->setAlpha(0);
    }
    later([](QuizzViewController& self) {
        self.beforeLevelView.setAlpha(0);
        self.fade(self.beforeLevelView, 1, AnimationCurve::EaseIn, [&self] { self.beforeLabel.setAlpha(1); });
    });
    restart(waitBeforeTimer_, kIntroDuration, &QuizzViewController::waitBeforeEnd);
}

void QuizzViewController::waitBeforeEnd() {
    if (state_ != State::Intro) return;
    later([](QuizzViewController& self) {
        if (self.waitBeforeTimer_) self.waitBeforeTimer_->invalidate();
        self.state_ = State::IntroFade;
        self.emptyView.setHidden(false);
        self.emptyView.setAlpha(1);
        self.later([](QuizzViewController& screen) { screen.fadeOutIntro(); });
    });
}

void QuizzViewController::fadeOutIntro() {
    context_.log.write("Start: Fade beforeLevelView");
    beforeLevelView.setHidden(false);
    beforeLevelView.setAlpha(1);
    fade(beforeLevelView, 0, AnimationCurve::EaseOut, [this] {
        context_.log.write("END: Fade beforeLevelView");
        beforeLevelView.setHidden(true);
        beforeLevelView.setAlpha(0);
        later([](QuizzViewController& self) { self.fadeOutCover(); });
    });
}

void QuizzViewController::fadeOutCover() {
    state_ = State::CoverFade;
    context_.log.write("Start: Fade Empty View");
    emptyView.setHidden(false);
    emptyView.setAlpha(1);
    fade(emptyView, 0, AnimationCurve::EaseOut, [this] {
        context_.log.write("END: Fade Empty View");
        emptyView.setHidden(true);
        emptyView.setAlpha(0);
        // The question drawn at the start of the level is in view now.
        state_ = State::Question;
    });
}

void QuizzViewController::clearAnswerMarks() {
    for (std::size_t i = 0; i < 3; ++i) {
        wrongMarks[i]->setAlpha(0);
        rightMarks[i]->setAlpha(0);
        rightLabels[i]->setAlpha(0);
    }
}

void QuizzViewController::showQuestion() {
    clearAnswerMarks();
    const QuizQuestion question = game_->showQuestion();
    for (std::size_t i = 0; i < 3; ++i)
        pictures[i]->setImage(platform::Image{.name = question.pictures[i], .frame = {}});
    feedbackLabel.setText(question.text);
    labelScore.setText(game_->scoreText());
}

void QuizzViewController::waitEnd() {
    if (state_ != State::AnswerShown) return;
    later([](QuizzViewController& self) {
        if (self.game_->question < self.game_->currentMaxQuestions) {
            self.showQuestion();
            self.state_ = State::Question;
        } else {
            self.presentLevelEnd();
        }
    });
}

void QuizzViewController::presentLevelEnd() {
    state_ = State::LevelEnd;
    hideAllViews();
    completeView.setAlpha(1);
    completeView.setHidden(false);
    feedbackLabel.setText("");
    const LevelEndTexts texts = game_->showLevelEnd();
    completeLabelScore.setText(texts.score);
    completeLabelTarget.setText(texts.target);
    completeLabelTitle.setText(texts.title);
    completeLabelMessage.setText(texts.message);
    completeButtonContinue.setTitle(texts.button);
}

void QuizzViewController::continueAfterLevelEnd() {
    if (state_ != State::LevelEnd) return;
    hideAllViews();
    if (game_->currentLevel > kLevelCount) {
        context_.log.write("No more levels - goto main menu! ");
        showWelcome();
        return;
    }
    beginLevel();
}

void QuizzViewController::applyPictureBorders() {
    const Colour colour = context_.screen.darkInterface ? kDarkGray : Colour::black();
    for (auto* picture : pictures) picture->setBorderColor(colour);
    context_.log.write("iOS 13 - darkmode");
}

std::string QuizzViewController::quizProgressText() const {
    const auto& l10n = context_.l10n;
    std::string first = l10n.localized("There is a free game in Quillow", "label");
    std::string second = platform::fillPlaceholders(
        l10n.localized("Reached level {level} !", "Quiz - shared progress; {level} is the level the player is on"),
        {{"level", std::to_string(game_->currentLevel)}});
    const std::string app = l10n.localized("App:\nQuillow", "label");
    if (game_->g_savedComplete && game_->currentLevel > kLevelCount) {
        first = l10n.localized("Wow! I have just beat the free game in Quillow!!", "label");
        second = l10n.localized(" ", "label");
    }
    return first + "\n" + second + "\n" + "\n" + app + "\n" + " " + std::string(core::kStoreLink) + "\n";
}

void QuizzViewController::shareQuizProgress() { context_.share.share(quizProgressText()); }

void QuizzViewController::visitState(platform::FieldVisitor& visitor) {
    if (!game_) return;
    static constexpr std::string_view kStateNames[] = {"Welcome",   "WelcomeFade", "Intro",       "IntroFade",
                                                       "CoverFade", "Question",    "AnswerShown", "LevelEnd"};
    visitor.field("state", std::string(kStateNames[static_cast<int>(state_)]));
    visitor.field("currentLevel", double(game_->currentLevel));
    visitor.field("question", double(game_->question));
    visitor.field("currentMaxQuestions", double(game_->currentMaxQuestions));
    visitor.field("score", double(game_->score));
    visitor.field("correctAnswer", double(game_->correctAnswer));
    visitor.field("savedLevel", double(game_->g_savedLevel));
    visitor.field("reachedLevel", double(game_->g_reachedLevel));
    visitor.field("gameComplete", game_->g_savedComplete);
    // Level buttons above this one are locked.
    visitor.field("highestOpenLevel", double(game_->highestOpenLevel()));
    std::vector<std::string> asked;
    for (const auto& plant : game_->plant_list) asked.push_back(plant->title);
    visitor.field("plant_list", asked);
}

const platform::ActionTable& QuizzViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<QuizzViewController>({
        {"onWelcomeStart:", &QuizzViewController::onWelcomeStart},
        {"onWelcomeResume:", &QuizzViewController::onWelcomeResume},
        {"onLevel:", [](QuizzViewController& quiz) { quiz.onLevel(0); }},
        {"imageTapped1WithSender:", [](QuizzViewController& quiz) { quiz.imageTapped(0); }},
        {"imageTapped2WithSender:", [](QuizzViewController& quiz) { quiz.imageTapped(1); }},
        {"imageTapped3WithSender:", [](QuizzViewController& quiz) { quiz.imageTapped(2); }},
        {"onCompleteNext:", &QuizzViewController::onCompleteNext},
        {"waitComplete:", &QuizzViewController::onCompleteNext},
        {"onShareButton:", &QuizzViewController::onShareButton},
        {"onCompleteLevels:", &QuizzViewController::onCompleteLevels},
        {"onQuit:", &QuizzViewController::onQuit},
        {"onResume:", &QuizzViewController::onResume},
        {"waitEnd:", &QuizzViewController::waitEnd},
        {"waitBeforeEnd:", &QuizzViewController::waitBeforeEnd},
    });
    return table;
}

}  // namespace quillow::quiz
