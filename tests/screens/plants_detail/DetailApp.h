#pragma once

#include "support/ScenarioApp.h"
#include "tests/support/TempFolder.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "screens/plants/ImageCreditsController.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/plants/PlantDetailViewController.h"
#include "screens/spots/SaveReadingViewController.h"
#include "screens/spots/SpotDetailViewController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace quillow::testing {

// The whole app with a plant's detail screen opened on the Plants tab, the
// way the list's segue does it: made by the layout, handed the shared record,
// pushed on the tab's stack.
struct DetailApp : ScenarioApp {
    using ScenarioApp::ScenarioApp;

    platform::TabBarController& tabs() const {
        auto* bar = platform::TabBarController::enclosing(vc());
        EXPECT_NE(bar, nullptr);
        return *bar;
    }

    platform::NavigationController* plantsStack() const {
        for (auto& tab : tabs().viewControllers()) {
            if (auto* stack = dynamic_cast<platform::NavigationController*>(tab.get())) return stack;
        }
        return nullptr;
    }

    // Opens the detail of the catalogue entry `id` on the Plants tab.
    plants::PlantDetailViewController* open(int id) const {
        auto& tabBar = tabs();
        auto* stack = plantsStack();
        EXPECT_NE(stack, nullptr) << "the Plants tab holds no navigation stack";
        if (!stack) return nullptr;
        for (std::size_t i = 0; i < tabBar.viewControllers().size(); ++i) {
            if (tabBar.viewControllers()[i].get() == stack) tabBar.setSelectedIndex(static_cast<int>(i));
        }
        idle();
        stack->popToRootViewControllerAnimated(false);
        idle();
        auto screen = app->storyboard.instantiateViewControllerWithIdentifier(plants::kPlantDetailID);
        auto* detail = dynamic_cast<plants::PlantDetailViewController*>(screen.get());
        EXPECT_NE(detail, nullptr);
        auto record = app->catalogue.entry(id);
        EXPECT_NE(record, nullptr) << "no catalogue entry " << id;
        if (!detail || !record) return nullptr;
        detail->setPlant(record);
        stack->pushViewController(std::move(screen), true);
        advance(0.5);
        return detail;
    }

    // Opens the detail of plant `id` the way a spot's page leads there, the
    // Plants tab never opened: a result measured and kept in a new spot, the
    // spots from the measurement screen's menu, the spot, then the plant's row.
    plants::PlantDetailViewController* openFromSpot(int id, double lux = 3000) const {
        platform::Scene scene = app->camera.scene();
        scene.lux = lux;
        app->camera.setScene(scene);
        advance(1);
        evaluate();
        advance(1);
        tap("onSaveToSpot:");
        EXPECT_TRUE(app->gestures().type("nameField", "Window sill"));
        tap("buttonSaveNew");
        advance(spots::SaveReadingViewController::kConfirmationSeconds + 0.5);
        tap("onSpots:");
        EXPECT_TRUE(app->gestures().selectRow("spotsTable", 0, 0));
        advance(1);
        auto* page = dynamic_cast<spots::SpotDetailViewController*>(app->front());
        EXPECT_NE(page, nullptr) << "in front: " << front();
        if (!page) return nullptr;
        int section = 0;
        for (const auto* plants : {&page->suitingPlants(), &page->nearPlants()}) {
            for (std::size_t row = 0; row < plants->size(); ++row) {
                if ((*plants)[row]->unique_id != id) continue;
                EXPECT_TRUE(app->gestures().selectRow("plantsTable", section, static_cast<int>(row)));
                advance(1);
                return dynamic_cast<plants::PlantDetailViewController*>(app->front());
            }
            ++section;
        }
        ADD_FAILURE() << "plant " << id << " is not on the page of a spot at " << lux << " lux";
        return nullptr;
    }

    // Taps a control of the screen in front as a user would, and runs what it queued.
    void tap(std::string_view name) const {
        const auto result = app->gestures().tap(name);
        EXPECT_TRUE(result.done) << name << ": " << result.reason;
        advance(0.5);
    }

    std::vector<std::int64_t> storedFavourites() const {
        const auto value = prefs().objectForKey(core::PreferenceKey::favourites);
        const auto* list = value ? value->integerArray() : nullptr;
        return list ? *list : std::vector<std::int64_t>{};
    }

    std::size_t logCount(std::string_view line) const {
        std::size_t count = 0;
        for (const auto& written : app->log.lines()) count += written == line;
        return count;
    }
};

// A fresh folder for a test's pictures.
class ScratchFolder : public TempFolder {
public:
    ScratchFolder() : TempFolder("quillow-detail") {}
};

}  // namespace quillow::testing
