/*
 * Checks the wording shown for a plant's light code, and the record builder that stores the short
 * form of it. The long label depends on the code and the unit and may be absent, while the short
 * one always gives some text in these cases. Both take their translations from the catalogue
 * passed in, and an empty catalogue gives the English key back.
 */
#include "catalogue/LightLabels.h"
#include "catalogue/MakePlantData.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

namespace quillow::catalogue {
namespace {

TEST(LightLabels, LongLabelPerCodeAndUnitAndNoneForOtherCodes) {
    struct Case {
        int light;
        bool lux;
        const char* expected;
    };
    // Codes 2 to 4 have a long label in each unit; 0, 1 and 5 lie just outside and give no value
    // rather than an empty text. A hex escape swallows any hex digits that follow it, so the space
    // after each byte run has to stay.
    const Case cases[] = {
        {2, true, "Low Light Plant \xE2\x80\x93 500 to 2,700 lux"},
        {2, false, "Low Light Plant \xE2\x80\x93 50 to 250 fc"},
        {3, true, "Medium Light Plant \xE2\x80\x93 2,700 \xC3\xA0 10,000 lux"},
        {3, false, "Medium Light Plant \xE2\x80\x93 250 to 1,000 fc"},
        {4, true, "High Light Plant \xE2\x80\x93 More than 10,000 lux"},
        {4, false, "High Light Plant \xE2\x80\x93 More than 1,000 fc"},
        {0, true, nullptr},
        {1, false, nullptr},
        {5, true, nullptr},
    };
    const platform::InMemoryCatalogue english;
    for (const Case& c : cases) {
        const auto label = longLightLabel(c.light, c.lux, english);
        if (c.expected == nullptr) {
            EXPECT_EQ(label, std::nullopt) << c.light;
        } else {
            EXPECT_EQ(label, std::optional<std::string>(c.expected)) << c.light << (c.lux ? " lux" : " fc");
        }
    }

    // The label is the translation of the key.
    const platform::InMemoryCatalogue german{{"Medium Light Plant \xE2\x80\x93 250 to 1,000 fc", "Mittel"}};
    EXPECT_EQ(longLightLabel(3, false, german), std::optional<std::string>("Mittel"));
}

TEST(LightLabels, ShortLabelIsLocalizedOnlyForPlantCodes) {
    // "n/a" has a translation here on purpose: codes 0 and 1 must still give the plain "n/a",
    // which shows that it is never looked up.
    const platform::InMemoryCatalogue swedish{
        {"Low Light", "Lite ljus"}, {"Medium Light", "Medelljus"}, {"High Light", "Mycket ljus"}, {"n/a", "saknas"}};
    EXPECT_EQ(shortLightLabel(2, swedish), "Lite ljus");
    EXPECT_EQ(shortLightLabel(3, swedish), "Medelljus");
    EXPECT_EQ(shortLightLabel(4, swedish), "Mycket ljus");
    EXPECT_EQ(shortLightLabel(0, swedish), "n/a");
    EXPECT_EQ(shortLightLabel(1, swedish), "n/a");
}

// The short label is not passed in but derived from the light code, so 4 becomes "High Light".
// Creation logs exactly one line, carrying the id.
TEST(MakePlantData, StoresItsValuesStartsNorthernAndLogs) {
    const platform::InMemoryCatalogue english;
    platform::Log log;
    const auto plant = makePlantData("Jade", 4, "Crassula", "text", "jade.png", "names", -11, 1, english, log);
    EXPECT_EQ(plant->title, "Jade");
    EXPECT_EQ(plant->light, 4);
    EXPECT_EQ(plant->science_name, "Crassula");
    EXPECT_EQ(plant->text, "text");
    EXPECT_EQ(plant->image_name, "jade.png");
    EXPECT_EQ(plant->synonyme, "names");
    EXPECT_EQ(plant->unique_id, -11);
    EXPECT_EQ(plant->category, 1);
    EXPECT_TRUE(plant->is_north);
    EXPECT_EQ(plant->light_private_string, "High Light");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Creating plantData number -11"}));
}

}  // namespace
}  // namespace quillow::catalogue
