#pragma once

namespace quillow::platform {

// How much room a layout has across: compact (a phone upright) or regular (a tablet).
enum class UserInterfaceSizeClass { Compact, Regular };

struct TraitCollection {
    UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::Compact;
    friend bool operator==(const TraitCollection&, const TraitCollection&) = default;
};

}  // namespace quillow::platform
