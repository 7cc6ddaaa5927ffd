#include "app/qt/TableRowListModel.h"

#include "app/qt/QmlValues.h"

#include <algorithm>
#include <variant>

namespace quillow::desktop {

namespace {

// A cell's value as QML reads it: a text, a number, a whole number, or a
// list of numbers where a missing one is null.
QVariant cellValue(const platform::CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* whole = std::get_if<int>(&value)) return *whole;
    return qmlNumbers(std::get<platform::NumberSeries>(value));
}

const QHash<int, QByteArray>& fixedRoles() {
    static const QHash<int, QByteArray> roles{{TableRowListModel::SectionRole, "section"},
                                              {TableRowListModel::SectionIndexRole, "sectionIndex"},
                                              {TableRowListModel::RowIndexRole, "rowIndex"},
                                              {TableRowListModel::TextRole, "text"},
                                              {TableRowListModel::CellRole, "cell"},
                                              {TableRowListModel::SelectedRole, "selected"},
                                              {Qt::DisplayRole, "display"}};
    return roles;
}

// A cell value can be a role of its own unless the name is taken.
bool canBeRole(const QString& name) {
    static const QStringList delegateNames{QStringLiteral("index"), QStringLiteral("model"),
                                           QStringLiteral("modelData")};
    if (name.isEmpty() || delegateNames.contains(name)) return false;
    const QByteArray bytes = name.toUtf8();
    const auto& fixed = fixedRoles();
    return std::none_of(fixed.begin(), fixed.end(), [&](const QByteArray& taken) { return taken == bytes; });
}

}  // namespace

int TableRowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TableRowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case SectionRole: return row.section;
        case SectionIndexRole: return row.sectionIndex;
        case RowIndexRole: return row.rowIndex;
        case TextRole:
        case Qt::DisplayRole: return row.text;
        case CellRole: return row.cell;
        case SelectedRole: return row.selected;
        default: break;
    }
    const int field = role - FirstCellFieldRole;
    if (field >= 0 && field < cellFields_.size()) return row.cell.value(cellFields_[field]);
    return {};
}

QHash<int, QByteArray> TableRowListModel::roleNames() const {
    QHash<int, QByteArray> roles = fixedRoles();
    for (int field = 0; field < cellFields_.size(); ++field)
        roles.insert(FirstCellFieldRole + field, cellFields_[field].toUtf8());
    return roles;
}

void TableRowListModel::setCellFields(const QStringList& names) {
    QStringList fields;
    for (const auto& name : names) {
        if (canBeRole(name) && !fields.contains(name)) fields << name;
    }
    if (fields == cellFields_) return;
    beginResetModel();
    cellFields_ = fields;
    endResetModel();
}

int TableRowListModel::firstRowOfSection(int section) const {
    if (section < 0 || section >= static_cast<int>(sectionStarts_.size())) return -1;
    return sectionStarts_[static_cast<std::size_t>(section)];
}

void TableRowListModel::setSections(const std::vector<platform::TableSectionFields>& sections,
                                    std::optional<platform::IndexPath> selected) {
    std::vector<Row> rows;
    QStringList titles;
    std::vector<int> starts;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& section = sections[s];
        titles << QString::fromStdString(section.title);
        starts.push_back(static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < section.rows.size(); ++r) {
            const platform::IndexPath path{static_cast<int>(s), static_cast<int>(r)};
            Row row{titles.back(),   path.section, path.row, QString::fromStdString(section.rows[r].text), {},
                    selected == path};
            for (const auto& [name, value] : section.rows[r].cell) {
                const QString key = QString::fromStdString(name);
                row.cell.insert(key, cellValue(value));
            }
            rows.push_back(std::move(row));
        }
    }
    const bool titlesChanged = titles != sectionTitles_;
    sectionTitles_ = titles;
    sectionStarts_ = std::move(starts);

    const auto before = rows_.size();
    const auto kept = std::min(rows.size(), rows_.size());
    if (rows.size() < rows_.size()) {
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(rows_.size()) - 1);
        rows_.resize(kept);
        endRemoveRows();
    }
    int firstChanged = -1, lastChanged = -1;
    for (std::size_t row = 0; row < kept; ++row) {
        if (rows_[row] == rows[row]) continue;
        rows_[row] = rows[row];
        if (firstChanged < 0) firstChanged = static_cast<int>(row);
        lastChanged = static_cast<int>(row);
    }
    if (firstChanged >= 0) emit dataChanged(index(firstChanged), index(lastChanged));
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rows.size()) - 1);
        for (auto row = rows_.size(); row < rows.size(); ++row) rows_.push_back(std::move(rows[row]));
        endInsertRows();
    }
    if (rows_.size() != before || titlesChanged) emit countChanged();
}

}  // namespace quillow::desktop
