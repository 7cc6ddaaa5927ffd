#pragma once

#include "core/AppState.h"
#include "core/PreferenceKeys.h"

#include <array>
#include <optional>
#include <string_view>

namespace quillow::platform {
class Locale;
class Log;
class PreferencesStore;
}  // namespace quillow::platform

namespace quillow::core {

// The stored detection modes and units; the index is the stored meaning.
inline constexpr std::array<std::string_view, 3> detectionModeNames{"detection_leaf", "detection_window",
                                                                    "detection_expert"};
inline constexpr std::array<std::string_view, 3> unitNames{"unit_Auto", "unit_Lux", "unit_Fc"};

// Reads "detectionMode" and "modeChangedKeyB454" into detectionModeIndex,
// the window and paper flags and showModePanelRequest.
void refreshDetectionMode(AppState& state, platform::PreferencesStore& store);

// Reads "unit" and "southKey7" into unitIndex, isUnitLux and
// isSouthernHemisphere, choosing the unit from the locale when it is
// automatic and the southern hemisphere on first use in Australia or New
// Zealand. Runs state.applyHemisphereHook whenever it sets the hemisphere.
void refreshUnitAndHemisphere(AppState& state, platform::PreferencesStore& store, const platform::Locale& locale,
                              platform::Log& log);

// Whether readings show lux for a stored unit choice (an index into
// unitNames): lux or foot-candles as chosen, and for the automatic choice the
// locale's measurement system (foot-candles in the United Kingdom), or
// `whenUntold` when the locale does not say.
bool unitIsLux(int unitIndex, const platform::Locale& locale, bool whenUntold);
// The same for the unit stored in `store`, reading nothing else and writing nothing.
bool storedUnitIsLux(const platform::PreferencesStore& store, const platform::Locale& locale);

// Reads "calibrationFactor" into calibrationFactor: 1.00 when absent, and
// for a value of another type, one that is not finite or one outside
// 0.50..2.00, which is logged once.
void refreshCalibrationFactor(AppState& state, const platform::PreferencesStore& store, platform::Log& log);

// The quiz levels a stored level may name: 1..9, and 10 for past the last.
inline constexpr int kFirstStoredQuizLevel = 1;
inline constexpr int kLastStoredQuizLevel = 10;

// Reads a saved quiz level ("levelKey", "levelReachedKey"): nothing when the
// key is absent or holds another type, and nothing for a number outside
// 1..10, which is logged (a damaged file must neither open every level nor
// name a level that does not exist).
std::optional<int> storedQuizLevel(const platform::PreferencesStore& store, std::string_view key, platform::Log& log);

}  // namespace quillow::core
