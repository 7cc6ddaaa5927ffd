#include "app/qt/ScreenListModel.h"

namespace quillow::desktop {

int ScreenListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(screens_.size());
}

QVariant ScreenListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= screens_.size()) return {};
    if (role == ScreenClassRole || role == Qt::DisplayRole) return screens_[index.row()];
    return {};
}

QHash<int, QByteArray> ScreenListModel::roleNames() const {
    return {{ScreenClassRole, "screenClass"}, {Qt::DisplayRole, "display"}};
}

void ScreenListModel::setScreens(const QStringList& screens) {
    if (screens == screens_) return;
    int common = 0;
    while (common < screens.size() && common < screens_.size() && screens[common] == screens_[common]) ++common;
    if (common < screens_.size()) {
        beginRemoveRows({}, common, static_cast<int>(screens_.size()) - 1);
        screens_.resize(common);
        endRemoveRows();
    }
    if (common < screens.size()) {
        beginInsertRows({}, common, static_cast<int>(screens.size()) - 1);
        for (auto row = common; row < screens.size(); ++row) screens_ << screens[row];
        endInsertRows();
    }
    emit countChanged();
}

}  // namespace quillow::desktop
