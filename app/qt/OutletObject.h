#pragma once

#include "app/qt/RowListModel.h"
#include "app/qt/TableRowListModel.h"
#include "platform/ui/Outlets.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillow::desktop {

// One outlet as QML sees it: typed properties read from the outlet's field
// list, refreshed when the outlet says it changed. Each outlet has its own
// `changed` signal, so a frame that changes three outlets re-evaluates the
// bindings of those three only. The bridge makes one per outlet a scene asks
// for and drops it when its screen leaves. An outlet that follows the camera's
// frames tells QML at the preview's pace: a change at once, the next ones
// within the interval together at its end.
class OutletObject : public QObject, public platform::OutletListener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("outlets come from Bridge")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed)
    Q_PROPERTY(double alpha READ alpha NOTIFY changed)
    Q_PROPERTY(double fromAlpha READ fromAlpha NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString image READ image NOTIFY changed)
    Q_PROPERTY(double constant READ constant NOTIFY changed)
    Q_PROPERTY(double fromConstant READ fromConstant NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY changed)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY changed)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY changed)
    Q_PROPERTY(double width READ width NOTIFY changed)
    Q_PROPERTY(double height READ height NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    // A chart's periods: each one's label, lowest, mean and highest value
    // (null for a period without values), and the values' unit.
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    Q_PROPERTY(QVariantList lows READ lows NOTIFY changed)
    Q_PROPERTY(QVariantList means READ means NOTIFY changed)
    Q_PROPERTY(QVariantList highs READ highs NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(QStringList rows READ rows NOTIFY changed)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)
    Q_PROPERTY(quillow::desktop::RowListModel* rowModel READ rowModel CONSTANT)
    // A table's rows with their sections, their cells' values as named roles
    // and the selected row marked.
    Q_PROPERTY(quillow::desktop::TableRowListModel* tableModel READ tableModel CONSTANT)
    // Every field by name, for kinds whose fields have no property of their
    // own (a search bar's scopes, a table's index titles).
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    // {duration, delay, curve, start} of the animation block the last change
    // was made in; empty when it was made outside one.
    Q_PROPERTY(QVariantMap timing READ timing NOTIFY changed)

public:
    explicit OutletObject(platform::Outlet& outlet, QObject* parent = nullptr);
    ~OutletObject() override;

    // Stops listening: the outlet is about to go (its screen left).
    void detach();

    QString name() const { return name_; }
    QString kind() const { return kind_; }
    bool hidden() const { return fields_.value(QStringLiteral("hidden")).toBool(); }
    double alpha() const { return number(QStringLiteral("alpha"), 1); }
    double fromAlpha() const { return number(QStringLiteral("fromAlpha"), 1); }
    QString text() const { return fields_.value(QStringLiteral("text")).toString(); }
    QString title() const { return fields_.value(QStringLiteral("title")).toString(); }
    bool selected() const { return fields_.value(QStringLiteral("selected")).toBool(); }
    bool enabled() const { return fields_.value(QStringLiteral("enabled"), true).toBool(); }
    QString image() const { return fields_.value(QStringLiteral("image")).toString(); }
    double constant() const { return number(QStringLiteral("constant"), 0); }
    double fromConstant() const { return number(QStringLiteral("fromConstant"), 0); }
    bool active() const { return fields_.value(QStringLiteral("active"), true).toBool(); }
    double fontSize() const { return number(QStringLiteral("fontSize"), 0); }
    double offsetX() const;
    double offsetY() const;
    double width() const { return number(QStringLiteral("width"), 0); }
    double height() const { return number(QStringLiteral("height"), 0); }
    QString placeholder() const { return fields_.value(QStringLiteral("placeholder")).toString(); }
    QStringList labels() const { return fields_.value(QStringLiteral("labels")).toStringList(); }
    QVariantList lows() const { return fields_.value(QStringLiteral("lows")).toList(); }
    QVariantList means() const { return fields_.value(QStringLiteral("means")).toList(); }
    QVariantList highs() const { return fields_.value(QStringLiteral("highs")).toList(); }
    QString unit() const { return fields_.value(QStringLiteral("unit")).toString(); }
    QStringList rows() const { return rows_; }
    int selectedRow() const { return static_cast<int>(number(QStringLiteral("selectedRow"), 0)); }
    RowListModel* rowModel() { return &rowModel_; }
    TableRowListModel* tableModel() { return &tableModel_; }
    QVariantMap fields() const;
    QVariantMap timing() const { return timing_; }

    void outletChanged(platform::Outlet& outlet) override;

    // How often an outlet that follows frames tells QML at most: the camera
    // preview's pace (four pictures a second).
    static constexpr int kFramePaceMilliseconds = 250;

signals:
    void changed();

private:
    void read();
    void publish();
    // A value held back is published before any other outlet's change, so a
    // scene never pairs a new state (a result shown) with a stale value.
    static void publishHeldBack();
    double number(const QString& key, double fallback) const { return fields_.value(key, fallback).toDouble(); }

    platform::Outlet* outlet_;
    QString name_;
    QString kind_;
    QVariantHash fields_;
    QStringList rows_;
    QVariantMap timing_;
    RowListModel rowModel_;
    std::vector<platform::TableSectionFields> sections_;
    TableRowListModel tableModel_;
    // Pacing of an outlet that follows frames.
    QElapsedTimer sincePublished_;
    QTimer pending_;
};

}  // namespace quillow::desktop
