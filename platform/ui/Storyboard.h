#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

// The screen layout: makes screens by identifier ("WelcomeID",
// "PlantTabController"…). The app registers a factory per identifier.
class Storyboard {
public:
    using Factory = std::function<std::shared_ptr<ViewControllerBase>()>;

    // `className` is the class of the screens the factory makes: hosts check
    // the screen names their scenes refer to against the classes listed here.
    // `sceneFile` names the file a graphical host draws those screens with
    // ("MeasureScene.qml"); the one table every host reads.
    void registerScene(std::string identifier, std::string className, std::string sceneFile, Factory factory);
    void registerScene(std::string identifier, Factory factory);
    bool hasScene(std::string_view identifier) const;
    // Whether any registered scene makes screens of this class.
    bool knowsClass(std::string_view className) const;
    // Names a class the layout shows without an identifier of its own (a
    // container, the alert), so that hosts accept it too; `sceneFile` as
    // above, empty for a class the host draws by other means (the alert).
    // `factory`, when given, makes one for `makeScreenOfClass`.
    void declareClass(std::string className, std::string sceneFile = {}, Factory factory = {});
    // The scene file named for the class, empty when none was.
    std::string sceneFileFor(std::string_view className) const;
    // Every class the layout knows, in name order.
    std::vector<std::string> classNames() const;
    // The screen the layout starts with.
    void setInitialScene(std::string identifier) { initial_ = std::move(identifier); }
    std::shared_ptr<ViewControllerBase> instantiateInitialViewController() {
        return instantiateViewControllerWithIdentifier(initial_);
    }

    // A new screen for the identifier, or null when the layout has none.
    std::shared_ptr<ViewControllerBase> instantiateViewControllerWithIdentifier(std::string_view identifier);
    // A new screen of the class, never shown, for hosts that list what the
    // class declares (its outlets and actions): made by the first scene
    // registered with the class, else by the factory it was declared with;
    // null for a class the layout cannot make on its own (the alert).
    std::shared_ptr<ViewControllerBase> makeScreenOfClass(std::string_view className);

private:
    struct ClassEntry {
        std::string sceneFile;   // empty: none named
        std::string identifier;  // the first scene registered with the class
        Factory factory;         // given with `declareClass`
    };

    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, ClassEntry, std::less<>> classes_;
    std::string initial_;
};

}  // namespace quillow::platform
