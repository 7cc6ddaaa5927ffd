#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quillow::desktop {

// Screens by class name as a list model: the screens on display from the root
// up, or the screens of a navigation stack. A change keeps the common start
// and removes or inserts the rest, so a view sees a push or a present as one
// row inserted at the end, a pop or a dismissal as one row removed, and can
// run its transition on exactly that row.
class ScreenListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screen lists come from Bridge")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The last screen's class (the one in front of the others); empty when none.
    Q_PROPERTY(QString top READ top NOTIFY countChanged)

public:
    enum Role { ScreenClassRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setScreens(const QStringList& screens);
    const QStringList& screens() const { return screens_; }
    QString top() const { return screens_.isEmpty() ? QString() : screens_.last(); }

signals:
    void countChanged();

private:
    QStringList screens_;
};

}  // namespace quillow::desktop
