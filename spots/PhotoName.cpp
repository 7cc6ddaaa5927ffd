/*
 * Turns the raw bytes of a photo's file name into text that is valid UTF-8, and into a form that
 * stays on one line. visiblePhotoName builds on photoNameText: the first pass escapes stray bytes,
 * so the second can decode code points without checking them again.
 */
#include "spots/PhotoName.h"

#include "platform/preferences/PreferencesJsonText.h"

#include <cstdint>
#include <cstdio>

namespace quillow::spots {

namespace {

void appendByteEscape(std::string& out, unsigned value) {
    char escape[8] = {};
    // The mask keeps the escape to two digits: 0xE9 gives "\xe9", four characters and a
    // terminator.
    std::snprintf(escape, sizeof escape, "\\x%02x", value & 0xffu);
    out += escape;
}

// The code point starting at `text[i]` of well-formed UTF-8, and its length.
std::uint32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    length = (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : 4;
    // The lead byte gives its low bits, each following byte six more. For C3 A9: 0x03, then (0x03
    // << 6) | 0x29 = 0xE9. There is no bounds check, so a cut-off sequence must not get here.
    std::uint32_t codePoint = lead & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (std::size_t k = 1; k < length; ++k) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    return codePoint;
}

bool needsEscapeOnALine(std::uint32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string photoNameText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        // The offset of the first bad byte, or npos, in which case substr takes all that is left.
        const std::size_t bad = platform::firstInvalidUtf8(bytes);
        const std::string_view good = bytes.substr(0, bad);
        for (const char c : good) {
            if (c == '\0') {
                appendByteEscape(text, 0);
            } else {
                text += c;
            }
        }
        if (bad == std::string_view::npos) {
            break;
        }
        appendByteEscape(text, static_cast<unsigned char>(bytes[bad]));
        // Drops just the one bad byte and scans again, so "a", FF, "b" becomes "a\xffb".
        bytes.remove_prefix(bad + 1);
    }
    return text;
}

std::string visiblePhotoName(std::string_view bytes) {
    const std::string text = photoNameText(bytes);
    std::string shown;
    shown.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        const std::uint32_t c = decodeAt(text, i, length);
        if (!needsEscapeOnALine(c)) {
            shown.append(text, i, length);
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x80) {
            appendByteEscape(shown, c);
        } else {
            char escape[12] = {};
            // Four digits are enough: the largest code point needsEscapeOnALine picks is U+2069.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            shown += escape;
        }
        i += length;
    }
    return shown;
}

}  // namespace quillow::spots
