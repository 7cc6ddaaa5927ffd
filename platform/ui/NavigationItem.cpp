#include "platform/ui/NavigationItem.h"

namespace quillow::platform {

std::string_view largeTitleDisplayModeName(NavigationItem::LargeTitleDisplayMode mode) {
    switch (mode) {
        case NavigationItem::LargeTitleDisplayMode::Always: return "always";
        case NavigationItem::LargeTitleDisplayMode::Never: return "never";
        case NavigationItem::LargeTitleDisplayMode::Automatic: break;
    }
    return "automatic";
}

void NavigationItem::visitFields(FieldVisitor& visitor) {
    visitor.field("title", title_);
    visitor.field("largeTitleDisplayMode", std::string(largeTitleDisplayModeName(largeTitle_)));
    visitor.field("hasSearch", search_ != nullptr);
    visitor.field("hidesSearchBarWhenScrolling", hidesSearch_);
}

void NavigationBar::visitFields(FieldVisitor& visitor) {
    View::visitFields(visitor);
    visitor.field("prefersLargeTitles", prefersLargeTitles_);
}

}  // namespace quillow::platform
