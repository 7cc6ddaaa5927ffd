#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillow::platform {

// One stored preference: a string, a bool, an integer, a real or an array of
// integers. It is a std::variant (std::visit and std::get work on it) with
// typed accessors on top. Construction picks the alternative without
// surprises: a string literal is a string, an int is an integer, a float is a
// real; an unsigned 64-bit number does not compile, since it may not fit.
class PreferenceValue : public std::variant<std::string, bool, std::int64_t, double, std::vector<std::int64_t>> {
public:
    using Variant = std::variant<std::string, bool, std::int64_t, double, std::vector<std::int64_t>>;
    using Variant::Variant;

    // The value as stored, or nothing when it holds another type.
    const std::string* string() const { return std::get_if<std::string>(this); }
    std::optional<bool> boolean() const;
    std::optional<std::int64_t> integer() const;
    std::optional<double> real() const;
    const std::vector<std::int64_t>* integerArray() const { return std::get_if<std::vector<std::int64_t>>(this); }

    // "string", "bool", "integer", "real" or "integer array", for messages.
    std::string_view typeName() const;

    // The value read as another type, the way callers of a preferences store
    // expect (an array reads as none of these):
    //  - text: a string as is; a bool as "1" or "0"; an integer in decimal; a
    //    real in the shortest text that reads back to the same double.
    //  - bool: numbers are true when nonzero; a string is true when it says
    //    "true" or "yes" (any case) or holds a nonzero number.
    //  - integer: a bool is 0 or 1; a real is truncated toward zero and
    //    clamped to the int64 range; a string holding a number reads as it.
    //  - real: a bool is 0 or 1; a string holding a number reads as it.
    // A string "holds a number" when, less surrounding ASCII white space, all
    // of it is one finite decimal number ("42", "-2.5", "1e3"); "12abc",
    // "nan" and "" do not.
    std::optional<std::string> textValue() const;
    std::optional<bool> boolValue() const;
    std::optional<std::int64_t> integerValue() const;
    std::optional<double> doubleValue() const;
};

// a + b, held at the ends of the int64 range instead of wrapping: a counter
// that reached the top stays there.
std::int64_t addSaturating(std::int64_t a, std::int64_t b);

}  // namespace quillow::platform
