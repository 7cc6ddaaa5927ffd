#include "platform/preferences/PreferencesJsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

namespace quillow::platform {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumberCharacter(char c) { return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The power of ten of the leading digit of a JSON number ("123" is 2, "0.05"
// is -2, "1e400" is 400), or nothing when `token` is zero or not a JSON
// number at all (which stays for the parser to reject).
std::optional<long> leadingDigitExponent(std::string_view token) {
    const std::size_t n = token.size();
    std::size_t i = 0;
    if (i < n && token[i] == '-') {
        ++i;
    }
    if (i == n || !isDigit(token[i])) {
        return std::nullopt;
    }
    const std::size_t integerStart = i;
    if (token[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(token[i])) {
            ++i;
        }
    }
    const std::string_view integer = token.substr(integerStart, i - integerStart);
    std::string_view fraction;
    if (i < n && token[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < n && isDigit(token[i])) {
            ++i;
        }
        if (i == fractionStart) {
            return std::nullopt;
        }
        fraction = token.substr(fractionStart, i - fractionStart);
    }
    long exponent = 0;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < n && token[i] == '-';
        if (i < n && (token[i] == '-' || token[i] == '+')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < n && isDigit(token[i])) {
            // Far past any double's range already; stop before long overflows.
            if (exponent < 1'000'000) {
                exponent = exponent * 10 + (token[i] - '0');
            }
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
        exponent = negative ? -exponent : exponent;
    }
    if (i != n) {
        return std::nullopt;
    }
    if (integer != "0") {
        return static_cast<long>(integer.size()) - 1 + exponent;
    }
    const std::size_t firstNonZero = fraction.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) {
        return std::nullopt;
    }
    return exponent - static_cast<long>(firstNonZero) - 1;
}

// from_chars says out of range both for numbers too large and for numbers
// too close to zero; only the first kind makes the parser give up.
bool overflowsDouble(std::string_view token) {
    const auto exponent = leadingDigitExponent(token);
    if (!exponent || *exponent <= 0) {
        return false;
    }
    double value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc::result_out_of_range;
}

std::string unescapedKey(std::string_view quoted) {
    try {
        return nlohmann::json::parse(quoted).get<std::string>();
    } catch (const nlohmann::json::exception&) {
        // Broken text; the parser will say so. Name the key as written.
        return std::string(quoted.substr(1, quoted.size() >= 2 ? quoted.size() - 2 : 0));
    }
}

// Follows JSON strings one character at a time, escapes included, so the
// scans below see only the characters outside strings.
class StringTracker {
public:
    enum class Step { Outside, Opened, Inside, Closed };
    Step step(char c) {
        if (!inString_) {
            if (c != '"') return Step::Outside;
            inString_ = true;
            return Step::Opened;
        }
        if (escaped_) {
            escaped_ = false;
        } else if (c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = false;
            return Step::Closed;
        }
        return Step::Inside;
    }

private:
    bool inString_ = false;
    bool escaped_ = false;
};

}  // namespace

std::size_t firstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;
        if ((lead & 0xE0u) == 0xC0u) {
            length = 2;
            codePoint = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            length = 3;
            codePoint = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            length = 4;
            codePoint = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return i;
        }
        if (text.size() - i < length) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return i;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    StringTracker strings;
    for (const char c : text) {
        if (strings.step(c) != StringTracker::Step::Outside) continue;
        if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::vector<std::string> nullOverflowingNumbers(std::string& text) {
    std::vector<std::string> keys;
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos || text[first] != '{') {
        return keys;
    }
    int depth = 0;
    StringTracker strings;
    std::size_t stringStart = 0;
    // Directly inside the top-level object, the next string is a key.
    bool expectingKey = false;
    std::string_view key;
    std::string_view lastReported;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        const auto step = strings.step(c);
        if (step == StringTracker::Step::Opened) {
            stringStart = i;
            continue;
        }
        if (step == StringTracker::Step::Closed && depth == 1 && expectingKey) {
            key = std::string_view(text).substr(stringStart, i + 1 - stringStart);
            expectingKey = false;
        }
        if (step != StringTracker::Step::Outside) continue;
        if (c == '{' || c == '[') {
            ++depth;
            expectingKey = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',') {
            expectingKey = depth == 1;
        } else if (c == '-' || isDigit(c)) {
            std::size_t end = i;
            while (end < text.size() && isNumberCharacter(text[end])) {
                ++end;
            }
            const std::string_view token = std::string_view(text).substr(i, end - i);
            if (depth >= 1 && !key.empty() && !expectingKey && overflowsDouble(token)) {
                if (key.data() != lastReported.data()) {
                    keys.push_back(unescapedKey(key));
                    lastReported = key;
                }
                // An overflowing JSON number has at least five characters
                // ("1e309"). Written in place: `key` still points into the text.
                const auto start = text.begin() + static_cast<std::ptrdiff_t>(i);
                std::copy_n("null", 4, start);
                std::fill(start + 4, text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
            }
            i = end - 1;
        }
    }
    return keys;
}

}  // namespace quillow::platform
