#pragma once

#include "app/qt/DesktopApp.h"

#include <QDir>
#include <QSize>
#include <QStringList>

#include <functional>
#include <string_view>

namespace quillow::desktop {

// Drives a freshly started app (simulated camera, preferences in memory)
// through its main screens and saves each as a PNG in `dir`: the boot route,
// measuring, a leaf result, a paper result with its banner and the window
// mode, the plant list and a plant, the settings, the FAQ and the calibration
// sheet, and, where the language has the quiz, its levels, a question, an
// answer and the end of a level. The quiz's questions repeat when the app was started with a seed.
// Every screen is taken twice: at the window's own size as "NN-name.png" and
// in a wide window (`kWideTourSize`) as "NN-name-wide.png"; the window gets
// its size back after each wide picture. `visit`, when given, is called in
// each state at each size, with the picture's file name, just after it was taken.
// Returns the files written; `error` says what went wrong, if anything.
inline constexpr QSize kWideTourSize{1280, 800};
using TourVisit = std::function<void(const QString& picture)>;
QStringList runScreenshotTour(DesktopApp& app, const QDir& dir, QString* error, const TourVisit& visit = {});

// Stores the detection mode ("detection_leaf", "detection_window",
// "detection_expert") as the settings would, and brings the measurement
// screen back so it shows the mode's panel. False when its camera did not restart.
bool chooseDetectionMode(DesktopApp& app, std::string_view mode);

// Grabs the window once the scene has drawn; false when it could not be saved.
bool saveScreenshot(DesktopApp& app, const QString& path);

}  // namespace quillow::desktop
