#pragma once

#include "platform/l10n/IndexedCollation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/plants/PlantListScenes.h"
#include "screens/plants/PlantSearch.h"
#include "screens/plants/PlantTableViewCell.h"
#include "screens/plants/TableSection.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillow::plants {

// The plant list: the regional plants in alphabetical sections with an index,
// a search field with the scopes "All" and "Favorites", and a row leading to
// the plant's detail. It is its table's data source and delegate, its search
// bar's delegate and its search's results updater.
class MyTableViewController : public platform::ViewControllerBase,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::SearchBarDelegate,
                              public platform::SearchResultsUpdating {
public:
    // Where `con_cursor_lead` puts the row's cursor mark for each light need, points.
    static constexpr double kCursorLow = 28;
    static constexpr double kCursorMedium = 60;
    static constexpr double kCursorHigh = 100;
    static constexpr double kEstimatedRowHeight = 400;

    // How a filtering pass reads the records' texts: the keys folded once at
    // load, or every text folded anew (the slow way, kept to check the other).
    enum class KeyUse { Cached, FoldAnew };

    explicit MyTableViewController(PlantsContext& context);

    // Fields, in the screen's order.
    core::PlantList wheel_table;
    std::vector<TableSection> list_section_row;
    std::vector<TableSection> filter_section_row;
    platform::IndexedCollation collation;
    platform::SearchController searchController{*this, "searchBar"};
    bool firstLoad = true;
    bool lastMetric = true;
    bool lastSouth = false;
    // The screen defines the context its search presents in.
    bool definesPresentationContext = false;

    // Outlets.
    platform::NavigationItem navigationItem{*this, "navigationItem"};
    platform::TableView tableView{*this, "tableView"};

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void prepareForSegue(platform::StoryboardSegue& segue, platform::OutletOwner* sender) override;

    std::vector<TableSection> buildSections(const core::PlantList& records);
    void applyFavCategoryFlag();
    void filterSections(std::string_view searchText, int scope, KeyUse keys = KeyUse::Cached);
    // The record passes the scope and contains the folded query (texts folded anew).
    bool plantMatches(const core::PlantData& record, int scope, std::string_view foldedQuery);
    bool isSearchTextEmpty() const { return searchController.searchBar().text().empty(); }
    // The sections the table shows now: the whole list in scope "All" with
    // no search text, else the last filtering's.
    const std::vector<TableSection>& currentSections() const;
    void refreshTable();

    // Table data source and delegate.
    int numberOfSectionsInTableView(platform::TableView& table) override;
    int numberOfRowsInSection(platform::TableView& table, int section) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView& table, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::TableView& table) override;
    platform::TableViewCell& cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

    // Search.
    void updateSearchResultsForSearchController(platform::SearchController& controller) override;
    void searchBarSelectedScopeButtonIndexDidChange(platform::SearchBar& bar, int index) override;
    void searchBarCancelButtonClicked(platform::SearchBar& bar) override;

private:
    bool matches(const core::PlantData& record, const PlantSearchKeys* keys, int scope, std::string_view foldedQuery);
    const core::PlantData* recordAt(platform::IndexPath indexPath) const;
    std::string localized(std::string_view key, std::string_view comment) const {
        return context_.l10n.localized(key, comment);
    }

    PlantsContext& context_;
    // The searchable keys of list_section_row's records, section by section.
    std::vector<std::vector<PlantSearchKeys>> searchKeys_;
};

}  // namespace quillow::plants
