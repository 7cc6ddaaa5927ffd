// The quiz tab offscreen: the levels with the locked ones drawn locked, a
// level's intro, its questions with three pictures and their marks, the end
// of a level and the next level opening; the pictures in a row or a column as
// the window allows; the scene's texts in the app's language.

#include "DesktopAppFixture.h"
#include "screens/quiz/QuizContext.h"
#include "screens/quiz/QuizzViewController.h"

#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;
using QuizState = quiz::QuizzViewController::State;

// A level opens with fades and an intro of about four seconds.
constexpr int kLevelStartMs = 12000;

class QuizSceneTest : public testing::DesktopAppFixture {
protected:
    // The quiz tab selected and its welcome view drawn.
    quiz::QuizzViewController* openQuiz() {
        const int tab = static_cast<int>(app->bridge().tabs().indexOf(QStringLiteral("QuizzViewController")));
        EXPECT_GE(tab, 0) << app->bridge().tabs().join(',').toStdString();
        click(QStringLiteral("tabButton%1").arg(tab));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeView")); }));
        return dynamic_cast<quiz::QuizzViewController*>(app->app().screenNamed("QuizzViewController"));
    }
    // The question in front with nothing over it and its three photos loaded.
    bool questionInFront(quiz::QuizzViewController& quiz) {
        return DesktopApp::waitFor(
            [&] {
                if (quiz.state() != QuizState::Question) return false;
                for (const char* cover : {"welcomeView", "emptyView", "beforeLevelView", "completeView"}) {
                    if (shown(QString::fromLatin1(cover))) return false;
                }
                for (int number = 1; number <= 3; ++number) {
                    auto* photo = item(QStringLiteral("bImage%1_photo").arg(number));
                    if (!photo || photo->property("status").toInt() != 1) return false;  // Image.Ready
                }
                return true;
            },
            kLevelStartMs);
    }
    QString photoSource(int number) {
        auto* photo = item(QStringLiteral("bImage%1_photo").arg(number));
        return photo ? photo->property("source").toUrl().toString() : QString();
    }
    // The answer marks drawn now, by name.
    QStringList drawnMarks() {
        QStringList marks;
        for (const char* kind : {"viewW", "viewR", "labelR"}) {
            for (int number = 1; number <= 3; ++number) {
                const QString name = QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(number);
                if (shown(name)) marks << name;
            }
        }
        return marks;
    }
    QColor frameColour(const QString& name) {
        auto* found = item(name);
        auto* border = found ? found->property("border").value<QObject*>() : nullptr;
        return border ? border->property("color").value<QColor>() : QColor();
    }
    // Texts drawn now that the app's language translates but that show in
    // English: a text that bypassed the app's translations.
    QStringList untranslated() {
        QStringList english;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (!drawn(at)) return;
            const QString shownText = at->property("text").toString();
            if (!shownText.trimmed().isEmpty() && app->localizer().tr(shownText) != shownText) english << shownText;
            for (auto* child : at->childItems()) visit(child);
        };
        visit(app->window()->contentItem());
        return english;
    }
    static QString qs(const std::string& text) { return QString::fromStdString(text); }
    // How many pictures show the key that chooses them.
    int keyBadges() {
        int count = 0;
        for (int number = 1; number <= 3; ++number) count += shown(QStringLiteral("bImage%1_key").arg(number)) ? 1 : 0;
        return count;
    }
    void hoverOver(const QString& name) {
        const QRectF bounds = rect(name);
        QTest::mouseMove(app->window(), bounds.center().toPoint());
        QCoreApplication::processEvents();
    }
    // Answers the rest of the level right with the keys 1 to 3 (from the
    // question in front, or the next one while an answer shows), each new
    // question without marks, the score following.
    void answerRightToTheEnd(quiz::QuizzViewController& quiz) {
        int asked = -1;
        while (true) {
            ASSERT_TRUE(waitFor([&] {
                return quiz.state() == QuizState::LevelEnd ||
                       (quiz.state() == QuizState::Question && quiz.game().question != asked);
            }));
            if (quiz.state() == QuizState::LevelEnd) break;
            asked = quiz.game().question;
            EXPECT_TRUE(drawnMarks().isEmpty()) << "a new question starts without marks";
            EXPECT_TRUE(waitFor([&] { return keyBadges() == 3; })) << "question " << asked;
            const int score = quiz.game().score;
            QTest::keyClick(app->window(), static_cast<Qt::Key>(Qt::Key_1 + quiz.game().correctAnswer));
            ASSERT_TRUE(waitFor([&] { return quiz.game().score == score + 1; })) << "question " << asked;
            EXPECT_TRUE(waitFor([&] { return text(QStringLiteral("labelScore")) == qs(quiz.labelScore.text()); }));
        }
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("completeView")); }));
    }
};

TEST_F(QuizSceneTest, AFreshQuizOpensLevelOneOnlyAndPlaysItThroughToTheNextLevel) {
    WarningTrap trap;
    startApp();
    toMeasurement();
    auto* quiz = openQuiz();
    ASSERT_NE(quiz, nullptr);
    app->settle();

    // The welcome view: the screen's title, text and buttons, and the levels.
    EXPECT_FALSE(text(QStringLiteral("welcomeLabelTitle")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("welcomeLabelTitle")), qs(quiz->welcomeLabelTitle.text()));
    EXPECT_EQ(text(QStringLiteral("welcomeLabelText")), qs(quiz->welcomeLabelText.text()));
    EXPECT_EQ(text(QStringLiteral("welcomeButtonStart")), qs(quiz->welcomeButtonStart.title()));
    EXPECT_EQ(text(QStringLiteral("welcomeButtonResume")), qs(quiz->welcomeButtonResume.title()));
    EXPECT_EQ(text(QStringLiteral("quizLevelsCaption")), QStringLiteral("Choose a level"));
    for (int level = 1; level <= 9; ++level) {
        const QString name = QStringLiteral("l%1").arg(level);
        const bool locked = level > 1;
        EXPECT_TRUE(shown(name)) << level;
        EXPECT_EQ(text(name + QStringLiteral("_title")), QString::number(level));
        EXPECT_EQ(shown(name + QStringLiteral("_lock")), locked) << level;
        EXPECT_EQ(item(name)->isEnabled(), !locked) << level;
    }
    for (const char* cover : {"emptyView", "beforeLevelView", "completeView"}) {
        EXPECT_FALSE(shown(QString::fromLatin1(cover))) << cover;
    }
    // Nothing saved yet: Resume is dimmed and takes no click.
    EXPECT_FALSE(item(QStringLiteral("welcomeButtonResume"))->isEnabled());
    EXPECT_LT(item(QStringLiteral("welcomeButtonResume"))->opacity(), 1);
    shoot(QStringLiteral("quiz-welcome.png"));

    // A locked level takes no click, and the gesture layer refuses it too.
    click(QStringLiteral("l2"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->bridge().tap(QStringLiteral("l2")));
    QCoreApplication::processEvents();
    EXPECT_EQ(quiz->state(), QuizState::Welcome);
    EXPECT_TRUE(shown(QStringLiteral("welcomeView")));

    // Start: the intro names the level, then the first question comes.
    click(QStringLiteral("welcomeButtonStart"));
    ASSERT_TRUE(DesktopApp::waitFor([&] { return shown(QStringLiteral("beforeLevelView")); }, kLevelStartMs));
    EXPECT_EQ(text(QStringLiteral("beforeLabel")), qs(quiz->beforeLabel.text()));
    EXPECT_TRUE(text(QStringLiteral("beforeLabel")).endsWith(QLatin1String(" 1")));
    ASSERT_TRUE(questionInFront(*quiz));

    // The question: the name asked, the score, Quit and three photos.
    EXPECT_FALSE(text(QStringLiteral("feedbackLabel")).isEmpty());
    EXPECT_EQ(text(QStringLiteral("feedbackLabel")), qs(quiz->feedbackLabel.text()));
    EXPECT_TRUE(shown(QStringLiteral("quizPrompt")));
    EXPECT_EQ(text(QStringLiteral("labelScore")), qs(quiz->labelScore.text()));
    EXPECT_TRUE(shown(QStringLiteral("quitButton")));
    EXPECT_EQ(text(QStringLiteral("quitButton")), qs(quiz->quitButton.title()));
    for (int number = 1; number <= 3; ++number) {
        const auto& image = quiz->pictures[static_cast<std::size_t>(number - 1)]->image().name;
        ASSERT_FALSE(image.empty()) << number;
        EXPECT_TRUE(shown(QStringLiteral("bImage%1").arg(number)));
        EXPECT_EQ(
            photoSource(number),
            QStringLiteral("image://plant/%1?size=512").arg(QString::fromUtf8(QUrl::toPercentEncoding(qs(image)))));
    }
    EXPECT_TRUE(drawnMarks().isEmpty()) << drawnMarks().join(' ').toStdString();
    // Each picture shows the key that chooses it, and a hover look.
    EXPECT_EQ(keyBadges(), 3);
    hoverOver(QStringLiteral("bImage1"));
    EXPECT_TRUE(waitFor([&] { return item(QStringLiteral("bImage1_hover"))->opacity() > 0; }));
    shoot(QStringLiteral("quiz-question.png"));

    // A wrong picture: its red mark, and the right one's green mark with "Correct!".
    const int right = quiz->game().correctAnswer + 1;
    const int wrong = right % 3 + 1;
    click(QStringLiteral("bImage%1").arg(wrong));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("viewW%1").arg(wrong)); }));
    QStringList expected{QStringLiteral("viewW%1").arg(wrong), QStringLiteral("viewR%1").arg(right),
                         QStringLiteral("labelR%1").arg(right)};
    EXPECT_EQ(drawnMarks(), expected);
    EXPECT_EQ(text(QStringLiteral("labelR%1").arg(right)), qs(quiz->labelR1.text()));
    EXPECT_FALSE(text(QStringLiteral("labelR%1").arg(right)).isEmpty());
    EXPECT_EQ(frameColour(QStringLiteral("viewW%1").arg(wrong)), QColor(Qt::red));
    EXPECT_EQ(frameColour(QStringLiteral("viewR%1").arg(right)), QColor(Qt::green));
    // While the answer shows the pictures take no choice, and look it.
    EXPECT_EQ(keyBadges(), 0);
    for (int number = 1; number <= 3; ++number) {
        hoverOver(QStringLiteral("bImage%1").arg(number));
        EXPECT_EQ(item(QStringLiteral("bImage%1_hover").arg(number))->opacity(), 0) << number;
    }
    shoot(QStringLiteral("quiz-answer.png"));

    // The rest answered right with the keys 1 to 3; the score follows.
    answerRightToTheEnd(*quiz);

    // The end of the level: 7 of 8 passes it.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("completeView")); }));
    for (const auto& [name, label] : {std::pair{"completeLabelTitle", &quiz->completeLabelTitle},
                                      std::pair{"completeLabelScore", &quiz->completeLabelScore},
                                      std::pair{"completeLabelTarget", &quiz->completeLabelTarget},
                                      std::pair{"completeLabelMessage", &quiz->completeLabelMessage}}) {
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(label->text().empty()) << name;
        EXPECT_EQ(text(QString::fromLatin1(name)), qs(label->text())) << name;
    }
    EXPECT_TRUE(text(QStringLiteral("completeLabelScore")).contains(QLatin1String("88%")));
    EXPECT_EQ(text(QStringLiteral("completeButtonContinue")), qs(quiz->completeButtonContinue.title()));
    EXPECT_EQ(text(QStringLiteral("completeButtonShare")), qs(quiz->completeButtonShare.title()));
    EXPECT_TRUE(shown(QStringLiteral("completeButtonShare")));
    EXPECT_TRUE(shown(QStringLiteral("completeButtonLevels")));
    EXPECT_EQ(text(QStringLiteral("completeButtonLevels")), qs(quiz->completeButtonLevels.title()));
    shoot(QStringLiteral("quiz-level-end.png"));

    // On to level 2, then back to the levels: level 2 is open now.
    click(QStringLiteral("completeButtonContinue"));
    ASSERT_TRUE(DesktopApp::waitFor([&] { return shown(QStringLiteral("beforeLevelView")); }, kLevelStartMs));
    EXPECT_TRUE(text(QStringLiteral("beforeLabel")).endsWith(QLatin1String(" 2")));
    ASSERT_TRUE(questionInFront(*quiz));
    click(QStringLiteral("quitButton"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeView")); }));
    EXPECT_FALSE(shown(QStringLiteral("l2_lock")));
    EXPECT_TRUE(item(QStringLiteral("l2"))->isEnabled());
    EXPECT_TRUE(shown(QStringLiteral("l3_lock")));

    // Resume, now bright, plays level 2; its end leads back to the levels.
    EXPECT_TRUE(item(QStringLiteral("welcomeButtonResume"))->isEnabled());
    EXPECT_EQ(item(QStringLiteral("welcomeButtonResume"))->opacity(), 1);
    click(QStringLiteral("welcomeButtonResume"));
    ASSERT_TRUE(questionInFront(*quiz));
    EXPECT_EQ(quiz->game().currentLevel, 2);
    answerRightToTheEnd(*quiz);
    click(QStringLiteral("completeButtonLevels"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeView")); }));
    EXPECT_FALSE(shown(QStringLiteral("completeView")));
    EXPECT_FALSE(shown(QStringLiteral("l3_lock")));
    EXPECT_TRUE(shown(QStringLiteral("l4_lock")));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(QuizSceneTest, ThePicturesLieInARowWhenTheWindowIsWideAndInAColumnOtherwise) {
    struct Case {
        testing::WindowSize size;
        bool inRow;
        double smallestSide;
    };
    // The last is the smallest window the app allows.
    for (const Case& c : {Case{{390, 844}, false, 180}, Case{{1000, 700}, true, 250}, Case{{320, 560}, false, 80}}) {
        SCOPED_TRACE(::testing::Message() << c.size.width << "x" << c.size.height);
        startApp(c.size);
        toMeasurement();
        auto* quiz = openQuiz();
        ASSERT_NE(quiz, nullptr);
        app->settle();
        const QRectF window(0, 0, c.size.width, c.size.height);
        const double page = rect(QStringLiteral("tabBar")).top();
        // The levels and both buttons fit above the tab bar.
        for (const char* name : {"welcomeLabelTitle", "l1", "l9", "welcomeButtonStart", "welcomeButtonResume"}) {
            EXPECT_TRUE(window.contains(rect(QString::fromLatin1(name)))) << name;
            EXPECT_LE(rect(QString::fromLatin1(name)).bottom(), page + 0.5) << name;
        }
        shoot(QStringLiteral("quiz-welcome-%1x%2.png").arg(c.size.width).arg(c.size.height));

        click(QStringLiteral("welcomeButtonStart"));
        ASSERT_TRUE(questionInFront(*quiz));
        const QRectF asked = rect(QStringLiteral("feedbackLabel"));
        std::vector<QRectF> pictures;
        for (int number = 1; number <= 3; ++number) pictures.push_back(rect(QStringLiteral("bImage%1").arg(number)));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const QRectF& picture = pictures[i];
            EXPECT_TRUE(window.contains(picture)) << i;
            EXPECT_LE(picture.bottom(), page) << i;
            EXPECT_GE(picture.top(), asked.bottom()) << i << ": under the name asked";
            EXPECT_GE(std::min(picture.width(), picture.height()), c.smallestSide) << i;
            const double aspect = picture.width() / picture.height();
            EXPECT_GE(aspect, 0.8) << i;
            EXPECT_LE(aspect, 1.3) << i;
            if (i == 0) continue;
            const QRectF& before = pictures[i - 1];
            EXPECT_FALSE(before.intersects(picture)) << i;
            if (c.inRow) {
                EXPECT_DOUBLE_EQ(picture.top(), before.top()) << i;
                EXPECT_GT(picture.left(), before.right()) << i;
            } else {
                EXPECT_DOUBLE_EQ(picture.left(), before.left()) << i;
                EXPECT_GT(picture.top(), before.bottom()) << i;
            }
        }
        shoot(QStringLiteral("quiz-question-%1x%2.png").arg(c.size.width).arg(c.size.height));
        app.reset();
    }
}

// Swedish and German lose the quiz tab (the measurement screen takes it out
// for their regions), yet the scene speaks the app's language wherever it
// shows: here the quiz screen is presented on its own.
TEST_F(QuizSceneTest, TheQuizSpeaksTheAppsLanguage) {
    struct Case {
        const char* language;
        const char* caption;
        const char* prompt;
    };
    for (const Case& c :
         {Case{"sv", "Välj en nivå", "Hitta bilden på"}, Case{"de", "Wähle ein Level", "Finde das Bild von"}}) {
        SCOPED_TRACE(c.language);
        WarningTrap trap;
        startApp({}, c.language);
        toMeasurement();
        EXPECT_FALSE(app->bridge().tabs().contains(QStringLiteral("QuizzViewController")));
        auto made = app->app().storyboard.instantiateViewControllerWithIdentifier(std::string(quiz::kQuizID));
        auto* quiz = dynamic_cast<quiz::QuizzViewController*>(made.get());
        ASSERT_NE(quiz, nullptr);
        // The screen that presents it owns it from here on.
        app->app().front()->presentViewController(std::move(made), false);
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeView")); }));
        app->settle();
        EXPECT_EQ(text(QStringLiteral("quizLevelsCaption")), QString::fromUtf8(c.caption));
        EXPECT_EQ(text(QStringLiteral("welcomeLabelTitle")), qs(quiz->welcomeLabelTitle.text()));
        EXPECT_EQ(text(QStringLiteral("welcomeButtonStart")), qs(quiz->welcomeButtonStart.title()));
        // The end of a level's way back to the levels, not shown yet.
        EXPECT_NE(quiz->completeButtonLevels.title(), "Levels");
        EXPECT_FALSE(quiz->completeButtonLevels.title().empty());
        EXPECT_TRUE(untranslated().isEmpty()) << untranslated().join(QStringLiteral(" | ")).toStdString();
        shoot(QStringLiteral("quiz-welcome-%1.png").arg(QLatin1String(c.language)));

        click(QStringLiteral("welcomeButtonStart"));
        ASSERT_TRUE(questionInFront(*quiz));
        EXPECT_EQ(text(QStringLiteral("quizPrompt")), QString::fromUtf8(c.prompt));
        EXPECT_EQ(text(QStringLiteral("feedbackLabel")), qs(quiz->feedbackLabel.text()));
        EXPECT_EQ(text(QStringLiteral("quitButton")), qs(quiz->quitButton.title()));
        EXPECT_TRUE(untranslated().isEmpty()) << untranslated().join(QStringLiteral(" | ")).toStdString();
        shoot(QStringLiteral("quiz-question-%1.png").arg(QLatin1String(c.language)));
        app.reset();
        EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace quillow::desktop
