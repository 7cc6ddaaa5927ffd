#include "platform/ui/Storyboard.h"

namespace quillow::platform {

void Storyboard::registerScene(std::string identifier, Factory factory) {
    factories_[std::move(identifier)] = std::move(factory);
}

void Storyboard::registerScene(std::string identifier, std::string className, Factory factory) {
    classes_.insert(std::move(className));
    registerScene(std::move(identifier), std::move(factory));
}

bool Storyboard::knowsClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

bool Storyboard::hasScene(std::string_view identifier) const { return factories_.find(identifier) != factories_.end(); }

std::shared_ptr<ViewControllerBase> Storyboard::instantiateViewControllerWithIdentifier(std::string_view identifier) {
    const auto found = factories_.find(identifier);
    if (found == factories_.end() || !found->second) return nullptr;
    auto controller = found->second();
    if (controller) controller->storyboard_ = this;
    return controller;
}

}  // namespace quillow::platform
