// The quiz's texts in Swedish and German, read through the compiled
// catalogues the app ships: counts take the form the language's plural rule
// names, and numbers sit where the translation puts them.
#include "quiz/QuizGame.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RandomSource.h"
#include "platform/l10n/GettextLocalization.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::quiz {
namespace {

QuizLevelSet madeUpLevels() {
    QuizLevelSet set;
    for (int level = 1; level <= kLevelCount; ++level) {
        core::PlantList list;
        for (int i = 0; i < 9; ++i) {
            auto record = std::make_shared<core::PlantData>();
            record->unique_id = level * 100 + i;
            record->title = "Plant " + std::to_string(record->unique_id);
            list.push_back(std::move(record));
        }
        set.levels.push_back(std::move(list));
    }
    return set;
}

struct Quiz {
    explicit Quiz(const char* language) : l10n(language, QUILLOW_LOCALE_DIR) {}
    platform::GettextLocalization l10n;
    platform::Log log;
    platform::PreferencesStore store{log};
    platform::SeededRandomSource random{7};
    QuizGame game{madeUpLevels(), {l10n, log, store, random}, nullptr};
};

TEST(QuizTextsTranslated, TheRunningScoreTakesThePluralFormOfItsCount) {
    struct Case {
        const char* language;
        int score;
        const char* expected;
    };
    const Case cases[] = {
        {"sv", 0, "0 poäng"},   {"sv", 1, "1 poäng"},    {"sv", 2, "2 poäng"}, {"sv", 5, "5 poäng"},
        {"sv", 21, "21 poäng"}, {"de", 0, "0 Punkte"},   {"de", 1, "1 Punkt"}, {"de", 2, "2 Punkte"},
        {"de", 5, "5 Punkte"},  {"de", 21, "21 Punkte"}, {"en", 0, "Score 0"}, {"en", 1, "Score 1"},
        {"en", 21, "Score 21"},
    };
    // Gettext's language is process-wide: one language at a time.
    for (const char* language : {"sv", "de", "en"}) {
        Quiz quiz(language);
        for (const auto& c : cases) {
            if (std::string_view(c.language) != language) continue;
            quiz.game.score = c.score;
            EXPECT_EQ(quiz.game.scoreText(), c.expected) << language << " " << c.score;
        }
    }
}

TEST(QuizTextsTranslated, TheLevelsTextsHoldTheirNumbersInTheLanguagesSentence) {
    struct Case {
        const char* language;
        const char* intro;
        std::vector<std::string> failed;  // score, target, title, message, button
        std::string passedMessage;
    };
    const Case cases[] = {
        {"sv",
         "Nivå 2",
         {"Ditt resultat: 50 %", "Du behövde 80 %", "Slut på nivå 2",
          "Mer än 80 % låser upp nästa nivå. \nDu klarar det \U0001F4AA", "Tryck här för att försöka igen"},
         "Snyggt! Nivå 3 är upplåst \U0001F603"},
        {"de",
         "Level 2",
         {"Dein Ergebnis: 50 %", "Du brauchtest 80 %", "Ende von Level 2",
          "Mit mehr als 80 % schaltest du das nächste Level frei. \nDu schaffst das \U0001F4AA",
          "Tippe hier, um es noch einmal zu versuchen"},
         "Schön! Level 3 ist freigeschaltet \U0001F603"},
        {"en",
         "Level 2",
         {"Your score 50%", "You needed 80%", "End of Level 2",
          "A score above 80% will unlock the next level. \nYou can do it \U0001F4AA", "Touch here to try again"},
         "Nice! Level 3 is unlocked \U0001F603"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Quiz quiz(c.language);
        quiz.game.selectLevel(2);
        quiz.game.takeLevelRules();
        EXPECT_EQ(quiz.game.levelTitle(), c.intro);
        quiz.game.question = 10;
        quiz.game.score = 5;
        const auto failed = quiz.game.showLevelEnd();
        EXPECT_EQ((std::vector<std::string>{failed.score, failed.target, failed.title, failed.message, failed.button}),
                  c.failed);
        quiz.game.score = 8;
        EXPECT_EQ(quiz.game.showLevelEnd().message, c.passedMessage);
    }
}

}  // namespace
}  // namespace quillow::quiz
