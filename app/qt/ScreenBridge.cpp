#include "app/qt/ScreenBridge.h"

#include "app/qt/EngineSingleton.h"

#include "shell/CalibrationViewController.h"

#include "core/BuildSettings.h"
#include "core/IntensityClass.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "screens/measure/ViewController.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>

#include <algorithm>

namespace quillow::desktop {

namespace {

QStringList screenNames(const std::vector<platform::ViewControllerBase*>& screens) {
    QStringList names;
    for (auto* screen : screens) names << QString::fromStdString(screen->className());
    return names;
}

}  // namespace

ScreenBridge::ScreenBridge(app::App& app, QObject* parent) : QObject(parent), app_(app) {
    app_.window.setDisplayChangeListener([this] { refreshDisplay(); });
    app_.window.editMenu().setChangeListener([this] { emit editMenuChanged(); });
    // What the app copies goes to the desktop's clipboard.
    app_.window.pasteboard().setListener([](const std::optional<std::string>& text) {
        if (auto* clipboard = QGuiApplication::clipboard()) {
            clipboard->setText(text ? QString::fromStdString(*text) : QString());
        }
    });
    // Read once the screen's step is over (a reset and an unavailable state
    // come one after the other).
    app_.measureContext.resultChanged = [this] {
        QMetaObject::invokeMethod(this, &ScreenBridge::measureResultChanged, Qt::QueuedConnection);
    };
    refreshDisplay();
}

ScreenBridge* ScreenBridge::create(QQmlEngine* engine, QJSEngine*) { return engineSingleton<ScreenBridge>(engine); }

ScreenBridge::~ScreenBridge() {
    app_.measureContext.resultChanged = {};
    app_.window.setDisplayChangeListener({});
    app_.window.editMenu().setChangeListener({});
    app_.window.pasteboard().setListener({});
    for (auto& entry : entries_) {
        for (auto& object : entry.outlets) {
            if (object) object->detach();
        }
    }
}

void ScreenBridge::refreshDisplay() {
    dropGoneScreens();
    QStringList names;
    for (auto* screen : app_.gestures.presentationChain()) {
        if (dynamic_cast<platform::AlertController*>(screen)) break;
        names << QString::fromStdString(screen->className());
    }
    stackModel_.setScreens(names);
    for (auto it = navigationModels_.begin(); it != navigationModels_.end(); ++it) {
        if (!it.value()) continue;
        auto* stack = findStack(it.key());
        it.value()->setScreens(stack ? screenNames(stack->childViewControllers()) : QStringList());
    }
    emit displayChanged();
}

// Outlets of screens that left the window stop being listened to: their
// screen may be gone the next moment.
void ScreenBridge::dropGoneScreens() {
    std::vector<const platform::ViewControllerBase*> shown;
    app_.gestures.visitScreens([&](platform::ViewControllerBase& screen) { shown.push_back(&screen); });
    std::erase_if(entries_, [&](ScreenEntry& entry) {
        auto screen = entry.screen.lock();
        if (screen && std::find(shown.begin(), shown.end(), screen.get()) != shown.end()) return false;
        for (auto& object : entry.outlets) {
            if (!object) continue;
            object->detach();
            object->deleteLater();
        }
        return true;
    });
}

platform::ViewControllerBase* ScreenBridge::findScreen(const QString& screenClass) const {
    const std::string wanted = screenClass.toStdString();
    auto* front = app_.front();
    if (front && front->className() == wanted) return front;
    return app_.screenNamed(wanted);
}

platform::NavigationController* ScreenBridge::findStack(const QString& name) const {
    if (auto* stack = dynamic_cast<platform::NavigationController*>(findScreen(name))) return stack;
    const std::string wanted = name.toStdString();
    platform::NavigationController* found = nullptr;
    app_.gestures.visitScreens([&](platform::ViewControllerBase& screen) {
        auto* stack = dynamic_cast<platform::NavigationController*>(&screen);
        if (!found && stack && !stack->viewControllers().empty() &&
            stack->viewControllers().front()->className() == wanted) {
            found = stack;
        }
    });
    return found;
}

void ScreenBridge::warnUnknown(const QString& what) const { qWarning().noquote() << "Quillow scene:" << what; }

OutletObject* ScreenBridge::outlet(const QString& screenClass, const QString& name) {
    auto* screen = findScreen(screenClass);
    if (!screen) {
        if (!app_.storyboard.knowsClass(screenClass.toStdString())) {
            warnUnknown(QStringLiteral("no screen class %1 (outlet %2)").arg(screenClass, name));
        } else if (!name.isEmpty() && !classMayHaveOutlet(screenClass, name)) {
            // Asked again on every display change while the screen is away: said once.
            const QString warning = QStringLiteral("%1 has no outlet %2").arg(screenClass, name);
            if (!warnedAbsent_.contains(warning)) {
                warnedAbsent_.insert(warning);
                warnUnknown(warning);
            }
        }
        return nullptr;
    }
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const ScreenEntry& held) { return held.screen.lock().get() == screen; });
    if (entry == entries_.end()) {
        entries_.push_back({screen->weak_from_this(), {}});
        entry = entries_.end() - 1;
    }
    auto& object = entry->outlets[name];
    if (object) return object;
    auto* found = screen->outletNamed(name.toStdString());
    if (!found) {
        warnUnknown(QStringLiteral("%1 has no outlet %2").arg(screenClass, name));
        return nullptr;
    }
    object = new OutletObject(*found, this);
    outletsSeen_[screenClass].insert(name);
    return object;
}

// Outlets a screen makes as it loads (an FAQ answer's paragraphs) are known
// from the screens that showed them; the rest from a screen of the class
// made once and never shown. A class the layout cannot make is given the
// benefit of the doubt.
bool ScreenBridge::classMayHaveOutlet(const QString& screenClass, const QString& name) {
    if (outletsSeen_.value(screenClass).contains(name)) return true;
    auto declared = outletsDeclared_.find(screenClass);
    if (declared == outletsDeclared_.end()) {
        std::optional<QSet<QString>> names;
        if (auto made = app_.storyboard.makeScreenOfClass(screenClass.toStdString())) {
            names.emplace();
            for (auto* outlet : made->outlets()) names->insert(QString::fromStdString(outlet->name()));
        }
        declared = outletsDeclared_.insert(screenClass, names);
    }
    return !declared->has_value() || (*declared)->contains(name);
}

QString ScreenBridge::sceneFor(const QString& className) const {
    // A host not told its class yet draws nothing.
    if (className.isEmpty()) return {};
    const auto file = app_.storyboard.sceneFileFor(className.toStdString());
    if (!file.empty()) return QString::fromStdString(file);
    warnUnknown(QStringLiteral("no scene for screen class %1").arg(className));
    return QStringLiteral("PlaceholderScene.qml");
}

bool ScreenBridge::openStorePage() { return app_.services.urlOpener.openUrl(std::string(core::kStoreLink)); }

ScreenListModel* ScreenBridge::navigationStack(const QString& stackClass) {
    auto& model = navigationModels_[stackClass];
    if (!model) model = new ScreenListModel(this);
    auto* stack = findStack(stackClass);
    model->setScreens(stack ? screenNames(stack->childViewControllers()) : QStringList());
    return model;
}

QString ScreenBridge::stackRootAt(int index) const {
    const auto chain = app_.gestures.presentationChain();
    if (index < 0 || index >= static_cast<int>(chain.size())) return {};
    auto* stack = dynamic_cast<platform::NavigationController*>(chain[static_cast<std::size_t>(index)]);
    if (!stack || stack->viewControllers().empty()) return {};
    return QString::fromStdString(stack->viewControllers().front()->className());
}

QString ScreenBridge::screen() const {
    auto* front = app_.front();
    return front ? QString::fromStdString(front->className()) : QString();
}

QStringList ScreenBridge::tabs() const {
    auto* front = app_.front();
    if (auto* alert = dynamic_cast<platform::AlertController*>(front); alert && alert->presentingViewController()) {
        front = alert->presentingViewController();
    }
    auto* bar = platform::TabBarController::holding(front);
    if (!bar) {
        for (auto* screen = app_.window.rootViewController(); screen && !bar;
             screen = screen->presentedViewController()) {
            bar = dynamic_cast<platform::TabBarController*>(screen);
        }
    }
    return bar ? screenNames(bar->childViewControllers()) : QStringList();
}

QStringList ScreenBridge::tabRoots() const {
    QStringList roots = tabs();
    for (auto* screen = app_.window.rootViewController(); screen; screen = screen->presentedViewController()) {
        auto* bar = dynamic_cast<platform::TabBarController*>(screen);
        if (!bar) continue;
        const auto children = bar->childViewControllers();
        for (std::size_t i = 0; i < children.size() && i < static_cast<std::size_t>(roots.size()); ++i) {
            auto* stack = dynamic_cast<platform::NavigationController*>(children[i]);
            if (stack && !stack->viewControllers().empty()) {
                roots[static_cast<qsizetype>(i)] =
                    QString::fromStdString(stack->viewControllers().front()->className());
            }
        }
        break;
    }
    return roots;
}

int ScreenBridge::selectedTab() const {
    for (auto* screen = app_.window.rootViewController(); screen; screen = screen->presentedViewController()) {
        if (auto* bar = dynamic_cast<platform::TabBarController*>(screen)) return bar->selectedIndex();
    }
    return -1;
}

QString ScreenBridge::calibrationText() const {
    return QString::fromStdString(shell::calibrationRowText(app_.services.numberLocale, app_.state.calibrationFactor));
}

QVariantMap ScreenBridge::measureResult() const {
    auto* screen = app_.measureScreen();
    if (!screen) return {{QStringLiteral("savable"), false}, {QStringLiteral("savedTo"), QString()}};
    const auto& saves = screen->resultSaves();
    return {{QStringLiteral("savable"), screen->canSaveResult()},
            {QStringLiteral("savedTo"), saves.empty() ? QString() : QString::fromStdString(saves.lastSpotName)}};
}

bool ScreenBridge::alertShown() const { return dynamic_cast<platform::AlertController*>(app_.front()) != nullptr; }

QString ScreenBridge::alertTitle() const {
    auto* alert = dynamic_cast<platform::AlertController*>(app_.front());
    return alert ? QString::fromStdString(alert->title()) : QString();
}

QString ScreenBridge::alertMessage() const {
    auto* alert = dynamic_cast<platform::AlertController*>(app_.front());
    return alert ? QString::fromStdString(alert->message()) : QString();
}

QVariantList ScreenBridge::alertActions() const {
    QVariantList actions;
    auto* alert = dynamic_cast<platform::AlertController*>(app_.front());
    if (!alert) return actions;
    for (const auto& action : alert->actions()) {
        actions << QVariantMap{{QStringLiteral("title"), QString::fromStdString(action.title)},
                               {QStringLiteral("style"),
                                QString::fromStdString(std::string(platform::alertActionStyleName(action.style)))}};
    }
    return actions;
}

QVariantList ScreenBridge::scaleBands() const {
    QVariantList bands;
    for (const auto& band : core::kClassBands) {
        const auto& texts = core::intensityTexts(band.cls);
        bands << QVariantMap{{QStringLiteral("name"),
                              QString::fromStdString(app_.services.l10n.localized(texts.name, texts.nameComment))},
                             {QStringLiteral("from"), static_cast<double>(band.from)},
                             {QStringLiteral("to"), static_cast<double>(band.to)}};
    }
    return bands;
}

bool ScreenBridge::tap(const QString& name) {
    const auto result = app_.gestures.tap(name.toStdString());
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::select(const QString& outletName, int row) {
    const auto result = app_.gestures.select(outletName.toStdString(), row);
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::selectTab(int index) { return app_.gestures.selectTab(index).done; }

bool ScreenBridge::back() { return app_.gestures.back().done; }

bool ScreenBridge::present(const QString& identifier) {
    const auto result = app_.gestures.presentScreen(identifier.toStdString());
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::zoom(const QString& outletName, double scale) {
    const auto result = app_.gestures.zoom(outletName.toStdString(), scale);
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::scroll(const QString& outletName, double offsetY) {
    const auto result = app_.gestures.scroll(outletName.toStdString(), offsetY);
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::longPress(const QString& outletName) {
    const auto result = app_.gestures.longPress(outletName.toStdString());
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::chooseMenuCommand(const QString& command) {
    return app_.gestures.chooseMenuCommand(command.toStdString()).done;
}

bool ScreenBridge::dismissEditMenu() { return app_.gestures.dismissEditMenu().done; }

QVariantMap ScreenBridge::editMenu() const {
    auto& menu = app_.window.editMenu();
    QStringList commands;
    for (const auto& command : menu.commands()) commands << QString::fromStdString(command);
    return {{QStringLiteral("shown"), menu.isMenuVisible()},
            {QStringLiteral("screen"), QString::fromStdString(menu.targetScreen())},
            {QStringLiteral("outlet"), QString::fromStdString(menu.targetOutlet())},
            {QStringLiteral("commands"), commands}};
}

bool ScreenBridge::selectRow(const QString& outletName, int section, int row) {
    const auto result = app_.gestures.selectRow(outletName.toStdString(), section, row);
    if (!result && result.unknown) warnUnknown(QString::fromStdString(result.reason));
    return result.done;
}

bool ScreenBridge::search(const QString& text) { return app_.gestures.search(text.toStdString()).done; }

bool ScreenBridge::type(const QString& outletName, const QString& text) {
    return app_.gestures.type(outletName.toStdString(), text.toStdString()).done;
}

bool ScreenBridge::scope(int index) { return app_.gestures.scope(index).done; }

bool ScreenBridge::cancelSearch() { return app_.gestures.cancelSearch().done; }

double ScreenBridge::now() const { return app_.services.runLoop.now(); }

}  // namespace quillow::desktop
