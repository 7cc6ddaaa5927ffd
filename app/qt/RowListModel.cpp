#include "app/qt/RowListModel.h"

#include <algorithm>

namespace quillow::desktop {

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == TitleRole || role == Qt::DisplayRole) return rows_[index.row()];
    return {};
}

QHash<int, QByteArray> RowListModel::roleNames() const { return {{TitleRole, "title"}, {Qt::DisplayRole, "display"}}; }

void RowListModel::setRows(const QStringList& rows) {
    const auto before = rows_.size();
    const int kept = static_cast<int>(std::min(rows.size(), rows_.size()));
    if (rows.size() < rows_.size()) {
        beginRemoveRows({}, kept, static_cast<int>(rows_.size()) - 1);
        rows_.resize(kept);
        endRemoveRows();
    }
    int firstChanged = -1, lastChanged = -1;
    for (int row = 0; row < kept; ++row) {
        if (rows_[row] == rows[row]) continue;
        rows_[row] = rows[row];
        if (firstChanged < 0) firstChanged = row;
        lastChanged = row;
    }
    if (firstChanged >= 0) emit dataChanged(index(firstChanged), index(lastChanged), {TitleRole, Qt::DisplayRole});
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, kept, static_cast<int>(rows.size()) - 1);
        for (auto row = rows_.size(); row < rows.size(); ++row) rows_ << rows[row];
        endInsertRows();
    }
    if (rows_.size() != before) emit countChanged();
}

}  // namespace quillow::desktop
