#pragma once

#include "core/PlantData.h"
#include "quiz/QuizLevels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillow::platform {
class Localization;
class Log;
class PreferencesStore;
class RandomSource;
}  // namespace quillow::platform

namespace quillow::quiz {

// What a question shows: three pictures (catalogue image names) and the name asked.
struct QuizQuestion {
    std::array<std::string, 3> pictures;
    std::string text;
};

// The marks an answer shows and how long they stay before the next step.
struct AnswerMarks {
    std::optional<int> wrong;  // the tapped picture, when it was not the right one
    int right = 0;             // the right picture, marked in every case
    double delay = 0;          // seconds
};

// The texts of the end of a level.
struct LevelEndTexts {
    std::string score;
    std::string target;
    std::string title;
    std::string message;
    std::string button;
    bool passed = false;
};

// The fewest plants a level asks from.
inline constexpr std::size_t kFewestAskedPlants = 6;

// The quiz's rules: the level in play, how a question is drawn, how an answer
// is scored and how an attempt is judged, with the saved progress. The field
// names are those the quiz screen has always used.
//
// Only plants with a photo are asked or shown: a picture that does not show
// its plant would make a question unfair. `plant_list` therefore holds the
// pictured plants of the level in play; a level with fewer than
// `kFewestAskedPlants` of them borrows pictured plants from the next levels,
// then the previous ones, so that no level keeps showing the same few
// pictures. Within an attempt each question shows the plants seen least so
// far, and asks the least asked of them, the level's own before borrowed ones.
class QuizGame {
public:
    struct Services {
        const platform::Localization& l10n;
        platform::Log& log;
        platform::PreferencesStore& defaults;
        platform::RandomSource& random;
    };
    using HasPicture = std::function<bool(const core::PlantData&)>;

    // `levels` are the nine lists of catalogue records with the look-alike
    // pairs (`buildLevelLists`).
    QuizGame(QuizLevelSet levels, Services services, HasPicture hasPicture);

    // Reads "levelKey", "levelReachedKey" and "game19" (a value of another
    // type, or a level outside 1..10, counts as none).
    void loadProgress();

    // Makes level n current; a number outside 1..9 only logs (and is false).
    bool selectLevel(int n);
    // Takes the current level's question count and pass mark (the level intro does).
    void takeLevelRules();
    // Draws the next question.
    QuizQuestion showQuestion();
    // Judges picture i (0..2) and scores it.
    AnswerMarks answerTapped(int i);
    // Judges the finished attempt; a pass saves the progress and moves on.
    LevelEndTexts showLevelEnd();

    // "Score 3", in the player's language.
    std::string scoreText() const;
    // The level intro's title: "Level 4".
    std::string levelTitle() const;
    // The highest level a player may open: the highest ever reached (at
    // least 1), every level once the game is finished. Replaying a lower
    // level moves "levelKey" back but locks nothing that was open.
    int highestOpenLevel() const;
    // The level Resume plays: the saved one (at most the last), 0 when none is saved.
    int resumeLevel() const;

    // The level lists as given (`plant_list_1` … `plant_list_9`).
    const std::vector<core::PlantList>& plant_list_all() const { return levels_.levels; }
    // Level n's askable plants: its pictured ones, then those it borrows.
    core::PlantList askablePlants(int n) const;
    // The plants the three pictures of the current question show.
    const std::array<core::PlantRef, 3>& shownPlants() const { return shown_; }
    // The pictured quiz plants (the ones the quiz asks or shows).
    int picturedPlantCount() const { return static_cast<int>(pictured_.size()); }

    int currentLevel = 1;
    int currentObjective = 0;
    int currentMaxQuestions = 0;
    core::PlantList plant_list;
    int score = 0;
    int question = 0;
    int correctAnswer = 0;
    std::string lastQuestion;
    bool lastCorrect = false;
    std::string saveTitle;
    std::int64_t g_savedLevel = 0;
    bool g_savedComplete = false;
    // The highest level "levelKey" ever held.
    int g_reachedLevel = 0;

private:
    bool looksLikeOneOf(const core::PlantData& plant, const std::vector<core::PlantRef>& chosen) const;
    core::PlantList picturedOf(const core::PlantList& list) const;
    bool isBorrowed(const core::PlantData& plant) const { return borrowed_.contains(plant.unique_id); }
    int& shownCount(const core::PlantData& plant) { return shownCount_[plant.unique_id]; }
    int& askedCount(const core::PlantData& plant) { return askedCount_[plant.unique_id]; }

    QuizLevelSet levels_;
    Services services_;
    HasPicture hasPicture_;
    core::PlantList pictured_;  // every pictured quiz plant, once
    std::array<core::PlantRef, 3> shown_;
    // Of `plant_list`: the plants borrowed from other levels, and how often
    // each was shown and asked in this attempt (by unique id).
    std::set<int> borrowed_;
    std::map<int, int> shownCount_;
    std::map<int, int> askedCount_;
};

}  // namespace quillow::quiz
