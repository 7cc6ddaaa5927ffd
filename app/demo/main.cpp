// Console demo: the whole app runs headless on the simulated camera; for each
// scene it measures one second of frames and prints the reading.

#include "app/harness/AppHarness.h"
#include "core/Version.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace quillow;

// One table row of the demo. The mode and the scene are handed over apart: the mode goes to the
// app's state, the scene to the simulated camera. The description points at a string literal, so
// copying a row needs no care about ownership.
struct DemoScene {
    const char* description;
    core::DetectionMode mode;
    platform::Scene scene;
};

// There is no default case, so a compiler can warn when a new mode is not handled; the empty
// string after the switch covers values outside the enumeration.
const char* modeName(core::DetectionMode mode) {
    switch (mode) {
        case core::DetectionMode::Leaf: return "leaf";
        case core::DetectionMode::Window: return "window";
        case core::DetectionMode::Paper: return "paper";
    }
    return "";
}

// The lamp and the three grow lights share 3000 lux and the paper target, so colour alone tells
// those four rows apart.
std::vector<DemoScene> demoScenes() {
    using platform::LightColour;
    using platform::Target;
    return {
        {"dim hallway", core::DetectionMode::Leaf, {60, LightColour::white(), Target::Leaf}},
        {"north-facing room", core::DetectionMode::Leaf, {800, LightColour::white(), Target::Leaf}},
        {"desk under a lamp", core::DetectionMode::Paper, {3000, LightColour::white(), Target::Paper}},
        {"blue grow light", core::DetectionMode::Paper, {3000, LightColour::blue(), Target::Paper}},
        {"purple grow light", core::DetectionMode::Paper, {3000, LightColour::purple(), Target::Paper}},
        {"red grow light", core::DetectionMode::Paper, {3000, LightColour::red(), Target::Paper}},
        {"bright window", core::DetectionMode::Window, {20000, LightColour::white(), Target::Window}},
        {"balcony in full sun", core::DetectionMode::Leaf, {150000, LightColour::white(), Target::Leaf}},
    };
}

void printUsage() {
    std::cout << "Usage: quillow-demo [--help] [--version]\n"
                 "Runs the app headless on the simulated camera and prints the reading of\n"
                 "one second of frames for each of a few scenes.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Each path through the body returns, so only the first argument is ever looked at; with no
    // arguments the loop is skipped and the demo runs.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "Quillow " << core::kVersionText << '\n';
            return 0;
        }
        std::cerr << "quillow-demo: unknown option " << argv[i] << '\n';
        printUsage();
        return 2;
    }

    app::HarnessOptions options;
    options.language = "en";
    app::AppHarness app(options);
    // Written before launch() so that the preference is already in the store when the app starts.
    app.defaultsStore->setBool("welcomeKey", true);  // straight to measuring
    app.launch();
    auto* screen = app.measureScreen();
    if (screen == nullptr) {
        std::cerr << "quillow-demo: the measurement screen did not load\n";
        return 1;
    }

    std::cout << "Quillow " << core::kVersionText << ": simulated camera, one second of video per scene\n\n";
    // The widths here must match the row format below: the "light" heading takes 10 characters, as
    // does "%6.0f lux" (6 for the number, 4 for " lux").
    std::printf("%-22s %-7s %10s  %-8s %-14s %-18s %s\n", "scene", "mode", "light", "class", "reading", "foot-candles",
                "colour");
    for (const DemoScene& demo : demoScenes()) {
        // Mode and scene are set before the clock advances, so the coming second is filmed under
        // both. One app serves all rows, so its state carries over from scene to scene.
        app.state.setDetectionMode(demo.mode);
        app.camera.setScene(demo.scene);
        app.advance(1.0);
        auto& state = app.state;
        // The same label shows either unit, so the reading is displayed twice: first in
        // foot-candles, then in lux, which is also the unit left set for the next scene.
        state.isUnitLux = false;
        screen->ReadingDisplay(state.lastLux, state.lastFootCandles);
        // Kept as a string of its own, because the second display call writes the label again.
        const std::string footCandles = screen->labelLux.text();
        state.isUnitLux = true;
        screen->ReadingDisplay(state.lastLux, state.lastFootCandles);
        // The light column is the lux the scene was given, not a measurement; the class and both
        // readings come from the labels.
        std::printf("%-22s %-7s %6.0f lux  %-8s %-14s %-18s x%.2f\n", demo.description, modeName(demo.mode),
                    demo.scene.lux, screen->labelIntensity.text().c_str(), screen->labelLux.text().c_str(),
                    footCandles.c_str(), static_cast<double>(screen->g_coefCol));
    }
    return 0;
}
