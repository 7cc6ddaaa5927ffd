#include "quiz/QuizGame.h"

#include "core/PreferenceAccessors.h"
#include "core/PreferenceKeys.h"
#include "core/StoredPreferences.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RandomSource.h"
#include "platform/preferences/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace quillow::quiz {

namespace Key = core::PreferenceKey;

QuizGame::QuizGame(QuizLevelSet levels, Services services, HasPicture hasPicture)
    : levels_(std::move(levels)), services_(services), hasPicture_(std::move(hasPicture)) {
    std::set<int> seen;
    for (const auto& list : levels_.levels) {
        for (const auto& plant : list) {
            if (seen.insert(plant->unique_id).second && (!hasPicture_ || hasPicture_(*plant))) {
                pictured_.push_back(plant);
            }
        }
    }
    // Without pictures to speak of (a broken install) a question could not be
    // drawn at all; asking every plant with its drawn leaf beats no quiz.
    if (pictured_.size() < 3) {
        services_.log.write("Quiz: only " + std::to_string(pictured_.size()) +
                            " plants have a photo - every quiz plant is asked");
        hasPicture_ = nullptr;
        pictured_.clear();
        seen.clear();
        for (const auto& list : levels_.levels) {
            for (const auto& plant : list) {
                if (seen.insert(plant->unique_id).second) pictured_.push_back(plant);
            }
        }
    }
    if (!levels_.levels.empty()) selectLevel(1);
}

core::PlantList QuizGame::picturedOf(const core::PlantList& list) const {
    core::PlantList kept;
    for (const auto& plant : list) {
        if (!hasPicture_ || hasPicture_(*plant)) kept.push_back(plant);
    }
    return kept;
}

core::PlantList QuizGame::askablePlants(int n) const {
    const auto& lists = levels_.levels;
    const int count = static_cast<int>(lists.size());
    if (n < 1 || n > count) return {};
    core::PlantList askable;
    for (const auto& plant : picturedOf(lists[static_cast<std::size_t>(n - 1)])) {
        const bool again = std::any_of(askable.begin(), askable.end(), [&](const core::PlantRef& other) {
            return other->unique_id == plant->unique_id;
        });
        if (!again) askable.push_back(plant);
    }
    // Too few of its own: the next levels' plants first (the player meets
    // them soon anyway), then the previous ones', never a look-alike of one
    // already in.
    std::vector<int> neighbours;
    for (int next = n + 1; next <= count; ++next) neighbours.push_back(next);
    for (int previous = n - 1; previous >= 1; --previous) neighbours.push_back(previous);
    for (int neighbour : neighbours) {
        for (const auto& plant : picturedOf(lists[static_cast<std::size_t>(neighbour - 1)])) {
            if (askable.size() >= kFewestAskedPlants) return askable;
            if (!looksLikeOneOf(*plant, askable)) askable.push_back(plant);
        }
    }
    return askable;
}

void QuizGame::loadProgress() {
    g_savedLevel = 0;
    if (auto level = core::storedQuizLevel(services_.defaults, Key::quizLevel, services_.log)) {
        g_savedLevel = *level;
        services_.log.write("levelKey loaded = " + std::to_string(*level));
    } else {
        services_.log.write("levelKey loaded = NOT FOUND");
    }
    // Saved before the highest level had a key of its own: "levelKey" is it.
    const auto reached = core::storedQuizLevel(services_.defaults, Key::quizLevelReached, services_.log);
    g_reachedLevel = std::max(reached.value_or(0), static_cast<int>(g_savedLevel));
    if (auto complete = core::storedBool(services_.defaults, Key::quizAllPassed)) {
        g_savedComplete = *complete;
        services_.log.write(std::string("gameComplete loaded = ") + (*complete ? "true" : "false"));
    } else {
        services_.log.write("gameComplete loaded = NOT FOUND");
    }
}

bool QuizGame::selectLevel(int n) {
    if (n < 1 || n > kLevelCount || n > static_cast<int>(levels_.levels.size())) {
        services_.log.write("Unexpected level : not found  -- level #" + std::to_string(n));
        return false;
    }
    plant_list = askablePlants(n);
    const auto own = picturedOf(levels_.levels[static_cast<std::size_t>(n - 1)]);
    borrowed_.clear();
    for (const auto& plant : plant_list) {
        const bool isOwn = std::any_of(
            own.begin(), own.end(), [&](const core::PlantRef& other) { return other->unique_id == plant->unique_id; });
        if (!isOwn) borrowed_.insert(plant->unique_id);
    }
    if (!borrowed_.empty()) {
        services_.log.write("Quiz: level " + std::to_string(n) + " has " +
                            std::to_string(plant_list.size() - borrowed_.size()) + " plants with a photo - asking " +
                            std::to_string(borrowed_.size()) + " more from its neighbours");
    }
    shownCount_.clear();
    askedCount_.clear();
    currentLevel = n;
    score = 0;
    return true;
}

void QuizGame::takeLevelRules() {
    const auto index = static_cast<std::size_t>(std::clamp(currentLevel, 1, kLevelCount) - 1);
    currentMaxQuestions = maxQuestion_list[index];
    currentObjective = objective_list[index];
}

int QuizGame::highestOpenLevel() const {
    if (g_savedComplete) return kLevelCount;
    const auto reached = std::max<std::int64_t>(g_reachedLevel, g_savedLevel);
    return static_cast<int>(std::clamp<std::int64_t>(reached, 1, kLevelCount));
}

int QuizGame::resumeLevel() const {
    if (g_savedLevel < 1) return 0;
    return static_cast<int>(std::min<std::int64_t>(g_savedLevel, kLevelCount));
}

bool QuizGame::looksLikeOneOf(const core::PlantData& plant, const std::vector<core::PlantRef>& chosen) const {
    for (const auto& other : chosen) {
        if (other->unique_id == plant.unique_id) return true;
        for (const auto& [a, b] : levels_.sameSpeciesIds) {
            if ((plant.unique_id == a && other->unique_id == b) || (plant.unique_id == b && other->unique_id == a)) {
                return true;
            }
        }
    }
    return false;
}

QuizQuestion QuizGame::showQuestion() {
    if (question == 0) {
        shownCount_.clear();
        askedCount_.clear();
    }
    ++question;
    services_.random.shuffle(plant_list.begin(), plant_list.end());

    QuizQuestion shown;
    if (plant_list.empty()) {
        // Nothing to ask (an empty catalogue): three empty pictures, no name.
        shown_ = {};
        saveTitle.clear();
        return shown;
    }
    // The shuffle breaks the ties of both orders below, so among plants seen
    // as often each is as likely.
    // The plant asked: the one seen least in this attempt, then the one asked
    // least, the level's own before borrowed ones.
    core::PlantList byTurn = plant_list;
    std::stable_sort(byTurn.begin(), byTurn.end(), [this](const core::PlantRef& a, const core::PlantRef& b) {
        return std::tuple(shownCount(*a), askedCount(*a), isBorrowed(*a)) <
               std::tuple(shownCount(*b), askedCount(*b), isBorrowed(*b));
    });
    std::size_t turn = 0;
    // Never the same plant twice in a row after a right answer.
    if (lastCorrect && byTurn.size() > 1 && byTurn.front()->title == lastQuestion) {
        services_.log.write("Don't ask the same question twice - FIXED");
        turn = 1;
    }
    const core::PlantRef asked = byTurn[turn];

    // The other two: those seen least, of those the ones asked most and
    // borrowed, so the plants still to be asked stay fresh for their turn.
    core::PlantList others;
    for (const auto& plant : plant_list) {
        if (plant != asked) others.push_back(plant);
    }
    std::stable_sort(others.begin(), others.end(), [this](const core::PlantRef& a, const core::PlantRef& b) {
        return std::tuple(shownCount(*a), -askedCount(*a), !isBorrowed(*a)) <
               std::tuple(shownCount(*b), -askedCount(*b), !isBorrowed(*b));
    });
    std::vector<core::PlantRef> chosen{asked};
    for (const auto& plant : others) {
        if (chosen.size() == 3) break;
        if (!looksLikeOneOf(*plant, chosen)) chosen.push_back(plant);
    }
    if (chosen.size() < 3) {
        // Too few plants that can stand together: wrong answers from every level.
        core::PlantList everyone = pictured_;
        services_.random.shuffle(everyone.begin(), everyone.end());
        for (const auto& plant : everyone) {
            if (chosen.size() == 3) break;
            if (!looksLikeOneOf(*plant, chosen)) chosen.push_back(plant);
        }
    }

    // The plant asked takes a place at random; the others fill the rest in order.
    correctAnswer = static_cast<int>(services_.random.uniformBelow(3));
    std::array<core::PlantRef, 3> places;
    places[static_cast<std::size_t>(correctAnswer)] = asked;
    std::size_t next = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i != static_cast<std::size_t>(correctAnswer) && next < chosen.size()) places[i] = chosen[next++];
    }
    for (const auto& plant : chosen) ++shownCount(*plant);
    ++askedCount(*asked);

    shown_ = places;
    for (std::size_t i = 0; i < 3; ++i) {
        if (places[i]) shown.pictures[i] = places[i]->image_name;
    }
    lastQuestion = asked->title;
    saveTitle = services_.l10n.localized(lastQuestion, "label");
    shown.text = saveTitle;
    return shown;
}

AnswerMarks QuizGame::answerTapped(int i) {
    services_.log.write("Button #" + std::to_string(i) + " Pressed");
    AnswerMarks marks;
    marks.right = correctAnswer;
    lastCorrect = false;
    if (i == correctAnswer) {
        ++score;
        lastCorrect = true;
        marks.delay = 0.5;
    } else {
        marks.wrong = i;
        marks.delay = 1.25;
    }
    return marks;
}

namespace {
constexpr std::string_view kLevelEndComment = "Quiz - end of a level";
}

std::string QuizGame::scoreText() const {
    const auto count = std::to_string(score);
    return platform::fillPlaceholders(
        services_.l10n.localizedPlural("Score {count}", "Score {count}", score,
                                       "Quiz - running score; {count} is the number of right answers so far"),
        {{"count", count}});
}

std::string QuizGame::levelTitle() const {
    return platform::fillPlaceholders(
        services_.l10n.localized("Level {level}", "Quiz - title of a level's intro; {level} is its number"),
        {{"level", std::to_string(currentLevel)}});
}

LevelEndTexts QuizGame::showLevelEnd() {
    // Single precision, halves away from zero: 7 of 8 is 87.5, which shows 88.
    int percent = 0;
    if (question >= 1) {
        const float ratio = static_cast<float>(score) / static_cast<float>(question) * 100.0f;
        percent = static_cast<int>(std::lround(ratio));
    }
    const auto& l10n = services_.l10n;
    const auto text = [&](std::string_view key, const platform::PlaceholderValues& values) {
        return platform::fillPlaceholders(l10n.localized(key, kLevelEndComment), values);
    };
    const std::string shown = std::to_string(percent);
    const std::string objective = std::to_string(currentObjective);
    LevelEndTexts texts;
    texts.score = text("Your score {percent}%", {{"percent", shown}});
    texts.target = text("You needed {percent}%", {{"percent", objective}});
    texts.title = text("End of Level {level}", {{"level", std::to_string(currentLevel)}});
    texts.message =
        currentLevel == kLevelCount
            ? text("To complete this level, get {percent}%.\nYou can do it \U0001F4AA", {{"percent", objective}})
            : text("A score above {percent}% will unlock the next level. \nYou can do it \U0001F4AA",
                   {{"percent", objective}});
    texts.button = text("Touch here to try again", {});
    // Exactly the pass mark passes, although the message says "above".
    texts.passed = percent >= currentObjective;
    if (texts.passed) {
        texts.button = text("Start next level", {});
        const int finished = currentLevel;
        ++currentLevel;
        if (finished == kLevelCount) {
            texts.message = text("Wow! You finished the game! \U0001F44F\U0001F973", {});
            services_.log.write("Congratulation! You finished the game!");
            services_.defaults.setBool(Key::quizAllPassed, true);
            g_savedComplete = true;
        } else {
            g_savedLevel = currentLevel;
            services_.defaults.setInteger(Key::quizLevel, currentLevel);
            // A level once open stays open, whatever level was replayed.
            g_reachedLevel = std::max(g_reachedLevel, currentLevel);
            services_.defaults.setInteger(Key::quizLevelReached, g_reachedLevel);
            const std::string unlocked = std::to_string(currentLevel);
            const platform::PlaceholderValues level{{"level", unlocked}};
            if (percent >= 99) {
                texts.message = text("Excellent! Level {level} is unlocked \U0001F973", level);
            } else if (percent >= 90) {
                texts.message = text("Superb! Level {level} is unlocked \U0001F601", level);
            } else {
                texts.message = text("Nice! Level {level} is unlocked \U0001F603", level);
            }
            selectLevel(currentLevel);
        }
    }
    score = 0;
    return texts;
}

}  // namespace quillow::quiz
