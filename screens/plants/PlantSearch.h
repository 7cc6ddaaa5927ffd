#pragma once

#include "core/PlantData.h"

#include <string>
#include <string_view>

namespace quillow::plants {

// Search matching for the plant list: case and accents are ignored, and a
// name is also searchable with its possessive "’s" dropped, apostrophes made
// typographic and hyphens made spaces ("bird nest" finds "Bird’s Nest Fern").

// Lower case without accents ("Bárbara" -> "barbara").
std::string foldForSearch(std::string_view text);
// The normalised fold, then "; ", then the plain fold (its apostrophes typographic).
std::string searchableName(std::string_view text);
// What the user typed as the search compares it: folded, without the spaces
// around it, and with the typewriter apostrophe read as the typographic one
// the names use ("  Baby's" -> "baby’s").
std::string searchQuery(std::string_view typed);

// A record's searchable texts, folded once: they depend only on the run's
// language (the hemisphere rewrite touches the advice text alone). Their
// apostrophes are typographic, as a query's are.
struct PlantSearchKeys {
    std::string title;        // searchableName(title)
    std::string science;      // foldForSearch(science_name)
    std::string commonNames;  // searchableName(synonyme)
    std::string lightLabel;   // foldForSearch(light_private_string)
};

PlantSearchKeys makeSearchKeys(const core::PlantData& record);

// Whether one of the record's texts contains the query (from searchQuery),
// tried title first: from cached keys, or folding the record's texts anew.
bool keysContain(const PlantSearchKeys& keys, std::string_view foldedQuery);
bool recordContainsFoldingAnew(const core::PlantData& record, std::string_view foldedQuery);

}  // namespace quillow::plants
