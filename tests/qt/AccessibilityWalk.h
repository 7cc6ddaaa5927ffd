#pragma once

// What a screen reader finds in the desktop app's window: the accessibility
// tree walked from the window down, the controls in it that a user can reach
// without a name, and the names a translation left in English.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace quillow::desktop::testing {

// One element of the tree that is on display.
struct AccessibleNode {
    // Where it is: its ancestors' and its own object names (or roles) from
    // the window down, the same in every language.
    QString path;
    QString name;
    QString description;
    QAccessible::Role role = QAccessible::NoRole;
    bool focusable = false;
    bool clickable = false;
};

// What the app told a screen reader: each event's kind and the objectName
// and name of the element it is about.
struct AccessibleEvent {
    QAccessible::Event type;
    QString objectName;
    QString name;
};
inline std::vector<AccessibleEvent>& accessibleEvents() {
    static std::vector<AccessibleEvent> events;
    return events;
}

// Qt Quick makes accessible items only while a screen reader is there: a
// test that walks the tree says one is, once the application exists and
// before the app's window is made. The events
// the app sends from then on are kept in `accessibleEvents()`.
inline void activateAccessibility() {
    struct Recorder {
        static void update(QAccessibleEvent* event) {
            AccessibleEvent kept{event->type(), {}, {}};
            if (QObject* object = event->object()) kept.objectName = object->objectName();
            if (QAccessibleInterface* about = event->accessibleInterface()) kept.name = about->text(QAccessible::Name);
            accessibleEvents().push_back(kept);
        }
    };
    QAccessible::installUpdateHandler(&Recorder::update);
    // The offscreen platform has no screen reader bridge to switch on: the
    // test switches its accessibility on as a bridge would.
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* accessibility = platform->accessibility()) accessibility->setActive(true);
    }
}

inline bool isClickableRole(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
        case QAccessible::Link:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::EditableText:
        case QAccessible::ButtonMenu: return true;
        default: return false;
    }
}

// Every element on display under `window`, parents before their children.
inline std::vector<AccessibleNode> walkAccessibleTree(QWindow* window) {
    std::vector<AccessibleNode> nodes;
    std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* at,
                                                                          const QString& above) {
        if (!at || !at->isValid()) return;
        const QAccessible::State state = at->state();
        if (state.invisible) return;
        const QString own = at->object() && !at->object()->objectName().isEmpty()
                                ? at->object()->objectName()
                                : QString::number(static_cast<int>(at->role()), 16);
        AccessibleNode node;
        node.path = above.isEmpty() ? own : above + QLatin1Char('/') + own;
        node.name = at->text(QAccessible::Name);
        node.description = at->text(QAccessible::Description);
        node.role = at->role();
        node.focusable = state.focusable;
        node.clickable = isClickableRole(node.role) ||
                         (at->actionInterface() &&
                          at->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        nodes.push_back(node);
        // Children with the same path (a repeater's rows) are told apart by
        // their place among their siblings.
        QHash<QString, int> seen;
        for (int child = 0; child < at->childCount(); ++child) {
            QAccessibleInterface* below = at->child(child);
            if (!below) continue;
            const QString key = below->object() ? below->object()->objectName() : QString();
            const int repeat = seen[key]++;
            walk(below, repeat > 0 ? node.path + QLatin1Char('#') + QString::number(repeat) : node.path);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window), QString());
    return nodes;
}

// The controls a user can reach (focus or click) that have no name.
inline QStringList unnamedControls(const std::vector<AccessibleNode>& nodes) {
    QStringList unnamed;
    for (const auto& node : nodes) {
        if ((node.focusable || node.clickable) && node.name.trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 (role 0x%2)").arg(node.path).arg(static_cast<int>(node.role), 0, 16);
        }
    }
    return unnamed;
}

// The names and descriptions in `translated` that read exactly as the
// English ones at the same place: a text the translation missed. Numbers,
// names without letters and the `allowed` proper nouns are no finding.
inline QStringList untranslatedNames(const std::vector<AccessibleNode>& english,
                                     const std::vector<AccessibleNode>& translated, const QSet<QString>& allowed) {
    QHash<QString, const AccessibleNode*> byPath;
    for (const auto& node : english) byPath.insert(node.path, &node);
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2,}"));
    QStringList findings;
    for (const auto& node : translated) {
        const AccessibleNode* same = byPath.value(node.path);
        if (!same) continue;
        for (const auto& [mine, theirs] :
             {std::pair{node.name, same->name}, std::pair{node.description, same->description}}) {
            const QString text = mine.trimmed();
            if (text.isEmpty() || text != theirs.trimmed() || !text.contains(letters)) continue;
            bool proper = allowed.contains(text);
            for (const QString& noun : allowed) proper = proper || text.startsWith(noun + QLatin1Char(' '));
            if (!proper) findings << QStringLiteral("%1: \"%2\"").arg(node.path, text);
        }
    }
    return findings;
}

}  // namespace quillow::desktop::testing
