#include "platform/ui/StaticTable.h"

namespace quillow::platform {

namespace {
constexpr double kDesignedRowHeight = 44;
}

std::string_view cellAccessoryName(CellAccessory accessory) {
    switch (accessory) {
        case CellAccessory::Checkmark: return "checkmark";
        case CellAccessory::DisclosureIndicator: return "disclosure";
        case CellAccessory::None: break;
    }
    return "none";
}

void StaticTableCell::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("accessory", std::string(cellAccessoryName(accessory_)));
    visitor.field("selected", selected_);
    if (!text_.empty()) visitor.field("text", text_);
}

std::string StaticTableCell::refusesTap() const {
    if (!table_) return name() + " sits in no table";
    if (isHidden() || table_->isHidden()) return name() + " is hidden";
    if (!isInteractive()) return name() + " is transparent";
    if (!table_->indexPathForCell(*this)) return name() + " is not among the rows shown";
    return {};
}

void StaticTableCell::userTaps() {
    if (table_) table_->userSelects(*this);
}

int StaticTableDelegate::numberOfRowsInSection(StaticTableView& table, int section) {
    const auto& sections = table.sections();
    return section >= 0 && section < static_cast<int>(sections.size())
               ? static_cast<int>(sections[static_cast<std::size_t>(section)].cells.size())
               : 0;
}

double StaticTableDelegate::heightForHeaderInSection(StaticTableView& table, int section) {
    const auto& sections = table.sections();
    return section >= 0 && section < static_cast<int>(sections.size())
               ? sections[static_cast<std::size_t>(section)].headerHeight
               : 0;
}

double StaticTableDelegate::heightForFooterInSection(StaticTableView& table, int section) {
    const auto& sections = table.sections();
    return section >= 0 && section < static_cast<int>(sections.size())
               ? sections[static_cast<std::size_t>(section)].footerHeight
               : 0;
}

double StaticTableDelegate::heightForRowAtIndexPath(StaticTableView&, IndexPath) { return kDesignedRowHeight; }

double StaticTableDelegate::estimatedHeightForRowAtIndexPath(StaticTableView&, IndexPath) { return kDesignedRowHeight; }

void StaticTableView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    std::vector<double> rows, headers, footers, heights;
    for (int section = 0; section < numberOfSections(); ++section) {
        const int count = numberOfRowsInSection(section);
        rows.push_back(count);
        headers.push_back(delegate().heightForHeaderInSection(*this, section));
        footers.push_back(delegate().heightForFooterInSection(*this, section));
        for (int row = 0; row < count; ++row)
            heights.push_back(delegate().heightForRowAtIndexPath(*this, {section, row}));
    }
    visitor.field("rowsInSection", rows);
    visitor.field("headerHeights", headers);
    visitor.field("footerHeights", footers);
    visitor.field("rowHeights", heights);
    visitor.field("headerTexts", headerTexts_);
    visitor.field("verticalIndicator", vertical_);
    visitor.field("horizontalIndicator", horizontal_);
}

void StaticTableView::setSections(std::vector<Section> sections) {
    for (auto& section : sections_) {
        for (auto* cell : section.cells) cell->table_ = nullptr;
    }
    sections_ = std::move(sections);
    for (auto& section : sections_) {
        for (auto* cell : section.cells) cell->table_ = this;
    }
    headerTexts_.assign(sections_.size(), std::string());
    reloadData();
}

void StaticTableView::reloadData() {
    for (int section = 0; section < numberOfSections(); ++section) delegate().willDisplayHeaderView(*this, section);
    changed();
}

int StaticTableView::numberOfRowsInSection(int section) {
    if (section < 0 || section >= numberOfSections()) return 0;
    const int designed = static_cast<int>(sections_[static_cast<std::size_t>(section)].cells.size());
    // The delegate may show fewer rows than the layout has, never more.
    const int shown = delegate().numberOfRowsInSection(*this, section);
    return shown < 0 ? 0 : shown > designed ? designed : shown;
}

std::optional<IndexPath> StaticTableView::indexPathForCell(const StaticTableCell& cell) {
    for (int section = 0; section < numberOfSections(); ++section) {
        const auto& cells = sections_[static_cast<std::size_t>(section)].cells;
        const int shown = numberOfRowsInSection(section);
        for (int row = 0; row < shown; ++row) {
            if (cells[static_cast<std::size_t>(row)] == &cell) return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

StaticTableCell* StaticTableView::cellForRowAtIndexPath(IndexPath indexPath) {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section)) return nullptr;
    return sections_[static_cast<std::size_t>(indexPath.section)].cells[static_cast<std::size_t>(indexPath.row)];
}

const std::string& StaticTableView::headerText(int section) const {
    static const std::string none;
    return section >= 0 && section < static_cast<int>(headerTexts_.size())
               ? headerTexts_[static_cast<std::size_t>(section)]
               : none;
}

void StaticTableView::setHeaderText(int section, std::string_view text) {
    if (section < 0 || section >= static_cast<int>(headerTexts_.size())) return;
    assign(headerTexts_[static_cast<std::size_t>(section)], std::string(text));
}

void StaticTableView::deselectRowAtIndexPath(IndexPath indexPath, bool /*animated*/) {
    if (auto* cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false);
}

bool StaticTableView::userSelects(StaticTableCell& cell) {
    const auto indexPath = indexPathForCell(cell);
    if (!indexPath) return false;
    cell.setSelected(true);
    delegate().didSelectRowAtIndexPath(*this, *indexPath);
    return true;
}

}  // namespace quillow::platform
