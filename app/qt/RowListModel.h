#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quillow::desktop {

// The rows of a table or picker outlet as a list model. A new set of rows is
// applied row by row: rows that kept their text are not touched, changed
// rows report a data change, and rows are inserted or removed at the end, so
// views keep their scroll position and re-create only what changed.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("rows come from outlets")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QStringList& rows);
    Q_INVOKABLE QString titleAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : QString(); }

signals:
    void countChanged();

private:
    QStringList rows_;
};

}  // namespace quillow::desktop
