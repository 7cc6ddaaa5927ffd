#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillow::spots {

// A spot's name may hold at most this many Unicode code points (after
// trimming), so a list row never has to cope with a novel.
inline constexpr std::size_t kMaxSpotNameLength = 80;

// A name as the journal keeps it, or why it was refused.
struct SpotNameCheck {
    // Empty when the name is fine.
    std::string problem;
    // Whether the problem is the name's length, which a screen tells in its
    // own words with the limit.
    bool tooLong = false;
    // The name to store and show: NFC, white space trimmed at both ends.
    std::string name;
    // What two names are compared by (NFKC case folding): "Küche", "KÜCHE"
    // and "küche " are the same spot; a composed "é" and "e" + accent too.
    std::string key;

    bool ok() const { return problem.empty(); }
};

// Checks a name the user typed. Quotes, semicolons, emoji and right-to-left
// scripts are ordinary text here (names are bound, never pasted into SQL).
// Refused with a sentence a screen can show: text that is not UTF-8, a name
// that is empty once trimmed or has no visible character (only zero-width
// or other invisible characters), control characters and line or paragraph
// separators (line breaks, tabs, U+2028, U+2029), the bidirectional
// embeddings, overrides and isolates, and names longer than
// kMaxSpotNameLength code points.
SpotNameCheck checkSpotName(std::string_view typed);

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or values past U+10FFFF.
bool isWellFormedUtf8(std::string_view text);

}  // namespace quillow::spots
