#pragma once

#include <string>
#include <string_view>

namespace quillow::spots {

// A photo's file name as the file system hands it over: any bytes, not
// necessarily UTF-8 (a card written by an old camera, a name in a legacy
// code page). The journal keeps those bytes exactly, and shows them in
// these two forms, which are always UTF-8.

// The name as text: the name itself where it is well-formed UTF-8, each
// byte that is not (and a NUL) written as "\xNN". What the journal's text
// column, its CSV export and JSON hold. Names that are UTF-8 read as they
// always did.
std::string photoNameText(std::string_view bytes);

// The name for one line of a screen: the text form with line breaks, tabs,
// other control characters, line and paragraph separators and the
// direction overrides written as escapes ("\n", "\t", "\x7f", "\u2028"),
// so a name stays on its line and shows its characters in stored order.
std::string visiblePhotoName(std::string_view bytes);

}  // namespace quillow::spots
