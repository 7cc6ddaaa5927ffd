#pragma once

#include "core/AppState.h"
#include "core/IntensityClass.h"
#include "engine/ColourAnalysis.h"
#include "engine/GlobalStuff.h"
#include "engine/Reading.h"
#include "platform/camera/SampleBuffer.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Outlets.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::engine {

// The measurement screen's per-frame work and the outlets it drives: every
// camera frame becomes a class, a lux or foot-candle text, a cursor position
// and, for the plant chosen on the wheel, its need marker or the class's
// general advice. The screen's controller builds on this and keeps its names.
class FramePipeline : public ColourAnalysis {
public:
    // The pipeline's outlets register with `owner` (the screen it works for).
    FramePipeline(platform::OutletOwner& owner, core::AppState& state, const platform::Localization& l10n,
                  platform::Log& log, std::string locale = {});
    virtual ~FramePipeline() = default;
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

private:
    platform::OutletOwner& owner_;

public:
    // Fields of the screen the pipeline reads.
    platform::NumberFormatter formatter;
    bool isResult = false;                // a result is shown: leaf and paper readings freeze
    int wheel_last_row = 0;               // the wheel row last chosen
    std::vector<std::string> pickerData;  // the wheel's row titles
    // The reading shown last (what a result holds while it is frozen).
    std::optional<Reading> lastReading;

    // Reading.
    platform::Label labelIntensity{owner_, "labelIntensity"};
    platform::Label labelLux{owner_, "labelLux"};
    platform::View result_very_low{owner_, "result_very_low"};
    platform::View m_storyBar{owner_, "m_storyBar"};
    platform::View m_storyCursor{owner_, "m_storyCursor"};
    platform::LayoutConstraint m_storyCursorCon{owner_, "m_storyCursorCon", -10};
    // The chosen plant and its need on the scale.
    platform::Label label_best_low{owner_, "label_best_low"};
    platform::Label label_best_med{owner_, "label_best_med"};
    platform::Label label_best_high{owner_, "label_best_high"};
    platform::ImageView arrow_best_low{owner_, "arrow_best_low"};
    platform::ImageView arrow_best_med{owner_, "arrow_best_med"};
    platform::ImageView arrow_best_high{owner_, "arrow_best_high"};
    platform::Label label_plant_name{owner_, "label_plant_name"};
    platform::Label label_plant_science{owner_, "label_plant_science"};
    platform::Label label_plant_light{owner_, "label_plant_light"};
    platform::Label label_plant_text{owner_, "label_plant_text"};

    // One frame, on the main thread: measured into a reading (engine/Reading),
    // then presented unless a shown result holds the display.
    void FrameProcessor(const platform::SampleBuffer& buffer);
    // Writes a reading into the class, value, plant and cursor outlets.
    void present(const Reading& reading);
    // Presents the last reading again when the calibration factor changed
    // since it was made (a frozen result, after the settings changed it).
    void recalibrateShownReading();
    // Renders `labelLux` for capped values, in the current unit.
    void ReadingDisplay(float cappedLux, float cappedFootCandles);
    void hideBestMarkers();
    void showBestMarker(int lightLevel);
    // Renders the chosen plant's comparison again for the last reading (after
    // a unit change, say, while a result is frozen).
    void refreshPlantComparison();

protected:
    // Hooks the screen fills in: the expert text of a frame (given the reading
    // formatted without fractions), and an immediate layout of the screen.
    virtual void refreshExpertText(std::string_view /*luxText*/) {}
    // A frame came with no exposure to measure: the screen shows the reading's
    // unavailable state with the reason.
    virtual void showExposureUnavailable(const platform::ExposureUnavailable& /*why*/) {}
    virtual void layoutNow() {}
    // A reading was just written into the outlets.
    virtual void readingPresented(const Reading& /*reading*/) {}

    core::AppState& state_;
    const platform::Localization& l10n_;
    platform::Log& log_;

private:
    void noteExposureIssue(ExposureIssue issue);
    void noteMissingImage(bool missing);
    void showPlantComparison(core::IntensityClass cls);
    void placeCursor(float classValue);

    ExposureIssue lastExposureIssue_ = ExposureIssue::None;
    bool missingImageNoted_ = false;
};

}  // namespace quillow::engine
