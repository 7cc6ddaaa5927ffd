/*
 * Pins down what each typed getter returns for a value stored under another type, with stores
 * built from a log alone, so no file takes part. The main test runs a table: a row is written to
 * one shared key and read back through the getters, and at the end the log has to be empty. The
 * other two tests cover keys that hold nothing and the type a value takes on from its constructor
 * argument.
 */
#include "PreferencesTestSupport.h"
#include "platform/foundation/Log.h"
#include "platform/preferences/PreferencesStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {
namespace {

using Value = PreferencesStore::Value;
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// What each typed getter makes of one stored value.
struct Reading {
    const char* name;
    Value stored;
    // Empty only for the arrays: stored empty text still reads as text, so "" and no value stay
    // apart.
    std::optional<std::string> text;
    // Follows the number before truncation: 0.5 is true although its integer reading is 0.
    bool flag;
    // Reals are cut toward zero, so -2.75 gives -2, and held at the ends of int64: 1e300 gives
    // int64Max.
    std::int64_t integer;
    double real;
};

TEST(PreferenceConversion, TypedGettersReadEveryStoredTypeAsDocumented) {
    // Text counts as a number only when all of it, surrounding white space aside, parses to a
    // finite one: " +7 " gives 7, but "12abc", "nan" and "1e999" give 0 and false.
    const Reading cases[] = {
        {"plain text", Value("fern"), "fern", false, 0, 0.0},
        {"empty text", Value(""), "", false, 0, 0.0},
        {"\"true\"", Value("true"), "true", true, 0, 0.0},
        {"\"YES\"", Value("YES"), "YES", true, 0, 0.0},
        {"\"Yes\" padded", Value(" Yes\n"), " Yes\n", true, 0, 0.0},
        {"\"no\"", Value("no"), "no", false, 0, 0.0},
        {"\"false\"", Value("false"), "false", false, 0, 0.0},
        {"\"1\"", Value("1"), "1", true, 1, 1.0},
        {"\"0\"", Value("0"), "0", false, 0, 0.0},
        {"\"-42\"", Value("-42"), "-42", true, -42, -42.0},
        {"\" +7 \"", Value(" +7 "), " +7 ", true, 7, 7.0},
        {"\"0.5\"", Value("0.5"), "0.5", true, 0, 0.5},
        {"\"-2.75\"", Value("-2.75"), "-2.75", true, -2, -2.75},
        {"\"1e3\"", Value("1e3"), "1e3", true, 1000, 1000.0},
        {"\"12abc\"", Value("12abc"), "12abc", false, 0, 0.0},
        {"\"nan\"", Value("nan"), "nan", false, 0, 0.0},
        {"\"inf\"", Value("inf"), "inf", false, 0, 0.0},
        {"\"1e999\"", Value("1e999"), "1e999", false, 0, 0.0},
        {"text past int64", Value("9223372036854775808"), "9223372036854775808", true, int64Max, 9223372036854775808.0},
        {"bool true", Value(true), "1", true, 1, 1.0},
        {"bool false", Value(false), "0", false, 0, 0.0},
        {"integer 0", Value(std::int64_t{0}), "0", false, 0, 0.0},
        {"integer -5", Value(std::int64_t{-5}), "-5", true, -5, -5.0},
        {"integer max", Value(int64Max), "9223372036854775807", true, int64Max, 9223372036854775807.0},
        {"integer min", Value(int64Min), "-9223372036854775808", true, int64Min, -9223372036854775808.0},
        {"real 2.5", Value(2.5), "2.5", true, 2, 2.5},
        {"real -2.5", Value(-2.5), "-2.5", true, -2, -2.5},
        {"real 0.1", Value(0.1), "0.1", true, 0, 0.1},
        {"real whole", Value(2.0), "2", true, 2, 2.0},
        {"real -0", Value(-0.0), "-0", false, 0, -0.0},
        {"real 1e300", Value(1e300), "1e+300", true, int64Max, 1e300},
        {"real -1e300", Value(-1e300), "-1e+300", true, int64Min, -1e300},
        {"real smallest", Value(5e-324), "5e-324", true, 0, 5e-324},
        {"integer array", Value(std::vector<std::int64_t>{1, 2}), std::nullopt, false, 0, 0.0},
        {"empty array", Value(std::vector<std::int64_t>{}), std::nullopt, false, 0, 0.0},
    };

    Log log;
    PreferencesStore store(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setValue("key", c.stored);
        EXPECT_EQ(store.objectForKey("key"), c.stored);
        EXPECT_EQ(store.stringForKey("key"), c.text);
        EXPECT_EQ(store.boolForKey("key"), c.flag);
        EXPECT_EQ(store.integerForKey("key"), c.integer);
        EXPECT_EQ(store.doubleForKey("key"), c.real);
        // -0.0 == 0.0 holds, so the check above can't tell the two zeros apart; the sign needs its
        // own.
        EXPECT_EQ(std::signbit(store.doubleForKey("key")), std::signbit(c.real));
        // The array getter converts nothing: it has a value exactly when the stored value is
        // itself an array.
        EXPECT_EQ(store.integerArrayForKey("key").has_value(), c.stored.integerArray() != nullptr);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceConversion, AbsentAndRemovedKeysReadAsDefaults) {
    Log log;
    PreferencesStore store(log);
    store.setIntegerArray("removed", {3});
    store.removeObjectForKey("removed");
    // Removing a key that was never set has to be harmless; it is read below beside one that was
    // set and then removed.
    store.removeObjectForKey("never set");
    for (const char* key : {"never set", "removed"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.objectForKey(key), std::nullopt);
        EXPECT_EQ(store.stringForKey(key), std::nullopt);
        // Scalars fall back to false and zero, so only the optional getters tell an absent key
        // from a stored 0.
        EXPECT_FALSE(store.boolForKey(key));
        EXPECT_EQ(store.integerForKey(key), 0);
        EXPECT_EQ(store.doubleForKey(key), 0.0);
        EXPECT_EQ(store.integerArrayForKey(key), std::nullopt);
    }
    EXPECT_TRUE(store.dictionaryRepresentation().empty());
    EXPECT_TRUE(store.synchronize());
}

TEST(PreferenceConversion, ValueConstructionPicksTheExpectedType) {
    // An int must not become a bool or a real, nor a string literal a bool.
    EXPECT_EQ(Value(7).typeName(), "integer");
    EXPECT_EQ(Value(7u).typeName(), "integer");
    EXPECT_EQ(Value("7").typeName(), "string");
    EXPECT_EQ(Value(7.0f).typeName(), "real");
    EXPECT_EQ(Value(true).typeName(), "bool");

    const Value numbers(std::vector<std::int64_t>{4, 5});
    EXPECT_EQ(numbers.string(), nullptr);
    EXPECT_EQ(numbers.boolean(), std::nullopt);
    EXPECT_EQ(numbers.integer(), std::nullopt);
    EXPECT_EQ(numbers.real(), std::nullopt);
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(numbers.integerArray(), nullptr);
    EXPECT_EQ(*numbers.integerArray(), (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(Value(std::int64_t{4}).real(), std::nullopt);  // No silent widening in the exact accessors.
}

}  // namespace
}  // namespace quillow::platform
