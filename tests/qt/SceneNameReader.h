#pragma once

#include <QHash>
#include <QJSEngine>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace quillow::desktop::testing {

// A name a scene hands the bridge while it draws a screen.
struct SceneName {
    enum class Use {
        Outlet,  // bound (an OutletState) or acted on by name (select, type, scroll…)
        Tap,     // tapped: a control outlet or an action selector
    };
    Use use;
    QString screenClass;  // the class whose outlet or action it names
    QString name;
    QString where;  // the file that names it, and the components leading there
};

// Reads the scenes' QML as text, so that every scene is checked, whether or
// not a test ever shows it. A name counts when the source fixes it: a string
// literal, or an expression over properties the scene or the component's
// user set to literals (`name: row.action.length > 0 ? "" : row.name`),
// evaluated with those values. Names that come from a model or a delegate's
// index are left out: the source does not fix them.
class SceneNameReader {
public:
    // Every .qml file under `folder`, by file name.
    explicit SceneNameReader(const QString& folder);
    SceneNameReader() = default;

    // Adds or replaces one file (for a fixture with a slip in it).
    void setFile(const QString& fileName, const QString& text);
    bool hasFile(const QString& fileName) const { return files_.contains(fileName); }

    // The names `sceneFile`, and the components it uses at any depth, hand
    // the bridge while drawing a screen of `screenClass` (which the scene
    // receives as its `screenClass`).
    std::vector<SceneName> namesInScene(const QString& sceneFile, const QString& screenClass);

    // The screen classes the sources compare the screen in front with
    // (`Bridge.screen === "ViewController"`), each with its file.
    std::vector<std::pair<QString, QString>> comparedScreenClasses() const;

private:
    struct Binding {
        QString key;
        QString value;  // the expression's text
    };
    struct Property {
        QString name;
        QString type;
        bool required = false;
        bool hasValue = false;
        QString value;
    };
    struct Usage {
        QString component;  // a file of the folder, without ".qml"
        std::vector<Binding> bindings;
    };
    struct BridgeCall {
        QString method;
        QStringList arguments;
    };
    struct Parsed {
        QString rootId;
        std::vector<Property> properties;
        std::vector<Usage> usages;
        std::vector<BridgeCall> calls;
    };

    const Parsed& parsed(const QString& fileName);
    void collect(const QString& fileName, const QHash<QString, QJSValue>& given, const QString& sceneClass,
                 const QString& where, int depth, std::vector<SceneName>& names);
    QJSValue evaluate(const QString& expression, const QString& rootId, const QHash<QString, QJSValue>& values);

    QHash<QString, QString> files_;
    std::map<QString, Parsed> parsed_;  // node-based: a parsed file stays put while others are added
    QJSEngine engine_;
    QJSValue evaluator_;
};

}  // namespace quillow::desktop::testing
