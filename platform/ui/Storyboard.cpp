#include "platform/ui/Storyboard.h"

namespace quillow::platform {

void Storyboard::registerScene(std::string identifier, Factory factory) {
    factories_[std::move(identifier)] = std::move(factory);
}

void Storyboard::registerScene(std::string identifier, std::string className, std::string sceneFile, Factory factory) {
    auto& entry = classes_[className];
    if (entry.identifier.empty()) entry.identifier = identifier;
    declareClass(std::move(className), std::move(sceneFile));
    registerScene(std::move(identifier), std::move(factory));
}

// A class named twice (a container several libraries make) keeps the scene
// file and the factory it was given, whichever naming gave them.
void Storyboard::declareClass(std::string className, std::string sceneFile, Factory factory) {
    auto& entry = classes_[std::move(className)];
    if (!sceneFile.empty()) entry.sceneFile = std::move(sceneFile);
    if (factory) entry.factory = std::move(factory);
}

std::string Storyboard::sceneFileFor(std::string_view className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? std::string() : found->second.sceneFile;
}

std::shared_ptr<ViewControllerBase> Storyboard::makeScreenOfClass(std::string_view className) {
    const auto found = classes_.find(className);
    if (found == classes_.end()) return nullptr;
    const auto& entry = found->second;
    if (!entry.identifier.empty()) return instantiateViewControllerWithIdentifier(entry.identifier);
    if (!entry.factory) return nullptr;
    auto screen = entry.factory();
    if (screen) screen->storyboard_ = this;
    return screen;
}

std::vector<std::string> Storyboard::classNames() const {
    std::vector<std::string> names;
    names.reserve(classes_.size());
    for (const auto& entry : classes_) names.push_back(entry.first);
    return names;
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
