#include "platform/l10n/BundleInfo.h"

#ifndef QUILLOW_BUILD_NUMBER
#define QUILLOW_BUILD_NUMBER "1"
#endif

namespace quillow::platform {

BundleInfo::BundleInfo() : BundleInfo(std::string(kDefaultName)) {}

BundleInfo::BundleInfo(std::optional<std::string> bundleName, std::string shortVersion)
    : BundleInfo(std::move(bundleName), std::move(shortVersion), defaultBuildNumber()) {}

BundleInfo::BundleInfo(std::optional<std::string> bundleName, std::string shortVersion, std::string buildNumber)
    : bundleName_(std::move(bundleName)),
      shortVersion_(std::move(shortVersion)),
      buildNumber_(std::move(buildNumber)) {}

std::string BundleInfo::defaultBuildNumber() { return QUILLOW_BUILD_NUMBER; }

std::string BundleInfo::productName() const { return bundleName_.value_or(kNoName); }

}  // namespace quillow::platform
