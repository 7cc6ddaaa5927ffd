#include "platform/preferences/PreferenceValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace quillow::platform {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowercase) {
    if (text.size() != lowercase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowercase[i]) {
            return false;
        }
    }
    return true;
}

// from_chars accepts neither a leading '+' nor surrounding space; people and
// older files write both.
std::string_view numberText(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

std::optional<double> parseReal(std::string_view text) {
    text = numberText(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::int64_t truncatedToInteger(double value) {
    // 2^63 is exact as a double; anything at or past it would overflow the cast.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    const std::string_view number = numberText(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (!number.empty() && error == std::errc{} && end == number.data() + number.size()) {
        return value;
    }
    // "2.5", "1e3" or a whole number past the int64 range.
    if (const auto real = parseReal(number)) {
        return truncatedToInteger(*real);
    }
    return std::nullopt;
}

std::string shortestText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    // Overflow only happens when both have the same sign.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::optional<bool> PreferenceValue::boolean() const {
    if (const auto* value = std::get_if<bool>(this)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PreferenceValue::integer() const {
    if (const auto* value = std::get_if<std::int64_t>(this)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<double> PreferenceValue::real() const {
    if (const auto* value = std::get_if<double>(this)) {
        return *value;
    }
    return std::nullopt;
}

std::string_view PreferenceValue::typeName() const {
    constexpr std::array<std::string_view, 5> names = {"string", "bool", "integer", "real", "integer array"};
    static_assert(names.size() == std::variant_size_v<Variant>);
    return names[index()];
}

std::optional<std::string> PreferenceValue::textValue() const {
    if (const auto* text = string()) {
        return *text;
    }
    if (const auto flag = boolean()) {
        return *flag ? "1" : "0";
    }
    if (const auto number = integer()) {
        return std::to_string(*number);
    }
    if (const auto number = real()) {
        return shortestText(*number);
    }
    return std::nullopt;
}

std::optional<bool> PreferenceValue::boolValue() const {
    if (const auto* text = string()) {
        const std::string_view word = trimmed(*text);
        if (equalsIgnoringCase(word, "true") || equalsIgnoringCase(word, "yes")) {
            return true;
        }
        if (const auto number = parseReal(word)) {
            return *number != 0;
        }
        return false;
    }
    if (const auto flag = boolean()) {
        return *flag;
    }
    if (const auto number = integer()) {
        return *number != 0;
    }
    if (const auto number = real()) {
        return *number != 0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PreferenceValue::integerValue() const {
    if (const auto* text = string()) {
        return parseInteger(*text);
    }
    if (const auto flag = boolean()) {
        return *flag ? 1 : 0;
    }
    if (const auto number = integer()) {
        return *number;
    }
    if (const auto number = real()) {
        return truncatedToInteger(*number);
    }
    return std::nullopt;
}

std::optional<double> PreferenceValue::doubleValue() const {
    if (const auto* text = string()) {
        return parseReal(*text);
    }
    if (const auto flag = boolean()) {
        return *flag ? 1.0 : 0.0;
    }
    if (const auto number = integer()) {
        return static_cast<double>(*number);
    }
    return real();
}

}  // namespace quillow::platform
