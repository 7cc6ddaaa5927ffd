#include "app/qt/WindowGeometry.h"

#include <algorithm>
#include <limits>

namespace quillow::desktop {

namespace {

// Far beyond any screen: a value past it was not written by the app.
constexpr std::int64_t kFarthest = 100000;

bool plausible(std::int64_t value) { return value > -kFarthest && value < kFarthest; }

}  // namespace

std::optional<QRect> rememberedWindowGeometry(const platform::PreferencesStore& store) {
    const auto stored = store.integerArrayForKey(kWindowGeometryKey);
    if (!stored || stored->size() != 4) return std::nullopt;
    const auto& v = *stored;
    if (!std::all_of(v.begin(), v.end(), plausible) || v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return QRect(static_cast<int>(v[0]), static_cast<int>(v[1]),
                 std::max(static_cast<int>(v[2]), kMinimumWindowSize.width()),
                 std::max(static_cast<int>(v[3]), kMinimumWindowSize.height()));
}

void rememberWindowGeometry(platform::PreferencesStore& store, const QRect& geometry) {
    store.setIntegerArray(kWindowGeometryKey, {geometry.x(), geometry.y(), geometry.width(), geometry.height()});
}

}  // namespace quillow::desktop
