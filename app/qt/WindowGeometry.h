#pragma once

#include "platform/preferences/PreferencesStore.h"

#include <QRect>
#include <QSize>

#include <optional>

namespace quillow::desktop {

// The smallest window the scenes are laid out for (the narrowest phone's
// width), as Main.qml's window has it.
inline constexpr QSize kMinimumWindowSize{320, 560};

// Where and how large the window was when it was last closed, kept in the
// preferences beside the app's own settings (so --prefs keeps it apart too).
inline constexpr const char* kWindowGeometryKey = "desktopWindowGeometry";

// The remembered frame, grown to the minimum size; none when nothing sensible
// is stored (missing, the wrong shape, or a size of nothing).
std::optional<QRect> rememberedWindowGeometry(const platform::PreferencesStore& store);

void rememberWindowGeometry(platform::PreferencesStore& store, const QRect& geometry);

}  // namespace quillow::desktop
