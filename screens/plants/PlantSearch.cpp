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

bool contains(std::string_view haystack, std::string_view needle) { return haystack.find(needle) != std::string_view::npos; }

}  // namespace

std::string foldForSearch(std::string_view text) { return platform::Locale::fold(text); }

std::string searchableName(std::string_view text) {
    const std::string folded = foldForSearch(text);
    std::string normal = folded;
    replaceAll(normal, "\u2019s", "");
    replaceAll(normal, "'s", "");
    replaceAll(normal, "'", "\u2019");
    replaceAll(normal, "-", " ");
    return normal + "; " + folded;
}

PlantSearchKeys makeSearchKeys(const core::PlantData& record) {
    return {searchableName(record.title), foldForSearch(record.science_name), searchableName(record.synonyme),
            foldForSearch(record.light_private_string)};
}

bool keysContain(const PlantSearchKeys& keys, std::string_view foldedQuery) {
    return contains(keys.title, foldedQuery) || contains(keys.science, foldedQuery) ||
           contains(keys.commonNames, foldedQuery) || contains(keys.lightLabel, foldedQuery);
}

bool recordContainsFoldingAnew(const core::PlantData& record, std::string_view foldedQuery) {
    return contains(searchableName(record.title), foldedQuery) ||
           contains(foldForSearch(record.science_name), foldedQuery) ||
           contains(searchableName(record.synonyme), foldedQuery) ||
           contains(foldForSearch(record.light_private_string), foldedQuery);
}

}  // namespace quillow::plants
