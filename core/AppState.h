#pragma once

#include "core/DetectionMode.h"
#include "core/LastExposure.h"
#include "core/PlantData.h"

#include <functional>
#include <memory>
#include <string>

namespace quillow::platform {
class PreviewLayer;
}

namespace quillow::core {

// The values every screen and the engine share within one running app. One
// instance per app, passed by reference; touched on the main thread only.
struct AppState {
    // Detection mode and unit, loaded from the preferences. Never both set.
    bool isWindowDetection = false;
    bool isExpertDetection = false;  // the paper mode
    bool isUnitLux = true;
    bool isSouthernHemisphere = false;

    // Indices into the accessors' name tables (core/PreferenceAccessors.h).
    int detectionModeIndex = 0;
    int unitIndex = 0;

    // The user's calibration (core/Calibration.h), loaded from the
    // preferences; every reading is multiplied by it. A refused stored value
    // is kept as its text, so it is logged once rather than on every read.
    double calibrationFactor = 1.0;
    std::string refusedCalibration;

    // True while the shared records' texts are in their northern form.
    bool textsAreNorth = true;
    // Brings the catalogue texts to the hemisphere asked for. Installed by the
    // catalogue, which sits above core; empty until then.
    std::function<void()> applyHemisphereHook;

    // Requests one screen raises for another, read when that one next appears.
    bool showModePanelRequest = false;
    bool openedFromPlantMeasure = false;
    bool resetDisplayRequest = false;
    bool showWhatsNewRequest = false;

    bool isExpertDisplay = false;
    bool isHighDefinition = true;
    bool isMediumScreen = false;
    std::string productName = "No Name";

    // Frame pipeline: these outlive any screen change.
    int frameCounter = 0;  // processed frames modulo 4
    float lastLux = 0;     // last capped values shown
    float lastFootCandles = 0;
    float cursorOffset = -10;  // last cursor position, points
    LastExposure lastExposure;

    // Camera: the active format's ISO range (−1 until a camera was set up), the
    // one preview layer, and whether a check found the permission refused.
    float minISO = -1;
    float maxISO = -1;
    std::shared_ptr<platform::PreviewLayer> customPreviewLayer;
    bool cameraWasRefused = false;
    bool crashLoggerInstalled = false;

    // The wheel's records and the four intensity advice records (shared with the catalogue).
    PlantList wheelPlantList;
    PlantList adviceRecordList;

    DetectionMode detectionMode() const {
        if (isExpertDetection) return DetectionMode::Paper;
        if (isWindowDetection) return DetectionMode::Window;
        return DetectionMode::Leaf;
    }
    void setDetectionMode(DetectionMode mode) {
        isWindowDetection = mode == DetectionMode::Window;
        isExpertDetection = mode == DetectionMode::Paper;
    }
};

}  // namespace quillow::core
