#pragma once

#include <array>
#include <string_view>

namespace quillow::core {

// Every key the app keeps in the preferences store. Keys never change: stored
// data from earlier versions depends on them.
namespace PreferenceKey {
inline constexpr std::string_view detectionMode = "detectionMode";           // string, absent = "detection_leaf"
inline constexpr std::string_view unit = "unit";                             // string, absent = "unit_Auto"
inline constexpr std::string_view southernHemisphere = "southKey7";          // bool, absent = false
inline constexpr std::string_view modeChanged = "modeChangedKeyB454";        // bool, absent = false
inline constexpr std::string_view installIni = "installIniKey";              // string, version of the first install
inline constexpr std::string_view installCur = "installCurKey";              // string, current version
inline constexpr std::string_view whatsNewHandled = "newsMess_3_0_13_B596";  // bool, absent = false
inline constexpr std::string_view welcome = "welcomeKey";                    // bool, absent = false
inline constexpr std::string_view rateCounter = "rateKeyB441";               // integer, absent = 0
inline constexpr std::string_view quizLevel = "levelKey";                    // integer 2..9, absent = no progress
inline constexpr std::string_view quizLevelReached = "levelReachedKey";     // integer 2..9, the highest "levelKey" ever
inline constexpr std::string_view quizAllPassed = "game19";                 // bool, absent = false
inline constexpr std::string_view favourites = "myArray1d_1";               // integer array, absent = empty
inline constexpr std::string_view calibrationFactor = "calibrationFactor";  // real 0.50..2.00, absent = 1.00
}  // namespace PreferenceKey

enum class PreferenceType { String, Bool, Integer, Real, IntegerArray };

struct PreferenceKeyInfo {
    std::string_view key;
    PreferenceType type;
};

// The keys with their stored types: a value of another type reads as absent.
inline constexpr std::array<PreferenceKeyInfo, 14> kPreferenceKeys{{
    {PreferenceKey::detectionMode, PreferenceType::String},
    {PreferenceKey::unit, PreferenceType::String},
    {PreferenceKey::southernHemisphere, PreferenceType::Bool},
    {PreferenceKey::modeChanged, PreferenceType::Bool},
    {PreferenceKey::installIni, PreferenceType::String},
    {PreferenceKey::installCur, PreferenceType::String},
    {PreferenceKey::whatsNewHandled, PreferenceType::Bool},
    {PreferenceKey::welcome, PreferenceType::Bool},
    {PreferenceKey::rateCounter, PreferenceType::Integer},
    {PreferenceKey::quizLevel, PreferenceType::Integer},
    {PreferenceKey::quizLevelReached, PreferenceType::Integer},
    {PreferenceKey::quizAllPassed, PreferenceType::Bool},
    {PreferenceKey::favourites, PreferenceType::IntegerArray},
    {PreferenceKey::calibrationFactor, PreferenceType::Real},
}};

}  // namespace quillow::core
