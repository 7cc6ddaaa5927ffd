#pragma once

#include "platform/ui/Outlets.h"
#include "platform/ui/TableView.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quillow::desktop {

// The rows of a table outlet as one flat list model, each row knowing its
// section (title and number), its place in the section, its text, whether
// it is the selected row, and what its cell shows: each value by its cell
// outlet's name as a role of its own (a text, a whole number, a list of
// numbers with null for a missing one), and all of them as one map. A new set of
// rows is applied row by row like `RowListModel`: unchanged rows are not
// touched, changed ones report a data change, and the difference in length is
// inserted or removed at the end, so a view keeps its place and its delegates.
class TableRowListModel : public QAbstractListModel {
    Q_OBJECT
    // Known to QML tools by its properties; scenes never name it.
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QStringList sectionTitles READ sectionTitles NOTIFY countChanged)

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        SectionIndexRole,
        RowIndexRole,
        TextRole,
        CellRole,
        SelectedRole,
        // The cell's values, in the order of `setCellFields`.
        FirstCellFieldRole = Qt::UserRole + 100
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The names of the values the table's cells show, each made a role
    // (names the model's own roles or QML's delegates already use are left
    // to the cell map). Set before a view attaches: views read roles once.
    void setCellFields(const QStringList& names);
    QStringList cellFields() const { return cellFields_; }
    void setSections(const std::vector<platform::TableSectionFields>& sections,
                     std::optional<platform::IndexPath> selected = std::nullopt);
    QStringList sectionTitles() const { return sectionTitles_; }
    // The list row where a section starts; -1 for a section the table lacks.
    Q_INVOKABLE int firstRowOfSection(int section) const;

signals:
    void countChanged();

private:
    struct Row {
        QString section;
        int sectionIndex = 0;
        int rowIndex = 0;
        QString text;
        QVariantMap cell;
        bool selected = false;
        bool operator==(const Row&) const = default;
    };

    std::vector<Row> rows_;
    QStringList cellFields_;
    QStringList sectionTitles_;
    std::vector<int> sectionStarts_;
};

}  // namespace quillow::desktop
