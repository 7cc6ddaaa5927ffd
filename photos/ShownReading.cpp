/*
 * Computes a photo's reading by passing its brightness value through the engine in a made-up
 * camera frame. The raw value from that frame and the centre colour give a coefficient, and both
 * go with the calibration factor into the final reading. State, frame and colour analysis are
 * local to each call; only the formatter is shared with the caller.
 */
#include "photos/ShownReading.h"

#include "core/AppState.h"
#include "core/Units.h"
#include "engine/ColourAnalysis.h"
#include "engine/GlobalStuff.h"
#include "engine/Reading.h"
#include "engine/ReadingText.h"

namespace quillow::photos {

ShownReading shownReading(double brightnessValue, const std::optional<platform::imaging::Rgba8>& centre,
                          const ReadingSettings& settings, const platform::Localization& l10n,
                          platform::NumberFormatter& formatter) {
    // The screen's own state for this mode, on a scratch copy: the engine
    // reads its flags from there.
    core::AppState state;
    // The settings must be in place before captureOut and updateColourCoefficient, which both take
    // this state.
    state.setDetectionMode(settings.mode);
    state.isUnitLux = settings.unitLux;
    state.calibrationFactor = settings.calibrationFactor;

    // The frame the photo camera makes of the photo: its brightness value,
    // worked out as the camera works it out.
    platform::ExifDictionary exif;
    exif.set(platform::ExifKey::BrightnessValue, brightnessValue);
    platform::SampleBuffer frame;
    frame.attachments = platform::Attachments{exif};
    const float raw = engine::GlobalStuff::captureOut(frame, state);

    engine::ColourAnalysis colour;
    // Scales bytes to the range 0 to 1, so 51 becomes 0.2; without a centre, g_col keeps its
    // initial value.
    if (centre) colour.g_col = {centre->r / 255.0, centre->g / 255.0, centre->b / 255.0, centre->a / 255.0};
    colour.updateColourCoefficient(raw, state);
    const engine::Reading reading =
        engine::readingFor(raw, colour.g_coefCol, state.isWindowDetection, state.calibrationFactor);

    ShownReading shown;
    // The text is built from the capped values, whereas `lux` below is copied from the separate
    // uncapped field, so the two need not agree.
    shown.text = engine::readingDisplayText(reading.cappedLux, reading.cappedFootCandles, state.isUnitLux,
                                            state.isWindowDetection, l10n, formatter);
    shown.unitLux = settings.unitLux;
    shown.unitText = settings.unitLux ? l10n.localized(core::kLuxUnitKey, core::kLuxUnitComment)
                                      : l10n.localized(core::kFootCandleUnitKey, core::kFootCandleUnitComment);
    shown.cls = reading.cls;
    const auto& texts = core::intensityTexts(reading.cls);
    shown.className = l10n.localized(texts.name, texts.nameComment);
    shown.lux = reading.lux;
    shown.measuredLux = reading.measuredLux;
    shown.colourCoefficient = colour.g_coefCol;
    shown.calibrationFactor = reading.calibrationFactor;
    return shown;
}

}  // namespace quillow::photos
