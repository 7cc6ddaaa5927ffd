#pragma once

#include <string_view>

namespace quillow::core {

// Build settings every host and screen shares: where mail to the makers goes
// and the app's store page.
inline constexpr std::string_view kSupportAddress = "support@quillow.app";
inline constexpr std::string_view kStoreLink = "https://quillow.app/store";

}  // namespace quillow::core
