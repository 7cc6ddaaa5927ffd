#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

// Looks at the preferences file as text, before the JSON parser sees it: the
// parser either rejects or chokes on things a file written by hand, by an
// older version or by a failing disk may hold, and one bad entry must not cost
// the user every other one.

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included), or npos when there is none.
std::size_t firstInvalidUtf8(std::string_view text);

// A cheap look before parsing, so a file of nothing but brackets cannot make
// the parser build millions of nested values.
bool nestedDeeperThan(std::string_view text, int limit);

// The parser rejects the whole text over one number past the range of a
// double ("1e400", or an integer 400 digits long). This overwrites each such
// number that is, or sits inside, a member of a top-level object with `null`
// padded by spaces (so byte offsets in later parse errors still hold), and
// returns the keys of those members, unescaped, in file order, each once per
// run of numbers. Every other byte stays as written: numbers that fit, and
// those merely too close to zero (which read as 0), are parsed exactly as
// before. Text that is not a JSON object is left alone for the parser to
// reject.
std::vector<std::string> nullOverflowingNumbers(std::string& text);

}  // namespace quillow::platform
