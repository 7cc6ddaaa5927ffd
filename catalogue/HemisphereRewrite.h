#pragma once

#include "core/AppState.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillow::platform {
class Log;
}

namespace quillow::catalogue {

// The heading a text carries in each form, and the spelling it has while
// north and south trade places.
struct HemisphereHeadings {
    std::string_view northern;
    std::string_view placeholder;
    std::string_view southern;
};

inline constexpr HemisphereHeadings descriptionHeadings{
    "Suggested positioning:", "Suggested positioning in s_o_uthern hemisphere:",
    "Suggested positioning in southern hemisphere:"};
inline constexpr HemisphereHeadings adviceHeadings{"Recommendations", "Recommendations (S_o_uthern Hemisphere)",
                                                   "Recommendations (Southern Hemisphere)"};

// What the rewrite swaps in one language: the headings of descriptions and of
// advice texts, and the direction words in their northern and southern forms
// (each pair trades places everywhere, inside words too; a longer word that
// contains a shorter one comes first).
struct HemisphereLanguage {
    HemisphereHeadings description;
    HemisphereHeadings advice;
    std::vector<std::pair<std::string_view, std::string_view>> directions;
};
extern const HemisphereLanguage kEnglishHemisphere;
extern const HemisphereLanguage kSwedishHemisphere;
extern const HemisphereLanguage kGermanHemisphere;

// The language a catalogue text is written in, told by its headings
// (English when it carries none of the others').
const HemisphereLanguage& hemisphereLanguageOf(std::string_view text);

// One text rewritten toward the southern or the northern form: the
// language's north and south words trade places everywhere, inside words
// too, and the heading is swapped.
std::string rewriteHemisphereText(std::string text, bool toSouth, const HemisphereHeadings& headings,
                                  const HemisphereLanguage& language);

// Rewrites the wheel's records and the advice records that are not yet in the
// asked form; a record listed twice is rewritten once.
void rewriteHemisphereTexts(core::AppState& state, bool toSouth, platform::Log& log);

// Brings every shared text into the form state.isSouthernHemisphere asks for,
// doing nothing when it already is (state.textsAreNorth tells).
void applyHemisphere(core::AppState& state, platform::Log& log);

// Lets the preference accessors in core run applyHemisphere on this state.
void installHemisphereHook(core::AppState& state, platform::Log& log);

}  // namespace quillow::catalogue
