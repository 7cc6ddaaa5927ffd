#include "core/PreferenceAccessors.h"

#include "core/Calibration.h"
#include "core/StoredPreferences.h"

#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"
#include "platform/preferences/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quillow::core {
namespace {

// The position of the stored string in `names`; 0 for an absent key, a value
// of another type or an unknown text.
template <std::size_t N>
int storedIndex(const platform::PreferencesStore& store, std::string_view key,
                const std::array<std::string_view, N>& names) {
    const auto value = store.objectForKey(key);
    const std::string* text = value ? value->string() : nullptr;
    if (text == nullptr) return 0;
    const auto found = std::find(names.begin(), names.end(), *text);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

void runHemisphereHook(const AppState& state) {
    if (state.applyHemisphereHook) state.applyHemisphereHook();
}

}  // namespace

void refreshDetectionMode(AppState& state, platform::PreferencesStore& store) {
    state.detectionModeIndex = storedIndex(store, PreferenceKey::detectionMode, detectionModeNames);
    state.isWindowDetection = state.detectionModeIndex == 1;
    state.isExpertDetection = state.detectionModeIndex == 2;

    store.synchronize();
    if (!storedBool(store, PreferenceKey::modeChanged).value_or(false)) {
        state.showModePanelRequest = false;
    } else if (!state.openedFromPlantMeasure) {
        // Once the user came from a plant's measure button, the stale
        // "mode changed" mark must not pop the panel up again.
        state.showModePanelRequest = true;
    }
}

bool unitIsLux(int unitIndex, const platform::Locale& locale, bool whenUntold) {
    switch (unitIndex) {
        case 1: return true;
        case 2: return false;
        default: break;
    }
    // British users read foot-candles although the locale counts as metric.
    if (locale.countryCode() == "GB") return false;
    return locale.usesMetricSystem().value_or(whenUntold);
}

bool storedUnitIsLux(const platform::PreferencesStore& store, const platform::Locale& locale) {
    return unitIsLux(storedIndex(store, PreferenceKey::unit, unitNames), locale, true);
}

void refreshUnitAndHemisphere(AppState& state, platform::PreferencesStore& store, const platform::Locale& locale,
                              platform::Log& log) {
    state.unitIndex = storedIndex(store, PreferenceKey::unit, unitNames);
    state.isUnitLux = unitIsLux(state.unitIndex, locale, state.isUnitLux);

    store.synchronize();
    if (!storedBool(store, PreferenceKey::southernHemisphere)) {
        const auto region = locale.regionCode();
        log.write(region.value_or("none"));
        if (region == "AU" || region == "NZ") {
            store.setBool(PreferenceKey::southernHemisphere, true);
            state.isSouthernHemisphere = true;
            runHemisphereHook(state);
        }
    }

    store.synchronize();
    state.isSouthernHemisphere = storedBool(store, PreferenceKey::southernHemisphere).value_or(false);
    runHemisphereHook(state);
}

void refreshCalibrationFactor(AppState& state, const platform::PreferencesStore& store, platform::Log& log) {
    const auto value = store.objectForKey(PreferenceKey::calibrationFactor);
    // A factor edited by hand as a whole number ("2") is stored as an integer.
    std::optional<double> real = value ? value->real() : std::nullopt;
    if (value && !real) {
        if (const auto whole = value->integer()) real = static_cast<double>(*whole);
    }
    if (!value || (real && isCalibrationFactor(*real))) {
        state.calibrationFactor = real.value_or(kNoCalibration);
        state.refusedCalibration.clear();
        return;
    }
    // A hand-edited or damaged file must not skew every reading.
    state.calibrationFactor = kNoCalibration;
    std::string problem;
    if (!real) {
        problem = "is not a number (" + std::string(value->typeName()) + ")";
    } else if (!std::isfinite(*real)) {
        problem = "is not a finite number";
    } else {
        problem = value->textValue().value_or("?") + " is outside 0.50 to 2.00";
    }
    if (problem == state.refusedCalibration) return;
    state.refusedCalibration = problem;
    log.write("Calibration: the stored factor " + problem + ", readings use 1.00");
}

std::optional<int> storedQuizLevel(const platform::PreferencesStore& store, std::string_view key, platform::Log& log) {
    const auto level = storedInteger(store, key);
    if (!level) return std::nullopt;
    if (*level < kFirstStoredQuizLevel || *level > kLastStoredQuizLevel) {
        log.write("Quiz: the stored \"" + std::string(key) + "\" " + std::to_string(*level) +
                  " is not a level (1 to 10) - nothing saved");
        return std::nullopt;
    }
    return static_cast<int>(*level);
}

}  // namespace quillow::core
