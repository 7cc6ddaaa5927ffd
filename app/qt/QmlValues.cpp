#include "app/qt/QmlValues.h"

namespace quillow::desktop {

QVariantList qmlNumbers(const platform::NumberSeries& numbers) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(numbers.size()));
    for (const auto& number : numbers) list.append(number ? QVariant(*number) : QVariant::fromValue(nullptr));
    return list;
}

}  // namespace quillow::desktop
