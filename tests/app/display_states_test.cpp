// What the measurement screen shows when there is nothing to measure with,
// after an upgrade, after a unit change, and with a huge stored use count:
// each on the app the hosts run.

#include "catalogue/HemisphereRewrite.h"
#include "support/ScenarioApp.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillow::measure {
namespace {

using core::DetectionMode;
using platform::AuthorizationStatus;
using testing::ScenarioApp;

app::HarnessOptions withCamera(AuthorizationStatus status,
                               platform::CaptureSystem::Kind kind = platform::CaptureSystem::Kind::Scene) {
    app::HarnessOptions options;
    options.permission = status;
    options.camera = kind;
    return options;
}

TEST(WhatsNewAfterAnUpgrade, SlidesUpOverTheMainScreenOfTheRealApp) {
    ScenarioApp s(DetectionMode::Leaf, {}, false);
    s.prefs().setString(core::PreferenceKey::installIni, "1.0.0");
    s.launch();
    s.advance(2);
    auto* news = s.app->screenNamed("WhatsNewController");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(s.front(), "WhatsNewController");
    EXPECT_TRUE(s.logged("\n\n**** version upgrade v1.x.x to v3.0.0 *** \n\n"));
}

TEST(UnavailableCamera, ARefusalKeepsTheValueBlankInEveryModeThroughAppearances) {
    for (DetectionMode mode : {DetectionMode::Leaf, DetectionMode::Window, DetectionMode::Paper}) {
        ScenarioApp s(mode, withCamera(AuthorizationStatus::Denied));
        s.app->gestures().tap("Cancel");
        s.advance(1);
        auto& vc = s.vc();
        EXPECT_EQ(vc.labelIntensity.text(), "\nUnavailable") << static_cast<int>(mode);
        EXPECT_EQ(vc.labelLux.text(), " ") << static_cast<int>(mode);
        // Another tab and back: the screen appears again without a camera.
        s.app->gestures().selectTab(3);
        s.app->gestures().selectTab(0);
        s.advance(1);
        EXPECT_EQ(vc.labelLux.text(), " ") << static_cast<int>(mode);
        EXPECT_TRUE(vc.m_buttonBigEval.isHidden()) << static_cast<int>(mode);
    }
}

TEST(UnavailableCamera, WithoutABackCameraTheScreenSaysSoAndOffersNoEvaluate) {
    for (auto kind : {platform::CaptureSystem::Kind::None, platform::CaptureSystem::Kind::FrontOnly}) {
        ScenarioApp s(DetectionMode::Leaf, withCamera(AuthorizationStatus::Authorized, kind));
        s.advance(1);
        auto& vc = s.vc();
        EXPECT_EQ(vc.labelIntensity.text(), "\nNo camera found");
        EXPECT_EQ(vc.labelLux.text(), " ");
        EXPECT_TRUE(vc.m_buttonBigEval.isHidden());
        EXPECT_FALSE(vc.noCam.isHidden());
        EXPECT_FALSE(vc.cameraRunning);
        EXPECT_FALSE(s.app->gestures().tap("m_buttonBigEval"));
    }
}

TEST(UnavailableCamera, AGrantAfterARefusalResetsOnceAndLaterActivationsCountOnce) {
    ScenarioApp s(DetectionMode::Leaf, withCamera(AuthorizationStatus::Denied));
    s.app->gestures().tap("Cancel");
    s.advance(1);
    s.app->cameraAccess.setAuthorizationStatus(AuthorizationStatus::Authorized);
    s.app->postActive();
    s.advance(1);
    EXPECT_FALSE(s.state().cameraWasRefused);
    // A frozen result survives the next activation: no second reset.
    s.evaluate();
    s.advance(0.5);
    ASSERT_TRUE(s.vc().isResult);
    const auto uses = s.prefs().integerForKey(core::PreferenceKey::rateCounter);
    s.app->postResign();
    s.app->postActive();
    s.advance(1);
    EXPECT_TRUE(s.vc().isResult);
    EXPECT_EQ(s.prefs().integerForKey(core::PreferenceKey::rateCounter), uses);
}

TEST(FrozenResult, AUnitChangeReachesThePlantLabelsOfTheAllPlantsRow) {
    ScenarioApp s;
    auto& vc = s.vc();
    s.app->camera.setScene({500, platform::LightColour::white(), platform::Target::Leaf});
    ASSERT_EQ(s.state().wheelPlantList[static_cast<std::size_t>(vc.picker.selectedRow())]->light,
              core::LightCode::AllPlants);
    s.advance(1);
    s.evaluate();
    s.advance(1);
    const auto& texts = core::intensityTexts(core::IntensityClass::Low);
    ASSERT_EQ(vc.label_plant_light.text(), texts.footCandleRange);  // en_US counts in fc

    // The settings tab stores lux; coming back shows both labels in lux.
    s.app->gestures().selectTab(3);
    s.prefs().setString(core::PreferenceKey::unit, "unit_Lux");
    s.app->gestures().selectTab(0);
    s.idle();
    EXPECT_NE(vc.labelLux.text().find("Lux"), std::string::npos) << vc.labelLux.text();
    EXPECT_EQ(vc.label_plant_light.text(), texts.luxRange);
}

TEST(UseCounter, AHugeStoredCountSaturatesInsteadOfOverflowing) {
    ScenarioApp s(DetectionMode::Leaf, {}, false);
    s.prefs().setInteger(core::PreferenceKey::rateCounter, std::numeric_limits<std::int64_t>::max());
    s.launch();
    s.advance(1);
    s.evaluate();
    s.advance(0.5);
    EXPECT_EQ(s.prefs().integerForKey(core::PreferenceKey::rateCounter), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace quillow::measure

namespace quillow::measure {
namespace {

// A southern reader of the Swedish and German catalogue gets its directions
// turned, through the app's own path: the wheel's plant after an appearance.
TEST(SouthernReader, TheWheelsPlantReadsTurnedInSwedishAndGerman) {
    struct Case {
        const char* language;
        const char* region;
        const catalogue::HemisphereLanguage* words;
    };
    for (const Case& c :
         {Case{"sv", "SE", &catalogue::kSwedishHemisphere}, Case{"de", "DE", &catalogue::kGermanHemisphere}}) {
        app::HarnessOptions options;
        options.language = c.language;
        options.region = c.region;
        ScenarioApp s(DetectionMode::Leaf, options);
        auto& vc = s.vc();
        int row = -1;
        for (std::size_t i = 0; i < s.state().wheelPlantList.size(); ++i) {
            const auto& plant = s.state().wheelPlantList[i];
            if (plant && plant->text.find(c.words->description.northern) != std::string::npos)
                row = static_cast<int>(i);
        }
        ASSERT_GE(row, 0) << c.language;
        vc.picker.userSelectsRow(row);
        s.advance(0.2);
        const std::string north = vc.label_plant_text.text();
        s.prefs().setBool(core::PreferenceKey::southernHemisphere, true);
        vc.viewWillAppear(false);
        s.idle();
        const std::string south = vc.label_plant_text.text();
        EXPECT_NE(south.find(c.words->description.southern), std::string::npos) << c.language << ": " << south;
        EXPECT_EQ(catalogue::rewriteHemisphereText(south, false, c.words->description, *c.words), north);
    }
}

}  // namespace
}  // namespace quillow::measure
