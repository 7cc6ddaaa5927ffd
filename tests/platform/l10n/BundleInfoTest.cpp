#include "platform/l10n/BundleInfo.h"

#include "core/Version.h"

#include <gtest/gtest.h>

namespace quillow::platform {
namespace {

TEST(BundleInfo, DefaultsDescribeTheShippedProduct) {
    const BundleInfo info;
    EXPECT_EQ(info.bundleName(), "Quillow");
    EXPECT_EQ(info.productName(), "Quillow");
    // The platform keeps its own copy of the version text; it must not drift.
    EXPECT_EQ(info.shortVersion(), core::kVersionText);
    EXPECT_EQ(info.buildNumber(), QUILLOW_EXPECTED_BUILD_NUMBER);
    EXPECT_EQ(BundleInfo::defaultBuildNumber(), QUILLOW_EXPECTED_BUILD_NUMBER);
}

TEST(BundleInfo, HostsWithoutANameShowNoName) {
    const BundleInfo nameless(std::nullopt, "4.0.1", "77");
    EXPECT_EQ(nameless.bundleName(), std::nullopt);
    EXPECT_EQ(nameless.productName(), "No Name");
    EXPECT_EQ(nameless.shortVersion(), "4.0.1");
    EXPECT_EQ(nameless.buildNumber(), "77");

    const BundleInfo named(std::string("Quillow Driver"));
    EXPECT_EQ(named.productName(), "Quillow Driver");
    EXPECT_EQ(named.shortVersion(), "3.20.0");
    EXPECT_EQ(named.buildNumber(), QUILLOW_EXPECTED_BUILD_NUMBER);
}

}  // namespace
}  // namespace quillow::platform
