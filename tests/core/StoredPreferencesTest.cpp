/*
 * Checks every entry of the preference key table against one sample of each stored type. A key
 * must read as absent in a fresh store, and afterwards give a value only while it holds the type
 * its entry declares. One helper reads through the typed accessors, the other inspects the value
 * itself, and the two must agree.
 */
#include "core/StoredPreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

namespace quillow::core {
namespace {

using platform::PreferenceValue;

// One value of each stored type.
const PreferenceValue kSamples[] = {PreferenceValue(std::string("true")), PreferenceValue(true),
                                    PreferenceValue(std::int64_t{7}), PreferenceValue(2.5),
                                    PreferenceValue(std::vector<std::int64_t>{5, 6})};

// Picks the accessor by the declared type, so only the presence of a value is checked, not its
// content.
bool readsBack(const platform::PreferencesStore& store, const PreferenceKeyInfo& entry) {
    switch (entry.type) {
        case PreferenceType::String: return storedString(store, entry.key).has_value();
        case PreferenceType::Bool: return storedBool(store, entry.key).has_value();
        case PreferenceType::Integer: return storedInteger(store, entry.key).has_value();
        case PreferenceType::Real: return storedReal(store, entry.key).has_value();
        case PreferenceType::IntegerArray: return storedIntegerArray(store, entry.key).has_value();
    }
    // The switch has no default, which lets the compiler warn when an enumerator is added without
    // a case.
    return false;
}

// Looks at the value directly, so the expectation does not depend on the accessors under test.
bool isOfType(const PreferenceValue& value, PreferenceType type) {
    switch (type) {
        case PreferenceType::String: return value.string() != nullptr;
        case PreferenceType::Bool: return std::holds_alternative<bool>(value);
        case PreferenceType::Integer: return std::holds_alternative<std::int64_t>(value);
        case PreferenceType::Real: return std::holds_alternative<double>(value);
        case PreferenceType::IntegerArray: return value.integerArray() != nullptr;
    }
    return false;
}

TEST(StoredPreferences, EveryKeyReadsOnlyItsOwnTypeAndIsAbsentByDefault) {
    for (const auto& entry : kPreferenceKeys) {
        platform::Log log;
        platform::PreferencesStore store(log);
        EXPECT_FALSE(readsBack(store, entry)) << entry.key << " absent";
        for (const auto& sample : kSamples) {
            // Each sample replaces the one before under the same key.
            store.setValue(entry.key, sample);
            // No conversion is accepted: the text "true" is no Bool, and the integer 7 is no Real.
            EXPECT_EQ(readsBack(store, entry), isOfType(sample, entry.type))
                << entry.key << " holding a " << sample.typeName();
        }
    }
}

}  // namespace
}  // namespace quillow::core
