// The way from the measurement screen into the spots journal: save the shown
// result to a spot, or look at the spots. The journal's screens live above
// this library; the app installs them as the context's hooks.
#include "screens/measure/ViewController.h"

#include <cmath>

namespace quillow::measure {

std::optional<ShownReading> ViewController::shownReading() const {
    if (!isResult || !lastReading) return std::nullopt;
    ShownReading shown;
    shown.lux = lastReading->cappedLux;
    shown.shownInLux = context_.state.isUnitLux;
    shown.intensityClass = lastReading->cls;
    shown.mode = context_.state.detectionMode();
    shown.colourCoefficient = g_coefCol;
    if (context_.camera.filmsPhoto()) {
        const auto photo = context_.camera.photoAlbum().current().filename().string();
        if (!photo.empty()) shown.photoName = photo;
    }
    return shown;
}

void ViewController::onSaveToSpot() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& self) {
        const auto shown = self.shownReading();
        if (!shown || self.showingUnavailable) {
            self.context_.log.write("Save to spot: no result on display");
            return;
        }
        if (!self.context_.saveToSpot) return;
        // The sheet may outlive the result it was opened for (a live window
        // reading moves on): only that result is marked saved.
        const auto serial = self.resultSerial_;
        self.context_.saveToSpot(
            self, *shown, self.resultSaves_,
            self.ifAlive<ViewController>([serial](ViewController& vc, std::int64_t spot, const std::string& name) {
                if (vc.resultSerial_ == serial) vc.noteResultSaved(spot, name);
            }));
    }));
}

void ViewController::noteResultSaved(std::int64_t spot, const std::string& name) {
    if (!resultSaves_.holds(spot)) resultSaves_.spots.push_back(spot);
    resultSaves_.lastSpotName = name;
    if (lastReading) savedReading_ = *lastReading;
    log_.write("Save to spot: the result is kept in spot " + std::to_string(spot));
    tellResultChanged();
}

void ViewController::forgetResultSaves() {
    ++resultSerial_;
    if (lastReading) savedReading_ = *lastReading;
    resultSaves_ = {};
    tellResultChanged();
}

void ViewController::readingPresented(const engine::Reading& reading) {
    // The window mode's result is live: one that reads other light (another
    // class, or a tenth more or less, beyond the camera's flicker) is another
    // result, which may go to the same spot again.
    if (isResult && state_.isWindowDetection) {
        const bool moved = std::abs(reading.cappedLux - savedReading_.cappedLux) > 0.1f * savedReading_.cappedLux ||
                           reading.cls != savedReading_.cls;
        if (moved) {
            savedReading_ = reading;
            ++resultSerial_;
            if (!resultSaves_.empty()) {
                forgetResultSaves();
                return;
            }
        }
    }
    tellResultChanged();
}

void ViewController::tellResultChanged() {
    const ToldResult now{isResult && lastReading && !showingUnavailable, resultSaves_.spots.size()};
    if (now == toldResult_) return;
    toldResult_ = now;
    if (context_.resultChanged) context_.resultChanged();
}

void ViewController::onSpots() {
    context_.mainQueue.async(ifAlive<ViewController>([](ViewController& self) {
        if (self.context_.showSpots) self.context_.showSpots(self);
    }));
}

}  // namespace quillow::measure
