#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>

namespace quillow::platform {

// The screen layout: makes screens by identifier ("WelcomeID",
// "PlantTabController"…). The app registers a factory per identifier.
class Storyboard {
public:
    using Factory = std::function<std::shared_ptr<ViewControllerBase>()>;

    // `className` is the class of the screens the factory makes: hosts check
    // the screen names their scenes refer to against the classes listed here.
    void registerScene(std::string identifier, std::string className, Factory factory);
    void registerScene(std::string identifier, Factory factory);
    bool hasScene(std::string_view identifier) const;
    // Whether any registered scene makes screens of this class.
    bool knowsClass(std::string_view className) const;
    // Names a class the layout shows without an identifier of its own (the
    // alert, a container), so that hosts accept it too.
    void declareClass(std::string className) { classes_.insert(std::move(className)); }
    // The screen the layout starts with.
    void setInitialScene(std::string identifier) { initial_ = std::move(identifier); }
    std::shared_ptr<ViewControllerBase> instantiateInitialViewController() {
        return instantiateViewControllerWithIdentifier(initial_);
    }

    // A new screen for the identifier, or null when the layout has none.
    std::shared_ptr<ViewControllerBase> instantiateViewControllerWithIdentifier(std::string_view identifier);

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::set<std::string, std::less<>> classes_;
    std::string initial_;
};

}  // namespace quillow::platform
