#pragma once

#include <optional>
#include <string>

namespace quillow::platform {

// What the running program says about itself: its name and versions, for the
// info screen, the support mail and the "what's new" check. A host may run
// without a bundle name; the product is then called "No Name".
//
// The platform layer does not know the product: the app passes its name and
// version texts (core's kVersionText); the defaults match the shipped product.
// The build number comes from the build (QUILLOW_BUILD_NUMBER, "1" unless the
// build sets it).
class BundleInfo {
public:
    static constexpr const char* kDefaultName = "Quillow";
    static constexpr const char* kDefaultShortVersion = "3.20.0";
    static constexpr const char* kNoName = "No Name";

    BundleInfo();
    explicit BundleInfo(std::optional<std::string> bundleName, std::string shortVersion = kDefaultShortVersion);
    BundleInfo(std::optional<std::string> bundleName, std::string shortVersion, std::string buildNumber);

    // The build number the build was configured with.
    static std::string defaultBuildNumber();

    const std::optional<std::string>& bundleName() const { return bundleName_; }
    // The bundle name, or "No Name" without one.
    std::string productName() const;
    const std::string& shortVersion() const { return shortVersion_; }
    const std::string& buildNumber() const { return buildNumber_; }

private:
    std::optional<std::string> bundleName_;
    std::string shortVersion_;
    std::string buildNumber_;
};

}  // namespace quillow::platform
