/*
 * Feeds a table view from a list of text sections and passes taps back to the owner. setSections
 * keeps the sections that have rows and reloads the table, which then asks for counts, headers and
 * cells through the data source calls. A tap goes the other way: its position in the table is
 * turned back into the caller's section number before onSelect runs.
 */
#include "screens/spots/RowsTable.h"

namespace quillow::spots {

RowsTable::RowsTable(platform::TableView& table) : table_(table) {
    table_.registerCellForReuseIdentifier(TextRowCell::kIdentifier, [] { return std::make_unique<TextRowCell>(); });
    table_.setDelegate(this);
    table_.setDataSource(this);
}

void RowsTable::setSections(std::vector<TextSection> sections) {
    shown_.clear();
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Skipping shifts later sections up, so sectionIndex_ grows in step with shown_: row
        // counts 0, 3, 2 give {1, 2}, and a tap in the table's section 0 is reported as section 1.
        if (sections[i].rows.empty()) continue;
        shown_.push_back(std::move(sections[i]));
        sectionIndex_.push_back(static_cast<int>(i));
    }
    table_.reloadData();
}

int RowsTable::numberOfSectionsInTableView(platform::TableView&) { return static_cast<int>(shown_.size()); }

int RowsTable::numberOfRowsInSection(platform::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(shown_.size())) return 0;
    return static_cast<int>(shown_[static_cast<std::size_t>(section)].rows.size());
}

std::optional<std::string> RowsTable::titleForHeaderInSection(platform::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(shown_.size())) return std::nullopt;
    const auto& title = shown_[static_cast<std::size_t>(section)].title;
    if (title.empty()) return std::nullopt;
    return title;
}

platform::TableViewCell& RowsTable::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
    // The cast relies on the constructor having registered TextRowCell under this identifier.
    auto& cell =
        static_cast<TextRowCell&>(table.dequeueReusableCellWithIdentifier(TextRowCell::kIdentifier, indexPath));
    const auto& row = shown_[static_cast<std::size_t>(indexPath.section)].rows[static_cast<std::size_t>(indexPath.row)];
    // All five outlets are set, even to empty values, because a reused cell may still hold another
    // row's content.
    cell.title.setText(row.title);
    cell.detail.setText(row.detail);
    cell.value.setText(row.value);
    cell.lightClass.setValue(row.lightClass);
    cell.history.setValues(row.history);
    return cell;
}

void RowsTable::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
    if (!keepsSelection) table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sectionIndex_.size())) return;
    if (onSelect) onSelect(sectionIndex_[static_cast<std::size_t>(indexPath.section)], indexPath.row);
}

}  // namespace quillow::spots
