#include "app/qt/OutletObject.h"

#include "app/qt/QmlValues.h"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace quillow::desktop {

namespace {

QString curveName(platform::AnimationCurve curve) {
    switch (curve) {
        case platform::AnimationCurve::EaseIn: return QStringLiteral("easeIn");
        case platform::AnimationCurve::EaseOut: return QStringLiteral("easeOut");
        case platform::AnimationCurve::Linear: return QStringLiteral("linear");
        case platform::AnimationCurve::EaseInOut: break;
    }
    return QStringLiteral("easeInOut");
}

// Writes an outlet's fields as Qt values, the rows of a list apart.
class QtFieldWriter final : public platform::FieldVisitor {
public:
    QtFieldWriter(QVariantHash& fields, QStringList& rows, std::vector<platform::TableSectionFields>& sections)
        : FieldVisitor(Audience::Display), fields_(fields), rows_(rows), sections_(sections) {}

    void field(std::string_view name, const platform::FieldValue& value) override {
        const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    fields_.insert(key, QString::fromStdString(held));
                } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                    QVariantList list;
                    for (double item : held) list << item;
                    fields_.insert(key, list);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    QStringList texts;
                    for (const auto& item : held) texts << QString::fromStdString(item);
                    // A picker's rows have their own model; other lists are plain fields.
                    if (key == QLatin1String("rows")) rows_ = texts;
                    else fields_.insert(key, texts);
                } else if constexpr (std::is_same_v<T, std::vector<platform::TableSectionFields>>) {
                    sections_ = held;
                } else if constexpr (std::is_same_v<T, platform::NumberSeries>) {
                    fields_.insert(key, qmlNumbers(held));
                } else {
                    fields_.insert(key, held);
                }
            },
            value);
    }

private:
    QVariantHash& fields_;
    QStringList& rows_;
    std::vector<platform::TableSectionFields>& sections_;
};

}  // namespace

OutletObject::OutletObject(platform::Outlet& outlet, QObject* parent)
    : QObject(parent),
      outlet_(&outlet),
      name_(QString::fromStdString(outlet.name())),
      kind_(QString::fromUtf8(outlet.kind().data(), static_cast<qsizetype>(outlet.kind().size()))) {
    read();
    outlet.setListener(this);
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &OutletObject::publish);
}

OutletObject::~OutletObject() { detach(); }

namespace {
// The outlet objects holding back a value (main thread only).
std::vector<OutletObject*>& heldBack() {
    static std::vector<OutletObject*> objects;
    return objects;
}
}  // namespace

void OutletObject::detach() {
    if (outlet_ && outlet_->listener() == this) outlet_->setListener(nullptr);
    outlet_ = nullptr;
    pending_.stop();
    std::erase(heldBack(), this);
}

void OutletObject::publishHeldBack() {
    const std::vector<OutletObject*> waiting = std::exchange(heldBack(), {});
    for (OutletObject* object : waiting) {
        object->pending_.stop();
        object->publish();
    }
}

double OutletObject::offsetX() const {
    const auto offset = fields_.value(QStringLiteral("offset")).toList();
    return offset.size() == 2 ? offset[0].toDouble() : 0;
}

double OutletObject::offsetY() const {
    const auto offset = fields_.value(QStringLiteral("offset")).toList();
    return offset.size() == 2 ? offset[1].toDouble() : 0;
}

QVariantMap OutletObject::fields() const {
    QVariantMap all;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) all.insert(it.key(), it.value());
    return all;
}

void OutletObject::read() {
    fields_.clear();
    QtFieldWriter writer(fields_, rows_, sections_);
    outlet_->visitFields(writer);
    rowModel_.setRows(rows_);
    // A table's selected row is [section, row]; a picker's is a number.
    const QVariantList selected = fields_.value(QStringLiteral("selectedRow")).toList();
    std::optional<platform::IndexPath> selectedPath;
    if (selected.size() == 2) selectedPath = platform::IndexPath{selected[0].toInt(), selected[1].toInt()};
    tableModel_.setCellFields(fields_.value(QStringLiteral("cellFields")).toStringList());
    tableModel_.setSections(sections_, selectedPath);
    timing_.clear();
    if (const auto& timing = outlet_->lastChangeTiming()) {
        timing_ = {{QStringLiteral("duration"), timing->duration},
                   {QStringLiteral("delay"), timing->delay},
                   {QStringLiteral("curve"), curveName(timing->curve)},
                   {QStringLiteral("start"), timing->start}};
    }
}

void OutletObject::outletChanged(platform::Outlet& outlet) {
    if (&outlet != outlet_) return;
    if (!outlet.followsFrames()) {
        publishHeldBack();
        read();
        emit changed();
        return;
    }
    // Showing, hiding or fading is never held back, only a new value.
    const auto* view = dynamic_cast<const platform::View*>(&outlet);
    const bool shownChanged = view && (view->isHidden() != hidden() || view->alpha() != alpha());
    const qint64 since = sincePublished_.isValid() ? sincePublished_.elapsed() : kFramePaceMilliseconds;
    if (shownChanged || since >= kFramePaceMilliseconds) {
        pending_.stop();
        publish();
        return;
    }
    if (pending_.isActive()) return;  // the change waiting will read this one too
    pending_.start(static_cast<int>(kFramePaceMilliseconds - since));
    heldBack().push_back(this);
}

void OutletObject::publish() {
    std::erase(heldBack(), this);
    if (!outlet_) return;
    sincePublished_.start();
    read();
    emit changed();
}

}  // namespace quillow::desktop
