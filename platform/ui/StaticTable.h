#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Outlets.h"
#include "platform/ui/TableView.h"

#include <optional>
#include <string>
#include <vector>

namespace quillow::platform {

class StaticTableView;

// What a cell shows at its trailing edge.
enum class CellAccessory { None, Checkmark, DisclosureIndicator };
std::string_view cellAccessoryName(CellAccessory accessory);  // "none", "checkmark", "disclosure"

// A row of a table whose rows the layout fixes (a settings list, a list of
// topics). The controller declares it as an outlet, so a user's tap reaches
// it by name; the table it sits in turns the tap into a row selection.
class StaticTableCell : public View, public Tappable {
public:
    StaticTableCell(OutletOwner& owner, std::string name) : View(owner, std::move(name), "StaticTableCell") {}
    void visitFields(FieldVisitor& visitor) override;

    CellAccessory accessoryType() const { return accessory_; }
    void setAccessoryType(CellAccessory accessory) { assign(accessory_, accessory); }
    // The row's highlight while it is selected.
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { assign(selected_, selected); }
    // A text the program fills in (a topic's title); the layout's own text otherwise.
    const std::string& text() const { return text_; }
    void setText(std::string_view text) { assign(text_, std::string(text)); }

    StaticTableView* tableView() const { return table_; }

    std::string refusesTap() const override;
    void userTaps() override;

private:
    friend class StaticTableView;
    CellAccessory accessory_ = CellAccessory::None;
    bool selected_ = false;
    std::string text_;
    StaticTableView* table_ = nullptr;
};

// Answers a static table's questions; each has the layout's answer by default.
class StaticTableDelegate {
public:
    virtual ~StaticTableDelegate() = default;
    virtual int numberOfRowsInSection(StaticTableView& table, int section);
    virtual double heightForHeaderInSection(StaticTableView& table, int section);
    virtual double heightForFooterInSection(StaticTableView& table, int section);
    virtual double heightForRowAtIndexPath(StaticTableView& table, IndexPath indexPath);
    virtual double estimatedHeightForRowAtIndexPath(StaticTableView& table, IndexPath indexPath);
    // Before a section's header shows: the delegate may change its text.
    virtual void willDisplayHeaderView(StaticTableView& /*table*/, int /*section*/) {}
    virtual void didSelectRowAtIndexPath(StaticTableView& /*table*/, IndexPath /*indexPath*/) {}
};

// A grouped table of fixed sections of cells. The delegate may show fewer
// rows of a section than the layout has (a hidden section) and size headers,
// footers and rows. Dumps list the rows each section shows and the sizes.
class StaticTableView : public View {
public:
    // A row that takes the height its content needs.
    static constexpr double kAutomaticDimension = -1;

    struct Section {
        std::vector<StaticTableCell*> cells;
        double headerHeight = 38;
        double footerHeight = 8;
    };

    StaticTableView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "StaticTableView") {}
    void visitFields(FieldVisitor& visitor) override;

    // The layout's sections; each cell learns which table it sits in.
    void setSections(std::vector<Section> sections);
    const std::vector<Section>& sections() const { return sections_; }
    void setDelegate(StaticTableDelegate* delegate) {
        delegate_ = delegate;
        reloadData();
    }
    // Asks the delegate again (and runs its header callbacks).
    void reloadData();

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section);
    // Where the cell shows now, or none (not in this table, or in rows the delegate hides).
    std::optional<IndexPath> indexPathForCell(const StaticTableCell& cell);
    // The cell at that row, or null when the table shows none there.
    StaticTableCell* cellForRowAtIndexPath(IndexPath indexPath);

    // A header's text the delegate set while it showed; empty keeps the layout's.
    const std::string& headerText(int section) const;
    void setHeaderText(int section, std::string_view text);

    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    // The user taps a cell: it highlights, then the delegate hears it.
    bool userSelects(StaticTableCell& cell);

    bool showsHorizontalScrollIndicator() const { return horizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { assign(horizontal_, shows); }
    bool showsVerticalScrollIndicator() const { return vertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { assign(vertical_, shows); }

private:
    StaticTableDelegate fallback_;
    StaticTableDelegate& delegate() { return delegate_ ? *delegate_ : fallback_; }

    std::vector<Section> sections_;
    std::vector<std::string> headerTexts_;
    StaticTableDelegate* delegate_ = nullptr;
    bool horizontal_ = true;
    bool vertical_ = true;
};

}  // namespace quillow::platform
