#pragma once

#include "platform/foundation/Localization.h"
#include "shell/FaqRootTableViewController.h"
#include "shell/FaqTableViewController.h"
#include "shell/SettingsViewController.h"
#include "shell/SuggestionController.h"
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillow::testing {

inline constexpr int kMeasureTab = 0;
inline constexpr int kSettingsTab = 3;
inline constexpr int kFaqTab = 4;

// The whole app on the virtual clock, launched onto the main tab bar, seen
// from the settings and FAQ tabs.
struct SettingsApp : ScenarioApp {
    explicit SettingsApp(app::HarnessOptions options = {}, bool launch = true)
        : ScenarioApp(core::DetectionMode::Leaf, std::move(options), launch) {}

    // English texts, with these keys translated as given (the "X" language).
    static app::HarnessOptions withTexts(std::initializer_list<std::pair<const std::string, std::string>> entries,
                                         app::HarnessOptions options = {}) {
        options.localization = std::make_shared<platform::InMemoryCatalogue>(entries);
        return options;
    }

    void showTab(int index) const {
        ASSERT_TRUE(app->gestures().selectTab(index)) << "tab " << index;
        idle();
    }
    shell::SettingsViewController& settings() const {
        auto* screen = dynamic_cast<shell::SettingsViewController*>(app->screenNamed("SettingsViewController"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // A user's tap on a control, cell or action of the screen in front, and what it queued.
    app::GestureResult tap(std::string_view name) const {
        auto result = app->gestures().tap(name);
        idle();
        return result;
    }
    // Lets transitions end (presentations, pushes).
    void settle() const { advance(1); }
    std::string frontName() const { return front(); }
    bool stored(std::string_view key) const { return prefs().objectForKey(key).has_value(); }
};

}  // namespace quillow::testing
