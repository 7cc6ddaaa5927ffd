/*
 * Feeds prepared row texts to a table view and works out the order photos are shown in.
 * PhotosTable makes itself the table's delegate and data source, and answers the table's questions
 * from the rows last given to setRows. sortedRows stands apart from it: it returns positions and
 * leaves the photos where they are.
 */
#include "screens/photos/PhotosTable.h"

#include <algorithm>
#include <numeric>

namespace quillow::photos {

PhotosTable::PhotosTable(platform::TableView& table) : table_(table) {
    table_.registerCellForReuseIdentifier(PhotoRowCell::kIdentifier, [] { return std::make_unique<PhotoRowCell>(); });
    table_.setDelegate(this);
    table_.setDataSource(this);
}

// The rows are replaced before the reload, because the reload makes the table ask for counts and
// cells from rows_.
void PhotosTable::setRows(std::vector<PhotoRowTexts> rows) {
    rows_ = std::move(rows);
    table_.reloadData();
}

// An empty list has no section at all, not one empty section.
int PhotosTable::numberOfSectionsInTableView(platform::TableView&) { return rows_.empty() ? 0 : 1; }

int PhotosTable::numberOfRowsInSection(platform::TableView&, int section) {
    return section == 0 ? static_cast<int>(rows_.size()) : 0;
}

platform::TableViewCell& PhotosTable::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
    // The cast relies on the constructor having registered PhotoRowCell under this identifier. A
    // cell may be reused, so every field is set, empty ones too.
    auto& cell =
        static_cast<PhotoRowCell&>(table.dequeueReusableCellWithIdentifier(PhotoRowCell::kIdentifier, indexPath));
    const auto& row = rows_[static_cast<std::size_t>(indexPath.row)];
    cell.name.setText(row.name);
    cell.taken.setText(row.taken);
    cell.reading.setText(row.reading);
    cell.lightClass.setText(std::to_string(row.lightClass));
    cell.exposure.setText(row.exposure);
    cell.correction.setText(row.correction);
    cell.reason.setText(row.reason);
    cell.mode.setText(row.mode);
    cell.path.setText(row.path);
    cell.thumbnail.setText(row.thumbnail);
    // A label carries only text, so the flag travels as "1" or an empty string.
    cell.selected.setText(row.selected ? "1" : "");
    return cell;
}

void PhotosTable::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // The callback is optional; without one a tap only clears the highlight.
    if (onSelect) onSelect(indexPath.row);
}

std::vector<std::size_t> sortedRows(const std::vector<PhotoRow>& rows, PhotoSort sort, const platform::Locale& locale) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto found = [&rows](std::size_t a, std::size_t b) { return rows[a].index < rows[b].index; };
    // Puts the positions in found order first, so the stable sort below keeps that order among
    // equals. Found order 2, 0, 1 in the input becomes 0, 1, 2 before the real sort.
    std::sort(order.begin(), order.end(), found);
    const auto before = [&](std::size_t a, std::size_t b) -> bool {
        const PhotoRow& x = rows[a];
        const PhotoRow& y = rows[b];
        switch (sort) {
            case PhotoSort::Time: {
                const bool knownX =
                    x.facts.timeTaken && x.facts.timeTaken->source != platform::TimeTakenSource::Unknown;
                const bool knownY =
                    y.facts.timeTaken && y.facts.timeTaken->source != platform::TimeTakenSource::Unknown;
                // A known time goes before an unknown one. Two unknown or two equal times compare
                // as equal, which returns false both ways, as the sort requires.
                if (knownX != knownY) return knownX;
                if (knownX && x.facts.timeTaken->utc != y.facts.timeTaken->utc) {
                    return x.facts.timeTaken->utc < y.facts.timeTaken->utc;
                }
                return false;
            }
            case PhotoSort::Name: return locale.localizedCaseInsensitiveCompare(x.displayName, y.displayName) < 0;
            case PhotoSort::Reading:
                // Readings of 300, none and 900 come out as 900, 300, none.
                if (x.reading.has_value() != y.reading.has_value()) return x.reading.has_value();
                return x.reading && x.reading->lux > y.reading->lux;
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

}  // namespace quillow::photos
