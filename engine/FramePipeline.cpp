#include "engine/FramePipeline.h"

#include "core/Units.h"
#include "engine/Reading.h"
#include "engine/ReadingScale.h"
#include "engine/ReadingText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace quillow::engine {

namespace {

std::string_view describe(ExposureIssue issue) {
    switch (issue) {
        case ExposureIssue::NoAttachments: return "frame without attachments, brightness read as 0";
        case ExposureIssue::NoExifDictionary: return "frame without EXIF data, brightness read as 0";
        case ExposureIssue::MissingBrightness: return "frame without a brightness value, read as 0";
        case ExposureIssue::BrightnessNotANumber: return "brightness value is not a number, read as 0";
        case ExposureIssue::NoExposureData: return "frame without exposure data, no reading";
        case ExposureIssue::None: break;
    }
    return "frame metadata complete again";
}

}  // namespace

FramePipeline::FramePipeline(platform::OutletOwner& owner, core::AppState& state, const platform::Localization& l10n,
                             platform::Log& log, std::string locale)
    : owner_(owner), formatter(std::move(locale)), state_(state), l10n_(l10n), log_(log) {
    // The colour step's outlets are listed after the reading's.
    owner.adopt(debugImage);
    owner.adopt(debugColor);
    for (platform::Outlet* live :
         std::initializer_list<platform::Outlet*>{&labelLux, &m_storyCursorCon, &debugImage, &debugColor}) {
        live->setFollowsFrames(true);
    }
}

void FramePipeline::FrameProcessor(const platform::SampleBuffer& buffer) {
    if (buffer.exposureUnavailable) {
        // Better no reading than one made up from a missing exposure.
        noteExposureIssue(ExposureIssue::NoExposureData);
        showExposureUnavailable(*buffer.exposureUnavailable);
        return;
    }
    ExposureIssue issue = ExposureIssue::None;
    const float raw = GlobalStuff::captureOut(buffer, state_, &issue);
    noteExposureIssue(issue);

    const bool colourDue = state_.frameCounter == 0 && (state_.isExpertDisplay || state_.isExpertDetection);
    if (colourDue) {
        const bool analysed = colourStep(buffer);
        noteMissingImage(!analysed);
        if (!analysed) return;  // the whole frame is dropped, counter included
    }
    state_.frameCounter = (state_.frameCounter + 1) % 4;

    updateColourCoefficient(raw, state_);
    const Reading reading = readingFor(raw, g_coefCol, state_.isWindowDetection, state_.calibrationFactor);

    if (state_.isExpertDisplay) {
        // The plain reading is only shown by the expert text.
        formatter.setMinimumFractionDigits(0);
        formatter.setMaximumFractionDigits(0);
        refreshExpertText(formatter.stringFromNumber(reading.cappedLux));
    }

    if (isResult && !state_.isExpertDisplay && !state_.isWindowDetection) return;
    present(reading);
}

void FramePipeline::present(const Reading& reading) {
    lastReading = reading;
    const auto& texts = core::intensityTexts(reading.cls);
    result_very_low.setHidden(false);
    labelIntensity.setText(l10n_.localized(texts.name, texts.nameComment));

    state_.lastLux = reading.cappedLux;
    state_.lastFootCandles = reading.cappedFootCandles;
    ReadingDisplay(reading.cappedLux, reading.cappedFootCandles);

    showPlantComparison(reading.cls);
    placeCursor(reading.classValue);
    readingPresented(reading);
}

void FramePipeline::recalibrateShownReading() {
    if (!lastReading || lastReading->calibrationFactor == state_.calibrationFactor) return;
    present(calibratedReading(lastReading->measuredLux, state_.calibrationFactor, state_.isWindowDetection));
}

void FramePipeline::ReadingDisplay(float a, float b) {
    labelLux.setText(readingDisplayText(a, b, state_.isUnitLux, state_.isWindowDetection, l10n_, formatter));
}

void FramePipeline::hideBestMarkers() {
    for (platform::View* marker : std::initializer_list<platform::View*>{
             &label_best_low, &arrow_best_low, &label_best_med, &arrow_best_med, &label_best_high, &arrow_best_high}) {
        marker->setHidden(true);
    }
}

void FramePipeline::showBestMarker(int lightLevel) {
    hideBestMarkers();
    switch (lightLevel) {
        case core::LightCode::Low:
            label_best_low.setHidden(false);
            arrow_best_low.setHidden(false);
            break;
        case core::LightCode::Medium:
            label_best_med.setHidden(false);
            arrow_best_med.setHidden(false);
            break;
        case core::LightCode::High:
            label_best_high.setHidden(false);
            arrow_best_high.setHidden(false);
            break;
        default: break;  // no need to mark
    }
}

void FramePipeline::refreshPlantComparison() {
    showPlantComparison(core::intensityClassFor(classValueFor(state_.lastLux, state_.isWindowDetection)));
}

void FramePipeline::showPlantComparison(core::IntensityClass cls) {
    const auto& plants = state_.wheelPlantList;
    // The wheel and its records change together; until both agree, mark nothing.
    if (wheel_last_row < 0 || static_cast<std::size_t>(wheel_last_row) >= pickerData.size() ||
        pickerData.size() != plants.size()) {
        return;
    }
    const core::PlantRef& plant = plants[static_cast<std::size_t>(wheel_last_row)];
    if (!plant) return;
    if (plant->light != core::LightCode::AllPlants) {
        showBestMarker(plant->light);
        return;
    }
    hideBestMarkers();
    const auto& texts = core::intensityTexts(cls);
    label_plant_name.setText(l10n_.localized(texts.longName, core::kLabelComment));
    label_plant_science.setText("");
    label_plant_light.setText(
        l10n_.localized(state_.isUnitLux ? texts.luxRange : texts.footCandleRange, core::kLabelComment));
    const int adviceId = static_cast<int>(cls);
    for (const auto& advice : state_.adviceRecordList) {
        if (advice && advice->unique_id == adviceId) {
            label_plant_text.setText(advice->text);
            break;
        }
    }
}

void FramePipeline::placeCursor(float classValue) {
    state_.cursorOffset = static_cast<float>(cursorOffsetFor(classValue, m_storyBar.width(), m_storyCursor.width()));
    m_storyCursorCon.setConstant(state_.cursorOffset);
    layoutNow();
}

void FramePipeline::noteExposureIssue(ExposureIssue issue) {
    if (issue == lastExposureIssue_) return;
    lastExposureIssue_ = issue;
    log_.write("FrameProcessor: " + std::string(describe(issue)));
}

void FramePipeline::noteMissingImage(bool missing) {
    if (missing == missingImageNoted_) return;
    missingImageNoted_ = missing;
    log_.write(missing ? "FrameProcessor: frame without image buffer dropped" : "FrameProcessor: image buffers again");
}

}  // namespace quillow::engine
