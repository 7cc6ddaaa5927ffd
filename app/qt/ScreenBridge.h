#pragma once

#include "app/qt/OutletObject.h"
#include "app/qt/ScreenListModel.h"
#include "app/wiring/App.h"
#include "platform/ui/ViewControllerBase.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace quillow::platform {
class NavigationController;
}

namespace quillow::desktop {

// The app's screens as QML sees them (the `Bridge` singleton): scenes bind
// their items to outlets by screen class and name, so a new outlet needs no
// code here. Nothing is polled: outlets push their changes through their
// `OutletObject`, and the window tells the bridge when what it shows changes
// (`displayChanged`). Gestures go through the app's gesture layer, so the
// desktop refuses what the headless driver refuses. A screen, outlet or action
// name that the app does not know is a QML warning.
class ScreenBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Bridge)
    QML_SINGLETON
    Q_PROPERTY(QString screen READ screen NOTIFY displayChanged)
    Q_PROPERTY(QStringList stack READ stack NOTIFY displayChanged)
    Q_PROPERTY(quillow::desktop::ScreenListModel* stackModel READ stackModel CONSTANT)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY displayChanged)
    // Each tab's screen class, with a navigation stack's root screen in its place.
    Q_PROPERTY(QStringList tabRoots READ tabRoots NOTIFY displayChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY displayChanged)
    Q_PROPERTY(bool alertShown READ alertShown NOTIFY displayChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY displayChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY displayChanged)
    Q_PROPERTY(QVariantList alertActions READ alertActions NOTIFY displayChanged)
    // The intensity classes of the scale, from the core: [{name, from, to}]
    // with localized names and bounds in class-value units.
    Q_PROPERTY(QVariantList scaleBands READ scaleBands CONSTANT)
    // The calibration factor in use as the settings row shows it ("× 1.25").
    Q_PROPERTY(QString calibrationText READ calibrationText NOTIFY displayChanged)
    // What the measurement screen's result offers, drawn by the scene alone:
    // {savable: a result that can be saved is on display, savedTo: the spot
    // it was saved to last, empty until it is saved}.
    Q_PROPERTY(QVariantMap measureResult READ measureResult NOTIFY measureResultChanged)
    // The edit menu on display: {shown, screen, outlet, commands}.
    Q_PROPERTY(QVariantMap editMenu READ editMenu NOTIFY editMenuChanged)

public:
    explicit ScreenBridge(app::App& app, QObject* parent = nullptr);
    ~ScreenBridge() override;

    // The bridge of the app whose window the engine draws.
    static ScreenBridge* create(QQmlEngine* engine, QJSEngine*);

    // The class name of the screen in front ("ViewController", "UIAlertController"…).
    QString screen() const;
    // The screens on display from the root up, alerts left out; a tab bar
    // appears as "UITabBarController".
    QStringList stack() const { return stackModel_.screens(); }
    ScreenListModel* stackModel() { return &stackModel_; }
    QStringList tabs() const;
    QStringList tabRoots() const;
    int selectedTab() const;
    bool alertShown() const;
    QString alertTitle() const;
    QString alertMessage() const;
    QVariantList alertActions() const;  // [{title, style}]
    QVariantList scaleBands() const;
    QString calibrationText() const;
    QVariantMap measureResult() const;

    // The outlet `name` of the screen `screenClass` (the one in front when
    // several are shown), or null while no such screen is on display. A name
    // the class does not declare is a warning, shown or not.
    Q_INVOKABLE quillow::desktop::OutletObject* outlet(const QString& screenClass, const QString& name);
    // The screens of the navigation stack `stackClass` holds, as a model.
    // A stack is also found by the class of its root screen.
    Q_INVOKABLE quillow::desktop::ScreenListModel* navigationStack(const QString& stackClass);
    // The scene file that draws screens of `className`, as the screen
    // libraries registered it; a class without one is a warning and shows
    // the placeholder scene.
    Q_INVOKABLE QString sceneFor(const QString& className) const;
    // The class of the root screen of the navigation stack at `index` of
    // `stack` (a presented stack is named by it); empty for other screens.
    Q_INVOKABLE QString stackRootAt(int index) const;
    // Taps a control outlet, runs an action selector of the screen in front,
    // or, with an alert in front, chooses the action with that title.
    Q_INVOKABLE bool tap(const QString& name);
    // The user turns a picker of the screen in front to `row`.
    Q_INVOKABLE bool select(const QString& outletName, int row);
    Q_INVOKABLE bool selectTab(int index);
    Q_INVOKABLE bool back();
    // Opens the storyboard's screen with that identifier over the screen in front.
    Q_INVOKABLE bool present(const QString& identifier);
    // The user pinches (or Ctrl+wheels) a zoomable scroll view of the screen in front.
    Q_INVOKABLE bool zoom(const QString& outletName, double scale);
    // The user scrolls a scroll view of the screen in front to `offsetY`.
    Q_INVOKABLE bool scroll(const QString& outletName, double offsetY);
    // A long press (or right click) on an outlet of the screen in front.
    Q_INVOKABLE bool longPress(const QString& outletName);
    // Picks a command of the edit menu on display ("copy:").
    Q_INVOKABLE bool chooseMenuCommand(const QString& command);
    // A click outside the edit menu, or Escape: the menu closes.
    Q_INVOKABLE bool dismissEditMenu();
    QVariantMap editMenu() const;
    // The user taps a table row, types into the search field of the screen
    // in front, picks a scope button or cancels the search.
    Q_INVOKABLE bool selectRow(const QString& outletName, int section, int row);
    Q_INVOKABLE bool search(const QString& text);
    // The user's typing into a text field of the screen in front.
    Q_INVOKABLE bool type(const QString& outletName, const QString& text);
    Q_INVOKABLE bool scope(int index);
    Q_INVOKABLE bool cancelSearch();
    // Opens the app's store page through the app's link service (the review
    // prompt's offer); false when it could not be opened.
    Q_INVOKABLE bool openStorePage();
    // The run loop's clock, seconds (what outlet timings count in).
    Q_INVOKABLE double now() const;

    // Re-reads what the window shows (the window calls this on every change).
    void refreshDisplay();

signals:
    void displayChanged();
    void editMenuChanged();
    void measureResultChanged();

private:
    struct ScreenEntry {
        std::weak_ptr<platform::ViewControllerBase> screen;
        QHash<QString, QPointer<OutletObject>> outlets;
    };

    platform::ViewControllerBase* findScreen(const QString& screenClass) const;
    platform::NavigationController* findStack(const QString& name) const;
    void dropGoneScreens();
    void warnUnknown(const QString& what) const;
    bool classMayHaveOutlet(const QString& screenClass, const QString& name);

    app::App& app_;
    ScreenListModel stackModel_;
    std::vector<ScreenEntry> entries_;
    QHash<QString, QPointer<ScreenListModel>> navigationModels_;
    // Outlet names by screen class: resolved on a screen on display, and
    // declared by a screen of the class made for the purpose (none: the
    // layout cannot make one).
    QHash<QString, QSet<QString>> outletsSeen_;
    QHash<QString, std::optional<QSet<QString>>> outletsDeclared_;
    QSet<QString> warnedAbsent_;
};

}  // namespace quillow::desktop
