#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Outlets.h"

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::platform {

struct IndexPath {
    int section = 0;
    int row = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

// A row's view, made once per reuse identifier and filled by the data source
// for each row it shows. Its outlets register with it as with a screen.
class TableViewCell : public OutletOwner {
public:
    explicit TableViewCell(std::string reuseIdentifier) : reuseIdentifier_(std::move(reuseIdentifier)) {}
    virtual ~TableViewCell() = default;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // The row's text as dumps list it: the first label's.
    virtual std::string rowText() const;
    // The row as hosts draw it: its text and each outlet's value.
    TableRowFields fields() const;

private:
    std::string reuseIdentifier_;
};

class TableView;

// Who tells the table its sections and rows and fills a row's cell.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& table) = 0;
    virtual int numberOfRowsInSection(TableView& table, int section) = 0;
    // A section's header; none for a section without one.
    virtual std::optional<std::string> titleForHeaderInSection(TableView& /*table*/, int /*section*/) {
        return std::nullopt;
    }
    // The index down the table's side; empty for none.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& /*table*/) { return {}; }
    // A cell for the row, got from `dequeueReusableCellWithIdentifier`.
    virtual TableViewCell& cellForRowAtIndexPath(TableView& table, IndexPath indexPath) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) = 0;
};

// A scrolling list of rows in sections, with headers and an index. It holds
// no rows itself: it asks its data source, and `reloadData` asks again. The
// rows hosts see are read once per reload, by filling cells the way the
// screen would on display. The scroll position survives a reload.
class TableView : public View {
public:
    using CellFactory = std::function<std::unique_ptr<TableViewCell>()>;

    explicit TableView(std::string name) : View(std::move(name), "TableView") {}
    TableView(OutletOwner& owner, std::string name) : View(owner, std::move(name), "TableView") {}
    void visitFields(FieldVisitor& visitor) override;

    void setDataSource(TableViewDataSource* dataSource) {
        dataSource_ = dataSource;
        reloadData();
    }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDataSource* dataSource() const { return dataSource_; }

    // Cells for an identifier come from this factory, one reused for every row.
    void registerCellForReuseIdentifier(std::string identifier, CellFactory factory);
    // The reusable cell for the identifier; a plain cell when none was registered.
    TableViewCell& dequeueReusableCellWithIdentifier(std::string_view identifier, IndexPath indexPath);

    void reloadData();
    std::uint64_t reloadCount() const { return reloads_; }

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // The sections and rows as hosts see them (read once per reload).
    const std::vector<TableSectionFields>& sections();
    // The names of the values its registered cells show (a row's title, its
    // light class), rows or not: hosts name a row's values by them.
    std::vector<std::string> cellFieldNames();
    std::vector<std::string> sectionIndexTitles();
    // The cell filled for that row now; null for a row the table lacks.
    TableViewCell* cellForRowAtIndexPath(IndexPath indexPath);

    const Point& contentOffset() const { return offset_; }
    void setContentOffset(Point offset, bool /*animated*/) { assign(offset_, offset); }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double points) { assign(estimatedRowHeight_, points); }

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // The program's choice: the delegate is not told.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath);
    // Clears the selection; an animated deselect fades the highlight out.
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    bool lastDeselectAnimated() const { return deselectAnimated_; }
    // The user taps the row: selected, then the delegate hears it. False for
    // a row the table lacks.
    bool userSelectsRow(IndexPath indexPath);

private:
    bool hasRow(IndexPath indexPath);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    std::map<std::string, CellFactory, std::less<>> factories_;
    std::map<std::string, std::unique_ptr<TableViewCell>, std::less<>> cells_;
    std::optional<std::vector<TableSectionFields>> sections_;
    std::uint64_t reloads_ = 0;
    Point offset_;
    double estimatedRowHeight_ = 44;
    std::optional<IndexPath> selected_;
    bool deselectAnimated_ = false;
};

}  // namespace quillow::platform
