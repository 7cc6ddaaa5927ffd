/*
 * Shows the region's plants in sections under a search bar with an All and a Favorites scope, and
 * opens the plant that is selected. viewDidLoad builds list_section_row from wheel_table;
 * filter_section_row holds the filtered list, and currentSections picks between them for the
 * table's data callbacks. list_section_row shares its records with wheel_table, so a category
 * written through one shows in the other. viewWillAppear rereads the settings and refreshes or
 * refilters as needed. Selecting a row starts a segue, for which prepareForSegue hands the plant
 * to the detail screen.
 */
#include "screens/plants/MyTableViewController.h"

#include "catalogue/PlantSort.h"
#include "core/PreferenceAccessors.h"
#include "platform/ui/NavigationController.h"

#include "screens/plants/PlantDetailViewController.h"

#include <memory>

namespace quillow::plants {

MyTableViewController::MyTableViewController(PlantsContext& context)
    : ViewControllerBase("MyTableViewController"), collation(context.locale), context_(context) {}

void MyTableViewController::viewDidLoad() {
    wheel_table = context_.catalogue.regionalPlantList();
    catalogue::sortPlantsByTitle(wheel_table, context_.catalogue.locale());

    tableView.setEstimatedRowHeight(kEstimatedRowHeight);
    if (auto* stack = platform::NavigationController::enclosing(*this))
        stack->navigationBar.setPrefersLargeTitles(true);
    tableView.registerCellForReuseIdentifier(std::string(kPlantTableCell),
                                             [] { return std::make_unique<PlantTableViewCell>(); });

    auto& bar = searchController.searchBar();
    bar.setDelegate(this);
    searchController.setSearchResultsUpdater(this);
    searchController.setObscuresBackgroundDuringPresentation(false);
    bar.setPlaceholder(localized("Search for plants", "search bar text placeholder"));
    // The order fixes the scope indexes: 0 is All, which currentSections and refreshTable compare
    // against.
    bar.setScopeButtonTitles(
        {localized("All", "search bar segment title"), localized("Favorites", "search bar segment title")});
    bar.setShowsScopeBar(true, true);
    definesPresentationContext = true;
    navigationItem.setSearchController(&searchController);
    navigationItem.setHidesSearchBarWhenScrolling(false);
    navigationItem.setTitle(localized("Plants", ""));

    context_.log.write("Loading table controller...");
    list_section_row = buildSections(wheel_table);
    // The searchable texts depend only on the run's language: fold them once.
    searchKeys_.clear();
    // searchKeys_ mirrors list_section_row: searchKeys_[s][r] belongs to record r of section s.
    // Anything that reorders or rebuilds the sections has to redo the keys as well.
    for (const auto& section : list_section_row) {
        auto& keys = searchKeys_.emplace_back();
        keys.reserve(section.arrayPlantData.size());
        for (const auto& record : section.arrayPlantData) keys.push_back(makeSearchKeys(*record));
    }
    tableView.setDataSource(this);
    tableView.setDelegate(this);
    context_.log.write("Loaded: table controller");

    navigationItem.setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Automatic);
    if (auto* stack = platform::NavigationController::enclosing(*this)) stack->navigationBar.sizeToFit();
    applyFavCategoryFlag();
}

// Sorts a copy of the list, so the caller's order stays; only references are copied, not the
// plants. Appending in sorted order leaves each section sorted without further work.
std::vector<TableSection> MyTableViewController::buildSections(const core::PlantList& records) {
    core::PlantList sorted = records;
    collation.sort(sorted, [](const core::PlantRef& record) -> const std::string& { return record->title; });
    std::vector<TableSection> sections;
    for (const auto& title : collation.sectionTitles()) sections.push_back({title, {}});
    for (const auto& record : sorted) {
        const int section = collation.sectionForText(record->title);
        sections[static_cast<std::size_t>(section)].arrayPlantData.push_back(record);
        context_.log.write(std::to_string(section) + " -- title " + record->title + "  light " +
                           std::to_string(record->light) + "  science " + record->science_name);
    }
    // Until here a section's place in the vector equals its collation number, which the loop above
    // indexes by. Dropping the empty ones earlier would shift the rest: with A, B, C and nothing
    // under B, C's number 2 would be past the end.
    std::erase_if(sections, [](const TableSection& section) { return section.arrayPlantData.empty(); });
    return sections;
}

// Writes the marks on the shared records. Each id marks the first record that carries it, and an
// id with no plant in this region's list changes nothing. An empty id list sets all categories to
// 0.
void MyTableViewController::applyFavCategoryFlag() {
    const auto& ids = context_.favourites.favouriteIds;
    context_.log.write("applyFavCategoryFlag: count " + std::to_string(ids.size()));
    if (ids.empty()) {
        for (const auto& record : wheel_table) record->category = 0;
        return;
    }
    for (int id : ids) {
        for (const auto& record : wheel_table) {
            if (record->unique_id != id) continue;
            record->category = 1;
            context_.log.write("FOUND " + std::to_string(id) + " - Favorite");
            break;
        }
    }
    for (const auto& record : wheel_table) {
        context_.log.write("# " + std::to_string(record->unique_id) + " - Cat " + std::to_string(record->category) +
                           " - " + record->title);
    }
}

// The whole list is used only with scope 0 and no search text; Favorites with an empty search
// field already reads filter_section_row. That list has to be filled for the current text and
// scope before the table asks for it.
const std::vector<TableSection>& MyTableViewController::currentSections() const {
    const bool wholeList = searchController.searchBar().selectedScopeButtonIndex() == 0 && isSearchTextEmpty();
    return wholeList ? list_section_row : filter_section_row;
}

void MyTableViewController::viewWillAppear(bool /*animated*/) {
    context_.log.write("Table: Will appear");
    core::refreshUnitAndHemisphere(context_.state, context_.defaults, context_.locale, context_.log);
    core::refreshDetectionMode(context_.state, context_.defaults);
    // On the first appearance viewDidLoad has just filled the table, and lastMetric and lastSouth
    // hold no earlier values to compare, so they are only recorded. Later, a changed unit or
    // hemisphere reloads the rows.
    if (firstLoad) {
        firstLoad = false;
    } else if (context_.state.isUnitLux != lastMetric || context_.state.isSouthernHemisphere != lastSouth) {
        refreshTable();
    }
    lastMetric = context_.state.isUnitLux;
    lastSouth = context_.state.isSouthernHemisphere;
    // refreshTable clears this flag and refilters by itself, so this branch handles a favourite
    // changed without a change of unit or hemisphere, and the filter does not run twice.
    if (context_.favourites.favouritesChanged) {
        context_.favourites.favouritesChanged = false;
        const auto& bar = searchController.searchBar();
        filterSections(bar.text(), bar.selectedScopeButtonIndex());
    }
    // Coming back from a plant, its row fades out of the selection.
    if (const auto selected = tableView.indexPathForSelectedRow()) tableView.deselectRowAtIndexPath(*selected, true);
}

void MyTableViewController::refreshTable() {
    context_.log.write("Refresh data");
    const platform::Point offset = tableView.contentOffset();
    tableView.reloadData();
    // Layout runs between reload and restore, so that the saved offset is applied to the new rows'
    // content and the list stays where the reader left it.
    tableView.layoutIfNeeded();
    tableView.setContentOffset(offset, false);
    context_.favourites.favouritesChanged = false;
    // The flag is consumed here, so a filtered list must be filtered again
    // now: a favourite removed meanwhile would otherwise stay on display.
    const auto& bar = searchController.searchBar();
    if (!isSearchTextEmpty() || bar.selectedScopeButtonIndex() != 0) {
        filterSections(bar.text(), bar.selectedScopeButtonIndex());
    }
}

// Returns null for a path outside the current sections, so callers need no range check of their
// own. The pointer is borrowed from the list's shared record.
const core::PlantData* MyTableViewController::recordAt(platform::IndexPath indexPath) const {
    const auto& sections = currentSections();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections.size())) return nullptr;
    const auto& records = sections[static_cast<std::size_t>(indexPath.section)].arrayPlantData;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(records.size())) return nullptr;
    return records[static_cast<std::size_t>(indexPath.row)].get();
}

int MyTableViewController::numberOfSectionsInTableView(platform::TableView& /*table*/) {
    return static_cast<int>(currentSections().size());
}

int MyTableViewController::numberOfRowsInSection(platform::TableView& /*table*/, int section) {
    const auto& sections = currentSections();
    if (section < 0 || section >= static_cast<int>(sections.size())) return 0;
    return static_cast<int>(sections[static_cast<std::size_t>(section)].arrayPlantData.size());
}

std::optional<std::string> MyTableViewController::titleForHeaderInSection(platform::TableView& /*table*/, int section) {
    const auto& sections = currentSections();
    if (section < 0 || section >= static_cast<int>(sections.size())) return std::nullopt;
    const auto& found = sections[static_cast<std::size_t>(section)];
    if (found.arrayPlantData.empty()) return std::nullopt;
    return found.title;
}

std::vector<std::string> MyTableViewController::sectionIndexTitlesForTableView(platform::TableView& /*table*/) {
    std::vector<std::string> titles;
    for (const auto& section : currentSections()) titles.push_back(section.title);
    return titles;
}

platform::TableViewCell& MyTableViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath indexPath) {
    auto& cell = table.dequeueReusableCellWithIdentifier(kPlantTableCell, indexPath);
    auto* row = dynamic_cast<PlantTableViewCell*>(&cell);
    const auto* record = recordAt(indexPath);
    // A cell of another type or a path without a record goes back unfilled, since the table needs
    // a cell in any case.
    if (!row || !record) return cell;
    // Cells are reused while scrolling, so the texts and the picture are set each time, even if
    // empty; otherwise the former plant's would remain.
    row->label_plant_name.setFontSize(17);  // the headline style
    row->label_plant_name.setText(record->title);
    row->label_plant_science.setText(record->science_name);
    row->label_plant_text.setText(record->synonyme);
    context_.log.write("Using image:" + record->image_name);
    platform::Image picture;
    picture.name = record->image_name;
    row->label_plant_image.setImage(std::move(picture));
    switch (record->light) {
        case core::LightCode::Low:
            row->label_plant_light.setText(localized("Low Light", "label, light intensity"));
            row->con_cursor_lead.setConstant(kCursorLow);
            break;
        case core::LightCode::Medium:
            row->label_plant_light.setText(localized("Medium Light", "label, light intensity"));
            row->con_cursor_lead.setConstant(kCursorMedium);
            break;
        case core::LightCode::High:
            row->label_plant_light.setText(localized("High Light", "label, light intensity"));
            row->con_cursor_lead.setConstant(kCursorHigh);
            break;
        default: break;
    }
    return cell;
}

void MyTableViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
    // The row must stay selected while the segue runs, because prepareForSegue finds the plant
    // through the selection. If no screen opens, there is no return through viewWillAppear to fade
    // it out, so it is deselected here.
    auto* cell = table.cellForRowAtIndexPath(indexPath);
    if (!platform::NavigationController::performSegue(*this, std::string(kShowPlantDetails), kPlantDetailScene, cell)) {
        context_.log.write(std::string(kShowPlantDetails) + ": no plant detail screen to show");
        table.deselectRowAtIndexPath(indexPath, true);
    }
}

void MyTableViewController::prepareForSegue(platform::StoryboardSegue& segue, platform::OutletOwner* /*sender*/) {
    if (segue.identifier != kShowPlantDetails) return;
    const auto selected = tableView.indexPathForSelectedRow();
    const auto* found = selected ? recordAt(*selected) : nullptr;
    if (!found) return;
    auto* detail = dynamic_cast<PlantDetailViewController*>(segue.destination.get());
    if (!detail) return;
    // The shared record itself, so a favourite or a rewritten text shows everywhere.
    core::PlantRef record;
    // found is a plain pointer, so the owning reference is looked up by identity in wheel_table,
    // from which the sections were built. The detail screen then holds the record itself next to
    // the copied fields.
    for (const auto& held : wheel_table) {
        if (held.get() == found) record = held;
    }
    detail->plant_name = found->title;
    detail->plant_science = found->science_name;
    detail->plant_text = found->text;
    detail->plant_image = found->image_name;
    detail->plant_light_int = found->light;
    detail->curPlantData = record;
    detail->plant_unique_id = found->unique_id;
}

}  // namespace quillow::plants
