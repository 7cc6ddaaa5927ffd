#pragma once

#include "platform/ui/Outlets.h"

#include <QVariant>

namespace quillow::desktop {

// Numbers some of which are missing, as QML reads them: a list of numbers
// with null where one is missing, so a scene can tell a gap from a zero.
QVariantList qmlNumbers(const platform::NumberSeries& numbers);

}  // namespace quillow::desktop
