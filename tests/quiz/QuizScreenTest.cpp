// The quiz tab of the app the hosts run, on the virtual clock: the screen's
// states, its fades and timers, saved progress and sharing.
#include "screens/quiz/QuizzViewController.h"

#include "ScriptedRandom.h"
#include "app/harness/AppHarness.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace quillow::quiz {
namespace {

namespace Key = core::PreferenceKey;
using State = QuizzViewController::State;

// From a level's start to its first question: the welcome fade, the intro,
// its fade and the cover's fade.
constexpr double kToFirstQuestion = 0.75 + 1.5 + 0.75 + 0.75;

// Runs the whole app on a virtual clock with the quiz tab in front. Tests tap controls by name and
// move time on by hand, so a state that lasts 1.5 seconds can be checked just before and just at
// its end without waiting.
struct QuizApp {
    std::unique_ptr<app::AppHarness> app;

    // Everything that shapes the start has to be in place before launch: the random source, the
    // welcome flag and then whatever `saved` writes. `saved` may be empty, which stands for a
    // fresh install.
    explicit QuizApp(const std::function<void(platform::PreferencesStore&)>& saved = {},
                     app::HarnessOptions options = {}) {
        // A fixed seed makes the drawn questions repeat from run to run; a caller who brings a
        // seed or a random source keeps it.
        if (!options.random && !options.seed) options.seed = 19;
        app = std::make_unique<app::AppHarness>(std::move(options));
        app->defaultsStore->setBool(Key::welcome, true);
        if (saved) saved(*app->defaultsStore);
        app->launch();
        app->advance(1);
        EXPECT_TRUE(app->gestures().selectTab(2));
        app->idle();
    }
    QuizzViewController& quiz() const {
        auto* screen = dynamic_cast<QuizzViewController*>(app->screenNamed("QuizzViewController"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    QuizGame& game() const { return quiz().game(); }
    // Tells whether the control took the tap, not whether the screen acted on it: a disabled
    // button gives false, while a picture tapped during the intro gives true and changes nothing.
    bool tap(std::string_view name) const {
        const bool done = static_cast<bool>(app->gestures().tap(name));
        app->idle();
        return done;
    }
    void advance(double seconds) const { app->advance(seconds); }
    // A wrong answer is the picture after the right one, wrapping round: if 2 is right, (2 + 1) %
    // 3 = 0 is tapped. The buttons count from 1, so index 0 is "bImage1". The time added is
    // exactly the wait for that kind of answer, so on return the next question or the level's end
    // is showing.
    void answer(bool right) const {
        const int index = right ? game().correctAnswer : (game().correctAnswer + 1) % 3;
        ASSERT_TRUE(tap("bImage" + std::to_string(index + 1)));
        advance(right ? 0.5 : 1.25);
    }
    // Plays the rest of the level: `right` of its questions right, the others wrong.
    void playLevel(int right) const {
        // The loop gives as many answers as the whole level has questions, so it has to begin at
        // the first one. On level 1, playLevel(6) answers six right and then two wrong, 6 of 8.
        const int questions = game().currentMaxQuestions;
        for (int q = 0; q < questions; ++q) {
            ASSERT_EQ(quiz().state(), State::Question) << "question " << q + 1;
            answer(q < right);
        }
    }
    // For buttons that begin a level: the 3.75 seconds carry the screen through its fades and
    // intro, so answer() can follow directly.
    void start(std::string_view button) const {
        ASSERT_TRUE(tap(button));
        advance(kToFirstQuestion);
    }
    // Looks in this app's own log, so a second QuizApp in the same test does not see the lines of
    // the first.
    bool logged(std::string_view line) const { return app->log.contains(line); }
};

TEST(QuizScreenTest, AFreshInstallOffersLevelOneAndDimsResume) {
    QuizApp q;
    auto& quiz = q.quiz();
    EXPECT_TRUE(q.logged("levelKey loaded = NOT FOUND"));
    EXPECT_TRUE(q.logged("gameComplete loaded = NOT FOUND"));
    EXPECT_EQ(quiz.state(), State::Welcome);
    EXPECT_FALSE(quiz.welcomeView.isHidden());
    EXPECT_TRUE(quiz.l1.isEnabled());
    // The buttons are indexed from 0, so 1 to 8 are levels 2 to 9.
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(quiz.level_button[static_cast<std::size_t>(i)]->isEnabled());
    EXPECT_EQ(quiz.labelR2.text(), "Correct!");
    // A locked level is refused like any disabled control, and the action checks too.
    EXPECT_FALSE(q.tap("l3"));
    // Calling the action directly goes round the disabled button and reaches the check inside the
    // action.
    quiz.onLevel(3);
    q.app->idle();
    EXPECT_TRUE(q.logged("Level #3 is locked"));
    EXPECT_EQ(quiz.state(), State::Welcome);

    // Nothing to resume: the button is off; the action itself plays level 1.
    EXPECT_FALSE(quiz.welcomeButtonResume.isEnabled());
    EXPECT_FALSE(q.tap("welcomeButtonResume"));
    EXPECT_EQ(quiz.state(), State::Welcome);
    quiz.onWelcomeResume();
    q.app->idle();
    q.advance(kToFirstQuestion);
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 1");
    EXPECT_EQ(q.game().currentMaxQuestions, 8);
    EXPECT_EQ(quiz.state(), State::Question);
    EXPECT_EQ(q.game().question, 1);
    EXPECT_EQ(quiz.labelScore.text(), "Score 0");
    EXPECT_FALSE(quiz.feedbackLabel.text().empty());
}

// The fades and timers of a level's start, each at its time.
TEST(QuizScreenTest, ALevelStartsThroughItsFadesAndIntro) {
    QuizApp q;
    auto& quiz = q.quiz();
    ASSERT_TRUE(q.tap("welcomeButtonStart"));
    EXPECT_EQ(quiz.state(), State::WelcomeFade);
    EXPECT_FALSE(quiz.emptyView.isHidden());
    // The first question is drawn at once, behind the cover.
    EXPECT_EQ(q.game().question, 1);
    // The alpha already reads its final 0 though the fade has only begun. The progress of a fade
    // shows in isHidden(), which changes when the time is up, and in the state.
    EXPECT_EQ(quiz.welcomeView.alpha(), 0);
    ASSERT_TRUE(quiz.welcomeView.lastChangeTiming());
    EXPECT_EQ(quiz.welcomeView.lastChangeTiming()->duration, 0.75);
    EXPECT_EQ(quiz.welcomeView.lastChangeTiming()->curve, platform::AnimationCurve::EaseOut);
    // 0.74 and then 0.01 land on the two sides of the 0.75 second mark, so a fade that ends early
    // or late fails.
    q.advance(0.74);
    EXPECT_FALSE(quiz.welcomeView.isHidden());
    q.advance(0.01);
    EXPECT_TRUE(quiz.welcomeView.isHidden());
    EXPECT_EQ(quiz.state(), State::Intro);
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 1");
    EXPECT_EQ(quiz.beforeLevelView.lastChangeTiming()->curve, platform::AnimationCurve::EaseIn);
    EXPECT_TRUE(quiz.hasWaitBeforeTimer());
    // The question under the cover takes no answer yet.
    ASSERT_TRUE(q.tap("bImage1"));
    // The tap itself succeeded, so the missing log line is what shows that the answer never
    // reached the game.
    EXPECT_FALSE(q.logged("Button #0 Pressed"));
    EXPECT_EQ(quiz.state(), State::Intro);
    q.advance(1.49);
    EXPECT_EQ(quiz.state(), State::Intro);
    q.advance(0.01);
    EXPECT_EQ(quiz.state(), State::IntroFade);
    q.advance(0.75);
    EXPECT_EQ(quiz.state(), State::CoverFade);
    EXPECT_TRUE(quiz.beforeLevelView.isHidden());
    q.advance(0.75);
    EXPECT_EQ(quiz.state(), State::Question);
    EXPECT_TRUE(quiz.emptyView.isHidden());
    EXPECT_FALSE(quiz.hasWaitBeforeTimer());
    for (const char* line : {"Start: Fade Welcome View", "Start: Fade beforeLevelView", "END: Fade beforeLevelView",
                             "Start: Fade Empty View", "END: Fade Empty View"}) {
        EXPECT_TRUE(q.logged(line)) << line;
    }
}

TEST(QuizScreenTest, AnAnswerShowsItsMarksForItsWaitAndTakesNoSecondTap) {
    QuizApp q;
    auto& quiz = q.quiz();
    q.start("welcomeButtonStart");
    const int right = q.game().correctAnswer;
    const int wrong = (right + 1) % 3;
    ASSERT_TRUE(q.tap("bImage" + std::to_string(wrong + 1)));
    EXPECT_EQ(quiz.state(), State::AnswerShown);
    EXPECT_DOUBLE_EQ(quiz.wrongMarks[static_cast<std::size_t>(wrong)]->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(quiz.rightMarks[static_cast<std::size_t>(right)]->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(quiz.rightLabels[static_cast<std::size_t>(right)]->alpha(), 1);
    // The picture tapped gets the wrong mark only; the right mark goes to the correct picture.
    EXPECT_DOUBLE_EQ(quiz.rightMarks[static_cast<std::size_t>(wrong)]->alpha(), 0);
    // Tapping the right picture now would score a shown answer: ignored.
    ASSERT_TRUE(q.tap("bImage" + std::to_string(right + 1)));
    EXPECT_EQ(q.game().score, 0);
    EXPECT_TRUE(quiz.hasWaitTimer());
    // The wait after a wrong answer is 1.25 seconds: at 1.24 the old question still stands, and
    // the last 0.01 brings the next.
    q.advance(1.24);
    EXPECT_EQ(q.game().question, 1);
    q.advance(0.01);
    EXPECT_EQ(q.game().question, 2);
    EXPECT_EQ(quiz.state(), State::Question);
    // The marks must be cleared with the new question, or the last answer would show on its
    // pictures.
    for (auto* mark : quiz.wrongMarks) EXPECT_EQ(mark->alpha(), 0);

    q.answer(true);
    EXPECT_EQ(q.game().question, 3);
    EXPECT_EQ(quiz.labelScore.text(), "Score 1");
}

TEST(QuizScreenTest, SavedLevelFourResumesAtLevelFour) {
    QuizApp q([](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, 4); });
    auto& quiz = q.quiz();
    EXPECT_TRUE(q.logged("levelKey loaded = 4"));
    EXPECT_TRUE(quiz.l4.isEnabled());
    // The saved number is the highest level open, not the highest one passed: 4 opens level 4 and
    // leaves 5 locked.
    EXPECT_FALSE(quiz.l5.isEnabled());
    EXPECT_TRUE(quiz.welcomeButtonResume.isEnabled());
    q.start("welcomeButtonResume");
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 4");
    EXPECT_EQ(q.game().currentMaxQuestions, 12);
    // Level 4 has photos enough of its own: it borrows none.
    const auto& level4 = q.game().plant_list_all()[3];
    for (const auto& plant : q.game().plant_list) {
        // This compares the record references themselves, so the plants in play must be the very
        // records of the level's list.
        EXPECT_NE(std::find(level4.begin(), level4.end(), plant), level4.end()) << plant->title;
    }
    // 12 of 12 is 100%, which gives the "Excellent!" text and saves level 5 as the next one.
    q.playLevel(12);
    EXPECT_EQ(quiz.completeLabelMessage.text(), "Excellent! Level 5 is unlocked \U0001F973");
    EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevel), 5);
}

TEST(QuizScreenTest, StartAfterPlayingLevelFivePlaysLevelOne) {
    QuizApp q([](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, 5); });
    ASSERT_TRUE(q.tap("l5"));
    EXPECT_TRUE(q.logged("Go to level #5"));
    q.advance(kToFirstQuestion);
    q.answer(true);
    ASSERT_TRUE(q.tap("quitButton"));
    EXPECT_EQ(q.quiz().state(), State::Welcome);
    EXPECT_FALSE(q.quiz().hasWaitTimer());
    // Start goes to level 1 whatever was played or saved before, unlike Resume, which follows the
    // saved level.
    q.start("welcomeButtonStart");
    EXPECT_EQ(q.quiz().beforeLabel.text(), "Level 1");
    const auto& level1 = q.game().plant_list_all()[0];
    for (const auto& plant : q.game().plant_list) {
        EXPECT_NE(std::find(level1.begin(), level1.end(), plant), level1.end()) << plant->title;
    }
    EXPECT_EQ(q.game().score, 0);
}

TEST(QuizScreenTest, AFailedLevelIsPlayedAgainFromItsFirstQuestion) {
    QuizApp q;
    auto& quiz = q.quiz();
    q.start("welcomeButtonStart");
    // 6 of 8 is 75%, just under the 80% that level 1 asks for.
    q.playLevel(6);
    EXPECT_EQ(quiz.state(), State::LevelEnd);
    EXPECT_FALSE(quiz.completeView.isHidden());
    EXPECT_EQ(quiz.completeLabelTitle.text(), "End of Level 1");
    EXPECT_EQ(quiz.completeLabelScore.text(), "Your score 75%");
    EXPECT_EQ(quiz.completeLabelTarget.text(), "You needed 80%");
    EXPECT_EQ(quiz.completeButtonContinue.title(), "Touch here to try again");
    EXPECT_EQ(quiz.feedbackLabel.text(), "");
    // A failed level writes nothing, so a fresh install still has no saved level afterwards.
    EXPECT_FALSE(core::storedInteger(*q.app->defaultsStore, Key::quizLevel));

    // After a failure the continue button starts the same level over, with the question count and
    // the score reset.
    q.start("completeButtonContinue");
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 1");
    EXPECT_EQ(q.game().question, 1);
    EXPECT_EQ(q.game().score, 0);
    EXPECT_TRUE(quiz.completeView.isHidden());
    // 7 of 8 is 87.5%, the lowest score that passes level 1, since 6 of 8 falls short.
    q.playLevel(7);
    EXPECT_EQ(quiz.completeLabelMessage.text(), "Nice! Level 2 is unlocked \U0001F603");
    EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevel), 2);
}

TEST(QuizScreenTest, FinishingLevelNineSharesTheWinAndReturnsToTheWelcome) {
    QuizApp q([](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, 9); });
    auto& quiz = q.quiz();
    // Before the finish the share text names the level reached.
    EXPECT_EQ(quiz.quizProgressText(), "There is a free game in Quillow\nReached level 1 !\n\nApp:\nQuillow\n "
                                       "https://quillow.app/store\n");
    q.start("l9");
    // 16 of 20 is exactly the 80% needed, so this also checks that reaching the mark is enough.
    q.playLevel(16);
    EXPECT_EQ(quiz.completeLabelMessage.text(), "Wow! You finished the game! \U0001F44F\U0001F973");
    EXPECT_TRUE(q.logged("Congratulation! You finished the game!"));
    EXPECT_EQ(core::storedBool(*q.app->defaultsStore, Key::quizAllPassed), true);
    // There is no level 10 to save, so the finish is recorded by its own flag and the level stays
    // at 9.
    EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevel), 9);
    ASSERT_TRUE(q.tap("completeButtonShare"));
    ASSERT_EQ(q.app->share.shared.size(), 1u);
    EXPECT_EQ(q.app->share.shared[0],
              "Wow! I have just beat the free game in Quillow!!\n \n\nApp:\nQuillow\n https://quillow.app/store\n");
    ASSERT_TRUE(q.tap("completeButtonContinue"));
    EXPECT_TRUE(q.logged("No more levels - goto main menu! "));
    EXPECT_EQ(quiz.state(), State::Welcome);
    // Every level is open once the game is finished.
    for (auto* button : quiz.level_button) EXPECT_TRUE(button->isEnabled());
}

TEST(QuizScreenTest, SharingAfterPassingLevelThreeNamesLevelFour) {
    QuizApp q([](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, 3); });
    q.start("l3");
    q.playLevel(10);
    // Passing moves the current level on at once, before the continue button is touched, and the
    // share text takes its number from there.
    EXPECT_EQ(q.game().currentLevel, 4);
    ASSERT_TRUE(q.tap("completeButtonShare"));
    ASSERT_EQ(q.app->share.shared.size(), 1u);
    // The first 50 characters are the two opening lines with their line breaks, 32 and 18 long.
    EXPECT_EQ(q.app->share.shared[0].substr(0, 50), "There is a free game in Quillow\nReached level 4 !\n");
}

TEST(QuizScreenTest, QuittingDuringTheIntroLeavesNothingPending) {
    QuizApp q;
    auto& quiz = q.quiz();
    ASSERT_TRUE(q.tap("welcomeButtonStart"));
    // One second is the 0.75 of the welcome fade and 0.25 of the intro, so the intro's timer is
    // still running when the quiz is left.
    q.advance(1.0);
    ASSERT_EQ(quiz.state(), State::Intro);
    quiz.onQuit();
    q.app->idle();
    EXPECT_EQ(quiz.state(), State::Welcome);
    EXPECT_FALSE(quiz.hasWaitBeforeTimer());
    // Five seconds is more than the 2.75 that were left until the first question, so a timer or
    // fade that outlived the quit would show up here.
    q.advance(5);
    EXPECT_EQ(quiz.state(), State::Welcome);
    EXPECT_FALSE(quiz.welcomeView.isHidden());
    EXPECT_TRUE(quiz.emptyView.isHidden());
}

TEST(QuizScreenTest, OnLevelWithoutATagOrASavedLevelStaysOnTheWelcome) {
    QuizApp q;
    // Sent by name, the action has no button and so no tag to take a level from; it falls back to
    // the saved level, and here there is none.
    ASSERT_TRUE(q.quiz().performAction("onLevel:"));
    q.app->idle();
    EXPECT_TRUE(q.logged("Resume current level"));
    EXPECT_TRUE(q.logged("No saved level to resume - staying on the welcome view"));
    EXPECT_EQ(q.quiz().state(), State::Welcome);
}

// Saved level 5, then level 2 replayed and passed: "levelKey" moves back to
// 3, yet level 5 stays open, now and after a restart.
TEST(QuizScreenTest, ReplayingALowerLevelLocksNothingThatWasOpen) {
    QuizApp q([](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, 5); });
    auto& quiz = q.quiz();
    q.start("l2");
    q.playLevel(10);
    // Two values are kept apart: "levelKey" follows the last level passed, even downwards, while
    // the level reached holds the highest one opened. The locks depend on both.
    EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevel), 3);
    EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevelReached), 5);
    ASSERT_TRUE(q.tap("completeButtonLevels"));
    EXPECT_EQ(quiz.state(), State::Welcome);
    EXPECT_TRUE(quiz.l5.isEnabled());
    EXPECT_FALSE(quiz.l6.isEnabled());
    q.start("l5");
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 5");

    struct Case {
        std::optional<platform::PreferenceValue> reached;
        bool l5Open;
    };
    // Each case restarts with "levelKey" at 3, so only a valid level reached of 5 can open level
    // 5. 4294967301 is 2^32 + 5 and would turn into 5 if it were cut to 32 bits before the range
    // check.
    const Case cases[] = {
        {platform::PreferenceValue(std::int64_t{5}), true},
        {std::nullopt, false},
        {platform::PreferenceValue("5"), false},                       // wrong type: nothing
        {platform::PreferenceValue(std::int64_t{4294967301}), false},  // out of range: nothing
    };
    for (const Case& c : cases) {
        QuizApp again([&c](platform::PreferencesStore& store) {
            store.setInteger(Key::quizLevel, 3);
            if (c.reached) store.setValue(Key::quizLevelReached, *c.reached);
        });
        EXPECT_EQ(again.quiz().l5.isEnabled(), c.l5Open)
            << (c.reached ? c.reached->textValue().value_or("?") : "(absent)");
        // A bad or absent level reached takes nothing away: the saved level 3 still opens its
        // button.
        EXPECT_TRUE(again.quiz().l3.isEnabled());
    }
}

// A stored level that names no level counts as nothing saved: neither the
// grid, nor Resume, nor `onLevel:` without a tag plays it or writes after it.
TEST(QuizScreenTest, AStoredLevelOutsideTheGameCountsAsNothingSaved) {
    struct Case {
        std::int64_t stored;
        // At least 1, because level 1 is open even when nothing valid is saved.
        int highestOpen;
        std::string resumed;  // the intro `onLevel:` without a tag shows; empty: stays on the welcome
    };
    // 2^32 + 3 would read as level 3 if cut to 32 bits, so the range has to be checked on the full
    // 64-bit value.
    const Case cases[] = {
        {4294967299, 1, ""},           // 2^32 + 3
        {4611686018427387904, 1, ""},  // 2^62
        {42, 1, ""},
        {0, 1, ""},
        {-3, 1, ""},
        {10, 9, "Level 9"},  // past the last level: the last one
        {4, 4, "Level 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QuizApp q([&c](platform::PreferencesStore& store) { store.setInteger(Key::quizLevel, c.stored); });
        auto& quiz = q.quiz();
        // 10 is accepted although there are only nine levels; it then counts as level 9.
        const bool refused = c.stored < 1 || c.stored > 10;
        // Comparing with `refused` checks both directions: the line must be there for a bad value
        // and must be absent for a good one.
        EXPECT_EQ(q.logged("Quiz: the stored \"levelKey\" " + std::to_string(c.stored) +
                           " is not a level (1 to 10) - nothing saved"),
                  refused);
        EXPECT_EQ(q.logged("levelKey loaded = NOT FOUND"), refused);
        EXPECT_EQ(q.game().highestOpenLevel(), c.highestOpen);
        for (std::size_t i = 0; i < quiz.level_button.size(); ++i) {
            // Index i is level i + 1, so with a highest open level of 4 the indexes 0 to 3 are
            // enabled.
            EXPECT_EQ(quiz.level_button[i]->isEnabled(), static_cast<int>(i) < c.highestOpen) << i + 1;
        }
        EXPECT_EQ(quiz.welcomeButtonResume.isEnabled(), !refused);
        ASSERT_TRUE(quiz.performAction("onLevel:"));
        q.app->idle();
        // Time runs on for the refused values too, so a level started by mistake would have
        // reached its first question by now.
        q.advance(kToFirstQuestion);
        if (c.resumed.empty()) {
            EXPECT_EQ(quiz.state(), State::Welcome);
            EXPECT_TRUE(q.logged("No saved level to resume - staying on the welcome view"));
        } else {
            EXPECT_EQ(quiz.beforeLabel.text(), c.resumed);
            EXPECT_EQ(quiz.state(), State::Question);
            // The number starts after the six characters of "Level ", so "Level 9" gives 9.
            EXPECT_EQ(q.game().currentLevel, std::stoi(c.resumed.substr(6)));
        }
        // Reading a stored value must not correct it: even the 10 that plays as level 9 is still
        // 10 in the preferences.
        EXPECT_EQ(core::storedInteger(*q.app->defaultsStore, Key::quizLevel), c.stored);
    }
}

TEST(QuizScreenTest, TheEndOfALevelLeadsBackToTheLevels) {
    QuizApp q;
    auto& quiz = q.quiz();
    EXPECT_EQ(quiz.completeButtonLevels.title(), "Levels");
    // Only the end of a level has the way back.
    quiz.onCompleteLevels();
    q.app->idle();
    EXPECT_EQ(quiz.state(), State::Welcome);
    q.start("welcomeButtonStart");
    // The action is called in the middle of a question and must leave the game running; it acts
    // only at a level's end.
    quiz.onCompleteLevels();
    q.app->idle();
    EXPECT_EQ(quiz.state(), State::Question);
    q.playLevel(8);
    ASSERT_EQ(quiz.state(), State::LevelEnd);
    ASSERT_TRUE(q.tap("completeButtonLevels"));
    EXPECT_EQ(quiz.state(), State::Welcome);
    EXPECT_FALSE(quiz.welcomeView.isHidden());
    EXPECT_TRUE(quiz.completeView.isHidden());
    // Going back to the levels has to refresh the buttons: the pass just saved opens level 2 and
    // gives Resume something to resume.
    EXPECT_TRUE(quiz.l2.isEnabled());
    EXPECT_TRUE(quiz.welcomeButtonResume.isEnabled());
    q.start("welcomeButtonResume");
    EXPECT_EQ(quiz.beforeLabel.text(), "Level 2");
}

TEST(QuizScreenTest, PictureFramesFollowTheInterfaceStyle) {
    // Each style gets its own app, since the style is an option set before launch.
    for (bool dark : {false, true}) {
        app::HarnessOptions options;
        options.darkInterface = dark;
        QuizApp q({}, options);
        q.app->postActive();
        q.app->idle();
        const auto expected = dark ? platform::Colour::withWhite(1.0 / 3.0, 1) : platform::Colour::black();
        for (auto* picture : q.quiz().pictures) EXPECT_EQ(picture->borderColor(), expected);
        // The marks' frames stay green and red in both styles; only the frames of the pictures
        // change.
        EXPECT_EQ(q.quiz().viewR1.borderColor(), (platform::Colour{0, 1, 0, 1}));
        EXPECT_EQ(q.quiz().viewW1.borderColor(), platform::Colour::redColour());
        EXPECT_TRUE(q.logged("iOS 13 - darkmode"));
    }
}

}  // namespace
}  // namespace quillow::quiz
