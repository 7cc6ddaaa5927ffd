// What a screen reader finds on the settings, the FAQ, the spots and the
// sheets and messages over them, offscreen: the accessibility tree of each
// scene, walked from the window down, in every state a user reaches. Every
// control (focusable, or with an action) has a name; in Swedish and German
// no control keeps its English name, but for proper nouns, numbers and what
// the user typed.

#include "DesktopAppFixture.h"

#include <QAccessible>
#include <QQuickItem>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillow::desktop {
namespace {

// One node of the tree under a scene: where it sits, what a reader says.
struct Node {
    QString path;  // objectNames (or role and place) from the window down
    QString name;
    QString role;
    bool control = false;
};

using Walk = std::vector<Node>;

bool isControl(QAccessibleInterface* node) {
    const auto state = node->state();
    if (state.focusable) return true;
    if (auto* actions = node->actionInterface()) {
        const QStringList names = actions->actionNames();
        if (names.contains(QAccessibleActionInterface::pressAction()) ||
            names.contains(QAccessibleActionInterface::toggleAction())) {
            return true;
        }
    }
    switch (node->role()) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText: return true;
        default: return false;
    }
}

bool within(QObject* object, const QQuickItem* root) {
    for (auto* item = qobject_cast<QQuickItem*>(object); item; item = item->parentItem()) {
        if (item == root) return true;
    }
    return false;
}

// The tree under `node`, with the nodes that lie in `root` (a scene or a popup) kept.
void walk(QAccessibleInterface* node, const QQuickItem* root, const QString& path, Walk& out, int depth = 0) {
    if (!node || depth > 80 || node->state().invisible) return;
    if (within(node->object(), root)) {
        out.push_back({path, node->text(QAccessible::Name), QString::number(node->role()), isControl(node)});
    }
    std::map<QString, int> seen;  // siblings with no objectName, by role
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface* child = node->child(index);
        if (!child) continue;
        QString step = child->object() ? child->object()->objectName() : QString();
        if (step.isEmpty()) {
            const QString role = QStringLiteral("role%1").arg(child->role());
            step = role + QLatin1Char('#') + QString::number(seen[role]++);
        }
        walk(child, root, path + QLatin1Char('/') + step, out, depth + 1);
    }
}

// A name that reads the same in every language: no letters, a proper noun,
// a unit written alike, or what the test itself typed.
bool sameInEveryLanguage(const QString& name) {
    static const QSet<QString> alike = {QStringLiteral("Quillow"), QStringLiteral("Lux"), QStringLiteral("Version"),
                                        QStringLiteral("OK"), QStringLiteral("Sill")};
    if (alike.contains(name.trimmed())) return true;
    for (const QChar c : name) {
        if (c.isLetter()) return false;
    }
    return true;
}

class ListsAndSheetsAccessibleTest : public testing::DesktopAppFixture {
protected:
    void SetUp() override { QAccessible::setActive(true); }

    bool inFront(const char* screenClass) {
        return waitFor([&] { return app->bridge().screen() == QLatin1String(screenClass); });
    }
    // The tree of the item named `rootName` as it is now.
    void take(const char* state, const QString& rootName, std::map<std::string, Walk>& walks) {
        app->settle();
        QQuickItem* root = item(rootName);
        ASSERT_NE(root, nullptr) << state << ": " << rootName.toStdString();
        take(state, root, walks);
    }
    void take(const char* state, QQuickItem* root, std::map<std::string, Walk>& walks) {
        app->settle();
        Walk nodes;
        walk(QAccessible::queryAccessibleInterface(app->window()), root, QString(), nodes);
        EXPECT_FALSE(nodes.empty()) << state << ": nothing a reader finds";
        walks[state] = std::move(nodes);
    }
    void tapAlertCancel() {
        for (const QVariant& action : app->bridge().alertActions()) {
            const auto fields = action.toMap();
            if (fields.value(QStringLiteral("style")).toString() == QLatin1String("cancel")) {
                app->bridge().tap(fields.value(QStringLiteral("title")).toString());
            }
        }
    }

    // Every state of these screens a user reaches, each scene's tree.
    std::map<std::string, Walk> tour(const std::string& language) {
        std::map<std::string, Walk> walks;
        startApp({}, language);
        auto& bridge = app->bridge();
        auto selectTabOf = [&](const char* screen) {
            bridge.selectTab(static_cast<int>(bridge.tabs().indexOf(QLatin1String(screen))));
        };
        EXPECT_TRUE(inFront("WelcomeController"));
        take("welcome", QStringLiteral("welcomeScene"), walks);
        toMeasurement();

        selectTabOf("SettingsViewController");
        EXPECT_TRUE(inFront("SettingsViewController"));
        take("settings", QStringLiteral("settingsScene"), walks);
        if (bridge.tap(QStringLiteral("suggestionTableViewCell"))) {
            EXPECT_TRUE(inFront("SuggestionController"));
            take("suggestion", QStringLiteral("suggestionScene"), walks);
            bridge.tap(QStringLiteral("onCancel:"));
            EXPECT_TRUE(inFront("SettingsViewController"));
        }
        bridge.tap(QStringLiteral("aboutTableViewCell"));
        EXPECT_TRUE(inFront("InfoController"));
        take("info", QStringLiteral("infoScene"), walks);
        bridge.tap(QStringLiteral("onButton:"));
        EXPECT_TRUE(inFront("SettingsViewController"));
        bridge.tap(QStringLiteral("reportTableViewCell"));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("alertAction0")); }));
        if (auto* action = item(QStringLiteral("alertAction0"))) take("alert", action->parentItem(), walks);
        tapAlertCancel();
        EXPECT_TRUE(waitFor([&] { return !bridge.alertShown(); }));
        bridge.tap(QStringLiteral("onCalibration:"));
        EXPECT_TRUE(inFront("CalibrationViewController"));
        take("calibration", QStringLiteral("calibrationScene"), walks);
        bridge.tap(QStringLiteral("buttonCancel"));
        EXPECT_TRUE(inFront("SettingsViewController"));

        selectTabOf("FAQViewController");
        EXPECT_TRUE(inFront("FaqRootTableViewController"));
        take("faq topics", QStringLiteral("faqTopicsScene"), walks);
        bridge.tap(QStringLiteral("topic4"));
        EXPECT_TRUE(inFront("FaqTableViewController"));
        take("faq answer", QStringLiteral("faqAnswerScene"), walks);
        bridge.back();

        // The spots: the save sheet empty and with a spot, the list, a spot's page.
        selectTabOf("ViewController");
        EXPECT_TRUE(inFront("ViewController"));
        EXPECT_TRUE(framesFlow());
        bridge.tap(QStringLiteral("m_buttonBigEval"));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonRetry")); }));
        bridge.tap(QStringLiteral("onSaveToSpot:"));
        EXPECT_TRUE(inFront("SaveReadingViewController"));
        take("save sheet", QStringLiteral("saveReadingScene"), walks);
        bridge.type(QStringLiteral("nameField"), QStringLiteral("Sill"));
        bridge.tap(QStringLiteral("buttonSaveNew"));
        EXPECT_TRUE(inFront("ViewController"));
        bridge.tap(QStringLiteral("onSaveToSpot:"));
        EXPECT_TRUE(inFront("SaveReadingViewController"));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("saveSpotRow_0")); }));
        take("save sheet with a spot", QStringLiteral("saveReadingScene"), walks);
        bridge.tap(QStringLiteral("buttonCancel"));
        EXPECT_TRUE(inFront("ViewController"));
        bridge.tap(QStringLiteral("onSpots:"));
        EXPECT_TRUE(inFront("SpotsViewController"));
        EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("spotRow_0")); }));
        take("spots list", QStringLiteral("spotsScene"), walks);
        bridge.selectRow(QStringLiteral("spotsTable"), 0, 0);
        EXPECT_TRUE(inFront("SpotDetailViewController"));
        take("spot page", QStringLiteral("spotDetailScene"), walks);
        return walks;
    }
};

TEST_F(ListsAndSheetsAccessibleTest, EveryControlIsNamedAndNamedInTheAppsLanguage) {
    const auto english = tour("en");
    ASSERT_FALSE(english.empty());
    for (const auto& [state, nodes] : english) {
        for (const Node& node : nodes) {
            EXPECT_TRUE(!node.control || !node.name.trimmed().isEmpty())
                << state << ": a control without a name at " << node.path.toStdString();
        }
    }
    for (const char* language : {"sv", "de"}) {
        SCOPED_TRACE(language);
        app.reset();
        const auto translated = tour(language);
        for (const auto& [state, nodes] : translated) {
            std::map<QString, QString> englishNames;
            if (auto found = english.find(state); found != english.end()) {
                for (const Node& node : found->second) englishNames[node.path + node.role] = node.name;
            }
            for (const Node& node : nodes) {
                if (!node.control) continue;
                EXPECT_FALSE(node.name.trimmed().isEmpty())
                    << state << ": a control without a name at " << node.path.toStdString();
                const auto inEnglish = englishNames.find(node.path + node.role);
                if (inEnglish == englishNames.end() || sameInEveryLanguage(node.name)) continue;
                EXPECT_NE(node.name, inEnglish->second)
                    << state << ": an English name at " << node.path.toStdString() << ": " << node.name.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace quillow::desktop
