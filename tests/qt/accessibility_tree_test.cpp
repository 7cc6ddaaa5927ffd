// What a screen reader finds in the desktop app: every control it can reach
// has a name, in every state the screenshot tour reaches, in a narrow and a
// wide window; the Swedish and German names are translated; the reading is
// said once when a result appears, not on every camera frame.
#include "AccessibilityWalk.h"
#include "DesktopAppFixture.h"

#include <map>

namespace quillow::desktop {
namespace {

using testing::AccessibleNode;
using testing::DesktopAppFixture;

// The tour's pictures of the measurement screen, the plants and the quiz.
bool ofTheseScreens(const QString& picture) {
    static const QStringList prefixes{QStringLiteral("02-"), QStringLiteral("03-"), QStringLiteral("04-"),
                                      QStringLiteral("05-"), QStringLiteral("1"),   QStringLiteral("3")};
    for (const QString& prefix : prefixes) {
        if (picture.startsWith(prefix)) return true;
    }
    return false;
}

// Names that read the same in every language: plant and product names,
// figures, and words German and Swedish borrow.
const QSet<QString> kSameInEveryLanguage{
    QStringLiteral("Quillow"),
    QStringLiteral("Monstera"),
    QStringLiteral("Level"),
    QStringLiteral("Expert"),
    QStringLiteral("Ficus"),
    QStringLiteral("OK"),
    QStringLiteral("Ok"),
    // The tour's plant page and its photo credits: scientific and plant names.
    QStringLiteral("Crassula ovata"),
    QStringLiteral("Aloe"),
    QStringLiteral("Alocasia"),
};

class AccessibilityTreeTest : public DesktopAppFixture {
protected:
    static void SetUpTestSuite() { testing::activateAccessibility(); }

    // The tree of each of the tour's states of these screens, by picture.
    std::map<QString, std::vector<AccessibleNode>> tourTrees(const std::string& language) {
        startApp({}, language);
        std::map<QString, std::vector<AccessibleNode>> trees;
        const QDir dir(QStringLiteral(QUILLOW_TEST_SHOTS "/accessibility-") + QString::fromStdString(language));
        QString error;
        runScreenshotTour(*app, dir, &error, [&](const QString& picture) {
            if (ofTheseScreens(picture)) trees[picture] = testing::walkAccessibleTree(app->window());
        });
        EXPECT_TRUE(error.isEmpty()) << language << ": " << error.toStdString();
        app.reset();
        return trees;
    }
};

TEST_F(AccessibilityTreeTest, EveryControlHasANameInItsOwnLanguageInEveryStateOfTheTour) {
    const auto english = tourTrees("en");
    ASSERT_GE(english.size(), 20u);
    for (const auto& [picture, tree] : english) {
        EXPECT_GT(tree.size(), 10u) << picture.toStdString();
        const QStringList unnamed = testing::unnamedControls(tree);
        EXPECT_TRUE(unnamed.isEmpty()) << "en " << picture.toStdString() << ":\n" << unnamed.join('\n').toStdString();
    }
    for (const std::string language : {"sv", "de"}) {
        const auto translated = tourTrees(language);
        for (const auto& [picture, tree] : translated) {
            const QStringList unnamed = testing::unnamedControls(tree);
            EXPECT_TRUE(unnamed.isEmpty()) << language << " " << picture.toStdString() << ":\n"
                                           << unnamed.join('\n').toStdString();
            const auto same = english.find(picture);
            if (same == english.end()) continue;
            const QStringList untranslated = testing::untranslatedNames(same->second, tree, kSameInEveryLanguage);
            EXPECT_TRUE(untranslated.isEmpty()) << language << " " << picture.toStdString() << ":\n"
                                                << untranslated.join('\n').toStdString();
        }
    }
}

TEST_F(AccessibilityTreeTest, TheWalkFindsAControlWithoutANameAndAnUntranslatedOne) {
    // The walk's own checks, on made-up trees: what a fault looks like.
    const std::vector<AccessibleNode> english{{"a/button", "Evaluate", "", QAccessible::Button, true, true},
                                              {"a/picture", "Monstera", "", QAccessible::Graphic, false, false},
                                              {"a/count", "12", "", QAccessible::StaticText, false, false},
                                              {"a/unnamed", "", "", QAccessible::Button, true, true},
                                              {"a/label", "", "", QAccessible::StaticText, false, false}};
    EXPECT_EQ(testing::unnamedControls(english), QStringList{QStringLiteral("a/unnamed (role 0x2b)")});
    std::vector<AccessibleNode> swedish = english;
    swedish[0].name = QStringLiteral("Utvärdera");
    EXPECT_TRUE(testing::untranslatedNames(english, swedish, kSameInEveryLanguage).isEmpty());
    swedish[0].name = QStringLiteral("Evaluate");
    EXPECT_EQ(testing::untranslatedNames(english, swedish, kSameInEveryLanguage),
              QStringList{QStringLiteral("a/button: \"Evaluate\"")});
}

TEST_F(AccessibilityTreeTest, TheReadingIsSaidOnceWhenAResultAppears) {
    startApp();
    toMeasurement();
    auto said = [] {
        QStringList names;
        for (const auto& event : testing::accessibleEvents()) {
            if (event.objectName == QStringLiteral("resultAnnouncement") && event.type == QAccessible::NameChanged) {
                names << event.name;
            }
        }
        return names;
    };
    testing::accessibleEvents().clear();
    ASSERT_TRUE(framesFlow());
    ASSERT_TRUE(framesFlow());
    EXPECT_TRUE(said().isEmpty()) << "nothing while measuring: " << said().join('|').toStdString();

    evaluate();
    app->settle();
    const QStringList once = said();
    ASSERT_EQ(once.size(), 1) << once.join('|').toStdString();
    EXPECT_TRUE(once.front().contains(text(QStringLiteral("labelIntensity")))) << once.front().toStdString();
    EXPECT_TRUE(once.front().contains(text(QStringLiteral("labelLux")))) << once.front().toStdString();

    // Measuring again says nothing more until the next result.
    click(QStringLiteral("m_buttonRetry"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
    testing::accessibleEvents().clear();
    ASSERT_TRUE(framesFlow());
    const QStringList afterRetry = said();
    EXPECT_TRUE(afterRetry.isEmpty() || (afterRetry.size() == 1 && afterRetry.front().isEmpty()))
        << afterRetry.join('|').toStdString();
}

}  // namespace
}  // namespace quillow::desktop
