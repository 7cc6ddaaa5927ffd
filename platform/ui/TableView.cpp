#include "platform/ui/TableView.h"

#include <algorithm>

namespace quillow::platform {

std::string TableViewCell::rowText() const {
    for (Outlet* outlet : outlets()) {
        if (auto* label = dynamic_cast<Label*>(outlet)) return label->text();
    }
    return {};
}

TableRowFields TableViewCell::fields() const {
    TableRowFields row{rowText(), {}};
    for (Outlet* outlet : outlets()) {
        if (auto* label = dynamic_cast<Label*>(outlet)) {
            row.cell.emplace_back(label->name(), label->text());
        } else if (auto* image = dynamic_cast<ImageView*>(outlet)) {
            row.cell.emplace_back(image->name(), image->image().description());
        } else if (auto* constraint = dynamic_cast<LayoutConstraint*>(outlet)) {
            row.cell.emplace_back(constraint->name(), constraint->constant());
        } else if (auto* series = dynamic_cast<ValueSeries*>(outlet)) {
            row.cell.emplace_back(series->name(), series->values());
        } else if (auto* number = dynamic_cast<IntegerValue*>(outlet)) {
            row.cell.emplace_back(number->name(), number->value());
        }
    }
    return row;
}

void TableView::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("rows", sections());
    visitor.field("indexTitles", sectionIndexTitles());
    std::vector<double> selected;
    if (selected_) selected = {static_cast<double>(selected_->section), static_cast<double>(selected_->row)};
    visitor.field("selectedRow", selected);
    visitor.field("offset", std::vector<double>{offset_.x, offset_.y});
    if (visitor.forDisplay()) {
        visitor.field("estimatedRowHeight", estimatedRowHeight_);
        visitor.field("reloads", static_cast<double>(reloads_));
        visitor.field("cellFields", cellFieldNames());
    }
}

std::vector<std::string> TableView::cellFieldNames() {
    std::vector<std::string> names;
    for (const auto& [identifier, factory] : factories_) {
        for (const auto& [name, value] : dequeueReusableCellWithIdentifier(identifier, {}).fields().cell) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

void TableView::registerCellForReuseIdentifier(std::string identifier, CellFactory factory) {
    cells_.erase(identifier);
    factories_[std::move(identifier)] = std::move(factory);
}

TableViewCell& TableView::dequeueReusableCellWithIdentifier(std::string_view identifier, IndexPath /*indexPath*/) {
    if (auto held = cells_.find(identifier); held != cells_.end()) return *held->second;
    std::unique_ptr<TableViewCell> cell;
    if (auto factory = factories_.find(identifier); factory != factories_.end() && factory->second) {
        cell = factory->second();
    }
    if (!cell) cell = std::make_unique<TableViewCell>(std::string(identifier));
    return *cells_.emplace(std::string(identifier), std::move(cell)).first->second;
}

void TableView::reloadData() {
    sections_.reset();
    ++reloads_;
    changed();
}

int TableView::numberOfSections() {
    return dataSource_ ? std::max(0, dataSource_->numberOfSectionsInTableView(*this)) : 0;
}

int TableView::numberOfRowsInSection(int section) {
    if (!dataSource_ || section < 0 || section >= numberOfSections()) return 0;
    return std::max(0, dataSource_->numberOfRowsInSection(*this, section));
}

const std::vector<TableSectionFields>& TableView::sections() {
    if (sections_) return *sections_;
    std::vector<TableSectionFields> built;
    const int count = numberOfSections();
    for (int section = 0; section < count; ++section) {
        TableSectionFields fields;
        fields.title = dataSource_->titleForHeaderInSection(*this, section).value_or("");
        const int rows = numberOfRowsInSection(section);
        fields.rows.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            fields.rows.push_back(dataSource_->cellForRowAtIndexPath(*this, {section, row}).fields());
        }
        built.push_back(std::move(fields));
    }
    sections_ = std::move(built);
    return *sections_;
}

std::vector<std::string> TableView::sectionIndexTitles() {
    return dataSource_ ? dataSource_->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
}

bool TableView::hasRow(IndexPath indexPath) {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath indexPath) {
    if (!hasRow(indexPath)) return nullptr;
    return &dataSource_->cellForRowAtIndexPath(*this, indexPath);
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> indexPath) { assign(selected_, indexPath); }

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (selected_ != indexPath) return;
    deselectAnimated_ = animated;
    selected_.reset();
    changed();
}

bool TableView::userSelectsRow(IndexPath indexPath) {
    if (!hasRow(indexPath)) return false;
    assign(selected_, std::optional<IndexPath>(indexPath));
    if (delegate_) delegate_->didSelectRowAtIndexPath(*this, indexPath);
    return true;
}

}  // namespace quillow::platform
