#pragma once

#include "screens/plants/MyTableViewController.h"
#include "support/ScenarioApp.h"

#include <string>
#include <vector>

namespace quillow::testing {

inline app::HarnessOptions inLanguage(std::string language, std::string region) {
    app::HarnessOptions options;
    options.language = std::move(language);
    options.region = std::move(region);
    return options;
}

// The whole app with the plants tab chosen, the list on display.
struct PlantListApp : ScenarioApp {
    explicit PlantListApp(app::HarnessOptions options = {}, std::vector<int> favourites = {})
        : ScenarioApp(core::DetectionMode::Leaf, std::move(options), false) {
        if (!favourites.empty()) {
            prefs().setIntegerArray(core::PreferenceKey::favourites,
                                    std::vector<std::int64_t>(favourites.begin(), favourites.end()));
        }
        launch();
        EXPECT_TRUE(app->gestures().selectTab(1));
        idle();
    }

    plants::MyTableViewController& list() const {
        auto* screen = dynamic_cast<plants::MyTableViewController*>(app->screenNamed("MyTableViewController"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void search(std::string_view text) const {
        EXPECT_TRUE(app->gestures().search(text));
        idle();
    }
    void scope(int index) const {
        EXPECT_TRUE(app->gestures().scope(index));
        idle();
    }
    // The titles the table shows now, in order.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        for (const auto& section : list().tableView.sections()) {
            for (const auto& row : section.rows) titles.push_back(row.text);
        }
        return titles;
    }
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (const auto& section : list().currentSections()) {
            for (const auto& record : section.arrayPlantData) ids.push_back(record->unique_id);
        }
        return ids;
    }
    std::vector<std::string> sectionTitles() const { return list().tableView.sectionIndexTitles(); }
};

}  // namespace quillow::testing
