// The quiz's rules on their own: the level table, the question draw, scoring,
// the end-of-level judgement and the saved progress.
#include "quiz/QuizGame.h"

#include "ScriptedRandom.h"
#include "app/harness/AppHarness.h"
#include "catalogue/CatalogueContent.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"
#include "platform/ui/ImageLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace quillow::quiz {
namespace {

using testing::ScriptedRandom;
namespace Key = core::PreferenceKey;

class IdentityLocalization final : public platform::Localization {
public:
    std::string localized(std::string_view key, std::string_view) const override { return std::string(key); }
};

core::PlantRef plant(int id, std::string title) {
    auto record = std::make_shared<core::PlantData>();
    record->unique_id = id;
    record->title = std::move(title);
    record->image_name = "pic" + std::to_string(id) + ".png";
    return record;
}

// Nine small levels of made-up plants (ids level*100 + i); `pictured` says
// which have a photo (all by default).
struct Fixture {
    platform::Log log;
    platform::PreferencesStore store{log};
    IdentityLocalization l10n;
    ScriptedRandom scripted;
    platform::SeededRandomSource seeded{20261218};
    std::set<int> missingPhotos;

    QuizLevelSet levels(int perLevel = 9) {
        QuizLevelSet set;
        for (int level = 1; level <= kLevelCount; ++level) {
            core::PlantList list;
            for (int i = 0; i < perLevel; ++i) {
                const int id = level * 100 + i;
                list.push_back(plant(id, "Plant " + std::to_string(id)));
            }
            set.levels.push_back(std::move(list));
        }
        return set;
    }
    QuizGame game(QuizLevelSet set, platform::RandomSource& random) {
        return QuizGame(std::move(set), {l10n, log, store, random},
                        [this](const core::PlantData& p) { return !missingPhotos.contains(p.unique_id); });
    }
    QuizGame game(platform::RandomSource& random) { return game(levels(), random); }
};

TEST(QuizLevelsTest, EveryTitleOfTheNineListsIsACataloguePlant) {
    app::AppHarness app;
    const auto set = buildLevelLists(app.catalogue, catalogue::builtInCatalogueContent(), app.log);
    EXPECT_FALSE(app.log.contains("Quiz: no catalogue plant"));
    ASSERT_EQ(set.levels.size(), 9u);
    const std::vector<std::size_t> sizes{11, 11, 9, 11, 11, 11, 11, 11, 44};
    std::set<int> distinct;
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(set.levels[i].size(), sizes[i]) << "level " << i + 1;
        for (const auto& record : set.levels[i]) distinct.insert(record->unique_id);
    }
    EXPECT_EQ(distinct.size(), 97u);
    // The typographic apostrophe is part of the key.
    EXPECT_EQ(levelTitles(5).back(), "Baby\u2019s Tears");
    EXPECT_EQ(levelTitles(6)[4], "Bird\u2019s Nest Fern");
    // Level 9 opens with levels 6, 7 and 8 in order.
    EXPECT_EQ(levelTitles(9)[0], "Chinese Money Plant");
    EXPECT_EQ(levelTitles(9)[11], "Fishbone Cactus");
    EXPECT_EQ(levelTitles(9)[33], "String of Buttons");
    EXPECT_EQ(set.sameSpeciesIds.size(), kSameSpeciesPhotos.size());
    // The records are the catalogue's own, not copies.
    EXPECT_EQ(set.levels[0][0], app.catalogue.entry(set.levels[0][0]->unique_id));
}

struct LevelEndCase {
    int level;
    int score;
    int questions;
    std::string scoreText;
    std::string message;
    std::string button;
    std::optional<std::int64_t> levelKey;
    std::optional<bool> finished;
    int levelAfter;
};

void PrintTo(const LevelEndCase& c, std::ostream* os) {
    *os << "level " << c.level << ", " << c.score << " of " << c.questions;
}

class QuizLevelEndTest : public ::testing::TestWithParam<LevelEndCase> {};

TEST_P(QuizLevelEndTest, JudgesTheAttemptAndSavesAPass) {
    const auto& c = GetParam();
    Fixture f;
    if (c.level == 9) f.store.setInteger(Key::quizLevel, 9);
    auto game = f.game(f.seeded);
    game.selectLevel(c.level);
    game.takeLevelRules();
    ASSERT_EQ(game.currentMaxQuestions, c.questions);
    game.question = c.questions;
    game.score = c.score;
    const auto texts = game.showLevelEnd();
    EXPECT_EQ(texts.score, c.scoreText);
    EXPECT_EQ(texts.target,
              "You needed " + std::to_string(objective_list[static_cast<std::size_t>(c.level - 1)]) + "%");
    EXPECT_EQ(texts.title, "End of Level " + std::to_string(c.level));
    EXPECT_EQ(texts.message, c.message);
    EXPECT_EQ(texts.button, c.button);
    EXPECT_EQ(core::storedInteger(f.store, Key::quizLevel), c.levelKey);
    EXPECT_EQ(core::storedBool(f.store, Key::quizAllPassed), c.finished);
    EXPECT_EQ(game.currentLevel, c.levelAfter);
    EXPECT_EQ(game.score, 0);
}

const std::string kTryAgain = "Touch here to try again";
const std::string kFailMessage = "% will unlock the next level. \nYou can do it \U0001F4AA";

INSTANTIATE_TEST_SUITE_P(
    PassMarks, QuizLevelEndTest,
    ::testing::Values(
        LevelEndCase{1, 6, 8, "Your score 75%", "A score above 80" + kFailMessage, kTryAgain, {}, {}, 1},
        // 87.5 rounds half away from zero.
        LevelEndCase{1, 7, 8, "Your score 88%", "Nice! Level 2 is unlocked \U0001F603", "Start next level", 2, {}, 2},
        LevelEndCase{
            2, 9, 10, "Your score 90%", "Superb! Level 3 is unlocked \U0001F601", "Start next level", 3, {}, 3},
        LevelEndCase{
            2, 10, 10, "Your score 100%", "Excellent! Level 3 is unlocked \U0001F973", "Start next level", 3, {}, 3},
        LevelEndCase{8, 10, 12, "Your score 83%", "A score above 85" + kFailMessage, kTryAgain, {}, {}, 8},
        LevelEndCase{
            8, 11, 12, "Your score 92%", "Superb! Level 9 is unlocked \U0001F601", "Start next level", 9, {}, 9},
        LevelEndCase{9,
                     15,
                     20,
                     "Your score 75%",
                     "To complete this level, get 80%.\nYou can do it \U0001F4AA",
                     kTryAgain,
                     9,
                     {},
                     9},
        // The pass mark itself passes; the finished game keeps "levelKey" as it was.
        LevelEndCase{9, 16, 20, "Your score 80%", "Wow! You finished the game! \U0001F44F\U0001F973",
                     "Start next level", 9, true, 10}));

TEST(QuizGameTest, PassingALevelBelowTheSavedOneStillWritesTheNextLevel) {
    Fixture f;
    f.store.setInteger(Key::quizLevel, 7);
    auto game = f.game(f.seeded);
    game.selectLevel(2);
    game.takeLevelRules();
    game.question = 10;
    game.score = 10;
    game.showLevelEnd();
    EXPECT_EQ(core::storedInteger(f.store, Key::quizLevel), 3);
    // The next level's list is in play at once.
    EXPECT_EQ(game.plant_list.front()->unique_id / 100, 3);
}

TEST(QuizGameTest, ALevelOutsideTheTableOnlyLogs) {
    Fixture f;
    auto game = f.game(f.seeded);
    game.selectLevel(3);
    game.score = 2;
    for (int n : {0, 10, -1}) {
        game.selectLevel(n);
        EXPECT_TRUE(f.log.contains("Unexpected level : not found  -- level #" + std::to_string(n)));
    }
    EXPECT_EQ(game.currentLevel, 3);
    EXPECT_EQ(game.score, 2);
}

TEST(QuizGameTest, WrongTypedProgressReadsAsNone) {
    Fixture f;
    f.store.setString(Key::quizLevel, "4");
    f.store.setInteger(Key::quizAllPassed, 1);
    auto game = f.game(f.seeded);
    game.loadProgress();
    EXPECT_EQ(game.g_savedLevel, 0);
    EXPECT_FALSE(game.g_savedComplete);
    EXPECT_TRUE(f.log.contains("levelKey loaded = NOT FOUND"));
    EXPECT_TRUE(f.log.contains("gameComplete loaded = NOT FOUND"));

    f.store.setInteger(Key::quizLevel, 4);
    f.store.setBool(Key::quizAllPassed, false);
    game.loadProgress();
    EXPECT_EQ(game.g_savedLevel, 4);
    EXPECT_TRUE(f.log.contains("levelKey loaded = 4"));
    EXPECT_TRUE(f.log.contains("gameComplete loaded = false"));
}

TEST(QuizGameTest, AnswersScoreAndSetTheirWait) {
    Fixture f;
    auto game = f.game(f.seeded);
    game.showQuestion();
    const int right = game.correctAnswer;
    const int wrong = (right + 1) % 3;
    auto marks = game.answerTapped(wrong);
    EXPECT_EQ(marks.wrong, wrong);
    EXPECT_EQ(marks.right, right);
    EXPECT_DOUBLE_EQ(marks.delay, 1.25);
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(game.lastCorrect);
    EXPECT_TRUE(f.log.contains("Button #" + std::to_string(wrong) + " Pressed"));

    game.showQuestion();
    marks = game.answerTapped(game.correctAnswer);
    EXPECT_FALSE(marks.wrong);
    EXPECT_DOUBLE_EQ(marks.delay, 0.5);
    EXPECT_EQ(game.scoreText(), "Score 1");
    EXPECT_TRUE(game.lastCorrect);
}

TEST(QuizGameTest, ARightAnswerIsNeverAskedAgainAtOnceAWrongOneMayBe) {
    for (bool right : {true, false}) {
        Fixture f;
        // Three pictured plants in the whole quiz: once each was asked, the
        // fourth question may ask any of them.
        for (int level = 1; level <= kLevelCount; ++level) {
            for (int i = 0; i < 9; ++i) {
                if (level > 1 || i > 2) f.missingPhotos.insert(level * 100 + i);
            }
        }
        auto game = f.game(f.scripted);
        // Each draw: two shuffle steps (2, 1 keep the order; 0, 1 bring the
        // last plant to the front), then the place of the plant asked.
        f.scripted.values = {2, 1, 0, 2, 1, 0, 2, 1, 0, 0, 1, 0};
        for (int q = 0; q < 3; ++q) {
            game.showQuestion();
            game.answerTapped(q < 2 || right ? game.correctAnswer : (game.correctAnswer + 1) % 3);
        }
        ASSERT_EQ(game.lastQuestion, "Plant 102");
        game.showQuestion();
        if (right) {
            EXPECT_NE(game.lastQuestion, "Plant 102");
            EXPECT_TRUE(f.log.contains("Don't ask the same question twice - FIXED"));
        } else {
            EXPECT_EQ(game.lastQuestion, "Plant 102");
            EXPECT_FALSE(f.log.contains("Don't ask the same question twice"));
        }
        EXPECT_EQ(game.shownPlants()[static_cast<std::size_t>(game.correctAnswer)]->title, game.lastQuestion);
    }
}

std::vector<int> idsOf(const core::PlantList& plants) {
    std::vector<int> ids;
    for (const auto& plant : plants) ids.push_back(plant->unique_id);
    return ids;
}

// One attempt at `level`, answered right where `rightAt(question)` says, with
// `check` run on each question drawn: the plants asked in order, which
// answers were right and how many questions showed each plant.
struct Attempt {
    std::vector<int> asked;
    std::vector<bool> right;
    std::map<int, int> onScreen;
    int questions = 0;
};
Attempt playAttempt(QuizGame& game, int level, const std::function<bool(int)>& rightAt,
                    const std::function<void(const QuizQuestion&)>& check = {}) {
    Attempt attempt;
    game.selectLevel(level);
    game.takeLevelRules();
    game.question = 0;
    attempt.questions = game.currentMaxQuestions;
    for (int q = 0; q < attempt.questions; ++q) {
        const auto question = game.showQuestion();
        if (check) check(question);
        for (const auto& plant : game.shownPlants()) {
            if (plant) ++attempt.onScreen[plant->unique_id];
        }
        attempt.asked.push_back(game.shownPlants()[static_cast<std::size_t>(game.correctAnswer)]->unique_id);
        attempt.right.push_back(rightAt(q));
        game.answerTapped(attempt.right.back() ? game.correctAnswer : (game.correctAnswer + 1) % 3);
    }
    return attempt;
}

// Attempts at every level of the real catalogue with its real photos, played
// perfectly, badly and half and half: three different plants with a photo
// each question, the asked one among them and from the level (or borrowed for
// it), never twice in a row after a right answer, never two photos of one
// species together; and per attempt at least five different plants asked, no
// picture on screen in more than half of the questions, and the level's own
// plants asked before borrowed ones.
TEST(QuizGameTest, EveryLevelOfTheRealCatalogueIsAFairGame) {
    app::AppHarness app;
    auto set = buildLevelLists(app.catalogue, catalogue::builtInCatalogueContent(), app.log);
    const auto pairs = set.sameSpeciesIds;
    const auto lists = set.levels;
    platform::ImageLibrary images(platform::installedImageDir(), app.log);
    Fixture f;
    QuizGame game(std::move(set), {f.l10n, f.log, f.store, f.seeded},
                  [&images](const core::PlantData& p) { return images.hasImage(p.image_name); });
    // 57 of the 97 quiz plants have a photo today.
    EXPECT_EQ(game.picturedPlantCount(), 58);
    const std::function<bool(int)> patterns[] = {[](int) { return true; }, [](int) { return false; },
                                                 [](int q) { return q % 2 == 1; },
                                                 [&f](int) { return f.seeded.uniformBelow(2) == 0; }};
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<int> own;
        for (const auto& plant : lists[static_cast<std::size_t>(level - 1)]) {
            if (images.hasImage(plant->image_name)) own.push_back(plant->unique_id);
        }
        const auto askable = idsOf(game.askablePlants(level));
        ASSERT_GE(askable.size(), kFewestAskedPlants);
        // The level's own pictured plants come first.
        EXPECT_EQ(std::vector<int>(askable.begin(), askable.begin() + static_cast<long>(own.size())), own);
        const auto check = [&](const QuizQuestion& question) {
            const auto& shown = game.shownPlants();
            std::set<int> ids;
            for (std::size_t i = 0; i < 3; ++i) {
                ASSERT_TRUE(shown[i]);
                ids.insert(shown[i]->unique_id);
                EXPECT_TRUE(images.hasImage(question.pictures[i]));
            }
            ASSERT_EQ(ids.size(), 3u);
            for (const auto& [a, b] : pairs) EXPECT_FALSE(ids.contains(a) && ids.contains(b));
            const auto& asked = shown[static_cast<std::size_t>(game.correctAnswer)];
            EXPECT_EQ(asked->title, question.text);
            EXPECT_TRUE(std::find(askable.begin(), askable.end(), asked->unique_id) != askable.end());
        };
        for (int round = 0; round < 60; ++round) {
            const auto attempt = playAttempt(game, level, patterns[round % 4], check);
            for (std::size_t q = 1; q < attempt.asked.size(); ++q) {
                if (attempt.right[q - 1]) {
                    EXPECT_NE(attempt.asked[q], attempt.asked[q - 1]);
                }
            }
            EXPECT_GE(std::set<int>(attempt.asked.begin(), attempt.asked.end()).size(), 5u);
            for (const auto& [id, count] : attempt.onScreen) {
                EXPECT_LE(count * 2, attempt.questions) << "plant " << id << " in " << count << " questions";
            }
            if (askable.size() > own.size()) {
                EXPECT_EQ(std::set<int>(attempt.asked.begin(), attempt.asked.begin() + static_cast<long>(own.size())),
                          std::set<int>(own.begin(), own.end()));
            }
        }
    }
    // The levels short of photos borrow from the next level.
    for (int level : {5, 7}) {
        const auto askable = game.askablePlants(level);
        EXPECT_EQ(askable.size(), kFewestAskedPlants) << level;
        const auto& next = lists[static_cast<std::size_t>(level)];
        EXPECT_TRUE(std::find(next.begin(), next.end(), askable.back()) != next.end()) << level;
    }
}

TEST(QuizGameTest, ALevelShortOfPhotosBorrowsFromTheNextLevelsThenThePreviousOnes) {
    Fixture f;
    // Level 1 keeps two pictured plants of nine, level 2 none; level 9 one.
    for (int i = 2; i < 9; ++i) f.missingPhotos.insert(100 + i);
    for (int i = 0; i < 9; ++i) f.missingPhotos.insert(200 + i);
    for (int i = 1; i < 9; ++i) f.missingPhotos.insert(900 + i);
    auto set = f.levels();
    // Plant 301 looks like plant 101: it is not borrowed for level 1.
    set.sameSpeciesIds.emplace_back(101, 301);
    auto game = f.game(std::move(set), f.seeded);
    EXPECT_EQ(idsOf(game.askablePlants(1)), (std::vector<int>{100, 101, 300, 302, 303, 304}));
    EXPECT_EQ(idsOf(game.askablePlants(2)), (std::vector<int>{300, 301, 302, 303, 304, 305}));
    EXPECT_EQ(idsOf(game.askablePlants(9)), (std::vector<int>{900, 800, 801, 802, 803, 804}));
    EXPECT_EQ(idsOf(game.askablePlants(3)).size(), 9u);
    EXPECT_TRUE(f.log.contains("Quiz: level 1 has 2 plants with a photo - asking 4 more from its neighbours"));

    for (int round = 0; round < 100; ++round) {
        const auto attempt = playAttempt(game, 1, [round](int q) { return (q + round) % 3 != 0; });
        ASSERT_EQ(attempt.questions, 8);
        // The level's own two first; then every borrowed one in its turn.
        EXPECT_EQ(std::set<int>(attempt.asked.begin(), attempt.asked.begin() + 2), (std::set<int>{100, 101}));
        EXPECT_EQ(std::set<int>(attempt.asked.begin(), attempt.asked.end()).size(), 6u);
        for (const auto& [id, count] : attempt.onScreen) {
            EXPECT_FALSE(f.missingPhotos.contains(id));
            EXPECT_LE(count, 4) << id;
        }
    }
    // A level without any photo of its own asks borrowed ones.
    game.selectLevel(2);
    game.showQuestion();
    EXPECT_EQ(game.shownPlants()[static_cast<std::size_t>(game.correctAnswer)]->unique_id / 100, 3);
}

TEST(QuizGameTest, WithoutPhotosAtAllEveryPlantIsAsked) {
    Fixture f;
    for (int level = 1; level <= 9; ++level) {
        for (int i = 0; i < 9; ++i) f.missingPhotos.insert(level * 100 + i);
    }
    auto game = f.game(f.seeded);
    EXPECT_TRUE(f.log.contains("Quiz: only 0 plants have a photo - every quiz plant is asked"));
    const auto question = game.showQuestion();
    EXPECT_FALSE(question.text.empty());
    EXPECT_EQ(game.plant_list.size(), 9u);
}

TEST(QuizGameTest, LookAlikesNeverShareAQuestion) {
    Fixture f;
    auto set = f.levels(3);
    // Level 1: three plants, two of them the same species.
    set.sameSpeciesIds.emplace_back(100, 101);
    auto game = f.game(std::move(set), f.seeded);
    for (int q = 0; q < 200; ++q) {
        game.showQuestion();
        std::set<int> ids;
        for (const auto& record : game.shownPlants()) ids.insert(record->unique_id);
        EXPECT_EQ(ids.size(), 3u);
        EXPECT_FALSE(ids.contains(100) && ids.contains(101));
    }
}

}  // namespace
}  // namespace quillow::quiz
