// The desktop app's command line, and the one both hosts share: the app and
// the driver answer the same common options with the same values, defaults
// and refusals.
#include "app/driver/DriverCommandLine.h"
#include "app/qt/CommandLine.h"
#include "app/wiring/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <map>

namespace quillow::desktop {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionAndRejectsUnknownOnes) {
    const auto line =
        parseCommandLine({"--camera", "none", "--prefs", "/tmp/p.json", "--lang", "sv", "--region", "SE"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(line.options.camera, platform::CaptureSystem::Kind::None);
    EXPECT_EQ(line.options.prefsFile, std::filesystem::path("/tmp/p.json"));
    EXPECT_EQ(line.options.language, "sv");
    EXPECT_EQ(line.options.region, "SE");
    const auto shots = parseCommandLine({"--lang", "de", "--screenshot", "shots"});
    EXPECT_TRUE(shots.error.empty());
    EXPECT_EQ(shots.screenshotDir, "shots");
    EXPECT_FALSE(shots.options.prefsFile.has_value());
    // The screenshots' quiz repeats: a fixed seed unless one is given.
    EXPECT_EQ(shots.options.seed, kScreenshotSeed);
    EXPECT_EQ(parseCommandLine({"--screenshot", "shots", "--seed", "7"}).options.seed, 7u);
    EXPECT_EQ(parseCommandLine({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
    EXPECT_FALSE(parseCommandLine({}).options.seed.has_value());

    QTemporaryDir folder;
    const std::string photo = QDir(folder.path()).filePath(QStringLiteral("a.jpg")).toStdString();
    std::ofstream(photo) << "a photo's bytes";
    EXPECT_EQ(parseCommandLine({"--camera", "photo:" + photo}).photoPath, photo);
    EXPECT_TRUE(parseCommandLine({}).options.prefsFile.has_value());
    EXPECT_FALSE(parseCommandLine({"--camera", "tv"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--lang"}).error.empty());
    EXPECT_FALSE(parseCommandLine({"--bogus"}).error.empty());
    // Values that would be ignored or mean nothing are refused, not swallowed.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--lang", "fr"},
                                                  {"--lang", "xx"},
                                                  {"--region", "ZZ"},
                                                  {"--region", "usa"},
                                                  {"--screenshot", "shots", "--camera", "none"},
                                                  {"--screenshot", "shots", "--camera", "photo:" + photo},
                                                  {"--screenshot", "shots", "--prefs", "/tmp/p.json"},
                                                  {"--seed", "-1"},
                                                  {"--seed", "+1"},
                                                  {"--seed", "12x"},
                                                  {"--seed", " 1"},
                                                  {"--seed", "18446744073709551616"}}) {
        EXPECT_FALSE(parseCommandLine(wrong).error.empty()) << wrong[0] << " " << wrong[1];
    }
}

// The cameras the driver adds (manual, front) and each host's own options
// are the one place the two lines differ.
TEST(HostCommandLines, TheAppAndTheDriverReadTheCommonOptionsAlike) {
    const Arguments lines[] = {
        {},
        {"--lang", "en"},
        {"--lang", "sv"},
        {"--lang", "de"},
        {"--lang", "sv", "--region", "US"},
        {"--region", "GB", "--lang", "de"},
        {"--region", "AU"},
        {"--seed", "42"},
        {"--camera", "none"},
        {"--camera", "none", "--camera", "sim"},
        {"--prefs", "/tmp/p.json", "--spots", "/tmp/s.sqlite3"},
        {"--help"},
        {"-h"},
        {"--version"},
        {"--lang", "xx", "--region", "1234"},
        {"--lang", "sv", "--region", "1234"},
        {"--region", "se"},
        {"--lang"},
        {"--region"},
        {"--prefs", ""},
        {"--spots"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--bogus"},
        {"--help", "--bogus"},
        {"--camera", "photo:/no/such/leaf.jpg"},
    };
    for (const Arguments& arguments : lines) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CommandLine app = parseCommandLine(arguments);
        const driver::DriverCommandLine driver = driver::parseDriverCommandLine(arguments);
        EXPECT_EQ(app.error, driver.error);
        if (!app.error.empty()) continue;
        EXPECT_EQ(app.options.language, driver.options.language);
        EXPECT_EQ(app.options.region, driver.options.region);
        EXPECT_EQ(app.options.camera, driver.options.camera);
        EXPECT_EQ(app.options.seed, driver.options.seed);
        EXPECT_EQ(app.help, driver.help);
        EXPECT_EQ(app.version, driver.version);
        // Without --prefs and --spots each host keeps them its own way: the
        // app in the user's folders, the driver in memory.
        EXPECT_EQ(app.prefsGiven, driver.options.prefsFile.has_value());
        if (app.prefsGiven) {
            EXPECT_EQ(app.options.prefsFile, driver.options.prefsFile);
        }
        if (driver.options.spotsFile) {
            EXPECT_EQ(app.options.spotsFile, *driver.options.spotsFile);
        }
    }
    // What the table stands on: a Swedish line measures in Sweden, and
    // refusals name their fault.
    EXPECT_EQ(parseCommandLine({"--lang", "sv"}).options.region, "SE");
    EXPECT_EQ(parseCommandLine({"--lang", "xx", "--region", "1234"}).error, "unknown language xx (en, sv or de)");
    // The camera list names the host's own cameras.
    EXPECT_EQ(parseCommandLine({"--camera", "manual"}).error, "unknown camera manual (sim, none or photo:PATH)");
    EXPECT_EQ(driver::parseDriverCommandLine({"--screenshot", "shots"}).error, "unknown option --screenshot");
    EXPECT_EQ(parseCommandLine({"--device", "pad"}).error, "unknown option --device");
}

// Without --lang the hosts speak the desktop's language, read as gettext
// reads it.
TEST(CommandLine, TakesTheLanguageAndRegionFromTheEnvironmentWithoutLang) {
    using Variables = std::map<std::string, std::string, std::less<>>;
    struct Case {
        Variables variables;
        Arguments arguments;
        std::string language;
        std::string region;
    };
    const std::vector<Case> cases{
        {{}, {}, "en", "US"},
        {{{"LANG", "sv_SE.UTF-8"}}, {}, "sv", "SE"},
        {{{"LANG", "de_AT"}}, {}, "de", "AT"},
        {{{"LANG", "de_CH.UTF-8@euro"}}, {}, "de", "CH"},
        {{{"LANG", "en_GB.UTF-8"}}, {}, "en", "GB"},
        {{{"LANG", "sv"}}, {}, "sv", "SE"},
        {{{"LANG", "de_XX"}}, {}, "de", "DE"},
        {{{"LANG", "fr_FR.UTF-8"}}, {}, "en", "US"},
        {{{"LANG", "C"}}, {}, "en", "US"},
        {{{"LANG", "POSIX"}}, {}, "en", "US"},
        {{{"LANG", "C.UTF-8"}}, {}, "en", "US"},
        {{{"LANG", ""}}, {}, "en", "US"},
        // LC_ALL before LC_MESSAGES before LANG; an empty one is unset.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "sv_SE"}, {"LANG", "en_US"}}, {}, "de", "DE"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "sv_FI"}, {"LANG", "de_DE"}}, {}, "sv", "FI"},
        // LANGUAGE first, its first language the app has...
        {{{"LANGUAGE", "de_AT:sv"}, {"LANG", "sv_SE.UTF-8"}}, {}, "de", "AT"},
        {{{"LANGUAGE", "fr:nl:sv"}, {"LANG", "de_DE.UTF-8"}}, {}, "sv", "SE"},
        {{{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, {}, "en", "US"},
        {{{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, {}, "de", "DE"},
        // ... but not over the C locale, which gettext never translates.
        {{{"LANGUAGE", "sv"}, {"LC_ALL", "C"}}, {}, "en", "US"},
        // The command line wins, each of its two options on its own.
        {{{"LANG", "sv_SE.UTF-8"}}, {"--lang", "de"}, "de", "DE"},
        {{{"LANG", "sv_SE.UTF-8"}}, {"--region", "GB"}, "sv", "GB"},
        {{{"LANG", "de_AT.UTF-8"}}, {"--lang", "en", "--region", "SE"}, "en", "SE"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.variables) + " " + ::testing::PrintToString(test.arguments));
        const app::Environment environment = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = test.variables.find(name);
            if (found == test.variables.end()) return std::nullopt;
            return found->second;
        };
        const auto parsed = app::parseCommandLine(test.arguments, {}, environment);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.language, test.language);
        EXPECT_EQ(parsed.options.region, test.region);
    }
}

TEST(HostCommandLines, BothHelpsShowTheCommonOptionsWordForWord) {
    EXPECT_NE(kUsage.find(app::kCommonOptionsHelp), std::string::npos);
    EXPECT_NE(driver::kDriverUsage.find(app::kCommonOptionsHelp), std::string::npos);
    EXPECT_NE(kUsage.find("--screenshot DIR"), std::string::npos);
}

}  // namespace
}  // namespace quillow::desktop
