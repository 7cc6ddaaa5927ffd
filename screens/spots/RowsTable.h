#pragma once

#include "platform/ui/TableView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillow::spots {

// One row of the spots screens' lists: a title, a detail line, a value at
// the trailing edge, the light class (1..4, 0 for none) hosts colour it by,
// and a small history (one value a day in the shown unit, oldest first;
// none for a day without readings).
struct TextRow {
    std::string title;
    std::string detail;
    std::string value;
    int lightClass = 0;
    std::vector<std::optional<double>> history;
};

struct TextSection {
    std::string title;
    std::vector<TextRow> rows;
};

// The cell of those rows; its outlets carry the row's fields to hosts.
class TextRowCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "TextRowCell";
    TextRowCell() : TableViewCell(kIdentifier) {}
    platform::Label title{*this, "title"};
    platform::Label detail{*this, "detail"};
    platform::Label value{*this, "value"};
    platform::IntegerValue lightClass{*this, "lightClass"};
    platform::ValueSeries history{*this, "history"};
};

// A table of text rows in sections (sections without rows are left out);
// a tap on a row runs `onSelect` with the row's section and index as given.
class RowsTable : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit RowsTable(platform::TableView& table);
    void setSections(std::vector<TextSection> sections);
    const std::vector<TextSection>& sections() const { return shown_; }
    std::function<void(int section, int row)> onSelect;
    // A list whose tapped row stays selected (to act on it); others let go at once.
    bool keepsSelection = false;

    int numberOfSectionsInTableView(platform::TableView& table) override;
    int numberOfRowsInSection(platform::TableView& table, int section) override;
    std::optional<std::string> titleForHeaderInSection(platform::TableView& table, int section) override;
    platform::TableViewCell& cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;

private:
    platform::TableView& table_;
    std::vector<TextSection> shown_;
    std::vector<int> sectionIndex_;  // the given section of each shown one
};

}  // namespace quillow::spots
