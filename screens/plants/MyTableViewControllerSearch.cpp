// The plant list's search: filtering by text and scope, and the search
// field's callbacks.
#include "screens/plants/MyTableViewController.h"

namespace quillow::plants {

void MyTableViewController::filterSections(std::string_view searchText, int scope, KeyUse keys) {
    context_.log.write("--> Filter -- category == " + std::to_string(scope));
    const std::string query = searchQuery(searchText);
    filter_section_row.clear();
    for (std::size_t s = 0; s < list_section_row.size(); ++s) {
        const auto& section = list_section_row[s];
        TableSection matched{section.title, {}};
        for (std::size_t r = 0; r < section.arrayPlantData.size(); ++r) {
            const bool cached = keys == KeyUse::Cached && s < searchKeys_.size() && r < searchKeys_[s].size();
            const auto& record = section.arrayPlantData[r];
            if (matches(*record, cached ? &searchKeys_[s][r] : nullptr, scope, query)) {
                matched.arrayPlantData.push_back(record);
            }
        }
        if (!matched.arrayPlantData.empty()) filter_section_row.push_back(std::move(matched));
    }
    context_.log.write("# RESULT: " + std::to_string(filter_section_row.size()));
    tableView.reloadData();
}

bool MyTableViewController::plantMatches(const core::PlantData& record, int scope, std::string_view foldedQuery) {
    return matches(record, nullptr, scope, foldedQuery);
}

// No log line per record: at one keystroke per pass, 133 lines cost several
// times the search itself; the pass logs its scope and its result count.
bool MyTableViewController::matches(const core::PlantData& record, const PlantSearchKeys* keys, int scope,
                                    std::string_view foldedQuery) {
    const bool scopeOk = scope == 0 || record.category == scope;
    if (isSearchTextEmpty()) return scopeOk;
    return scopeOk && (keys ? keysContain(*keys, foldedQuery) : recordContainsFoldingAnew(record, foldedQuery));
}

void MyTableViewController::updateSearchResultsForSearchController(platform::SearchController& controller) {
    auto& bar = controller.searchBar();
    filterSections(bar.text(), bar.selectedScopeButtonIndex());
    context_.mainQueue.async(
        ifAlive<MyTableViewController>([](MyTableViewController& list) { list.tableView.reloadData(); }));
}

void MyTableViewController::searchBarSelectedScopeButtonIndexDidChange(platform::SearchBar& bar, int index) {
    filterSections(bar.text(), index);
}

void MyTableViewController::searchBarCancelButtonClicked(platform::SearchBar& /*bar*/) { tableView.reloadData(); }

}  // namespace quillow::plants
