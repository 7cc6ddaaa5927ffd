#include "catalogue/PlantSort.h"

#include "platform/l10n/Locale.h"

#include <algorithm>

namespace quillow::catalogue {

void sortPlantsByTitle(core::PlantList& list, const platform::Locale& locale) {
    std::stable_sort(list.begin(), list.end(), [&locale](const core::PlantRef& a, const core::PlantRef& b) {
        return locale.localizedCaseInsensitiveCompare(a->title, b->title) < 0;
    });
}

}  // namespace quillow::catalogue
