#include "screens/plants/PlantSearch.h"

#include "platform/l10n/Locale.h"

namespace quillow::plants {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start).append(to);
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// Folded, with both apostrophes read as one: a name written with either is
// found by a query typed with either.
std::string foldForMatching(std::string_view text) {
    std::string folded = foldForSearch(text);
    replaceAll(folded, "'", "\u2019");
    return folded;
}

// Around a query: space, tab, line breaks and the no-break space.
std::string_view trimSpaces(std::string_view text) {
    static constexpr std::string_view kSpaces = " \t\n\r\v\f";
    static constexpr std::string_view kNoBreakSpace = "\u00a0";
    for (;;) {
        if (!text.empty() && kSpaces.find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && kSpaces.find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
        } else if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    return text;
}

}  // namespace

std::string foldForSearch(std::string_view text) { return platform::Locale::fold(text); }

std::string searchableName(std::string_view text) {
    const std::string folded = foldForMatching(text);
    std::string normal = folded;
    replaceAll(normal, "\u2019s", "");
    replaceAll(normal, "-", " ");
    return normal + "; " + folded;
}

std::string searchQuery(std::string_view typed) { return foldForMatching(trimSpaces(typed)); }

PlantSearchKeys makeSearchKeys(const core::PlantData& record) {
    return {searchableName(record.title), foldForMatching(record.science_name), searchableName(record.synonyme),
            foldForMatching(record.light_private_string)};
}

bool keysContain(const PlantSearchKeys& keys, std::string_view foldedQuery) {
    return contains(keys.title, foldedQuery) || contains(keys.science, foldedQuery) ||
           contains(keys.commonNames, foldedQuery) || contains(keys.lightLabel, foldedQuery);
}

bool recordContainsFoldingAnew(const core::PlantData& record, std::string_view foldedQuery) {
    return contains(searchableName(record.title), foldedQuery) ||
           contains(foldForMatching(record.science_name), foldedQuery) ||
           contains(searchableName(record.synonyme), foldedQuery) ||
           contains(foldForMatching(record.light_private_string), foldedQuery);
}

}  // namespace quillow::plants
