/*
 * Checks that plant texts trade their compass words and headings when the hemisphere changes, and
 * that trading them back restores the original. The text function is tried first by itself, with
 * the word table and heading pair handed to it. The later tests go through the application state:
 * the wanted side is set, the installed hook runs, and the records in the wheel and advice lists
 * are rewritten in place. Those records are shared pointers, so the tests see the new text through
 * the ones they kept. The state remembers which side its texts are on, which makes a repeated
 * request do nothing.
 */
#include "catalogue/HemisphereRewrite.h"
#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/l10n/Locale.h"

#include <gtest/gtest.h>

namespace quillow::catalogue {
namespace {

// Only the text is filled in, so everything else keeps its default. The tests below rely on a new
// record starting with `is_north` true.
core::PlantRef record(std::string text) {
    auto plant = std::make_shared<core::PlantData>();
    plant->text = std::move(text);
    return plant;
}

// Each case goes one way only, so a direction that is never swapped shows;
// every language's cases name a word of each of its pairs, so a pair left
// out of the table shows too. The language is the one the app picks for the
// text.
TEST(HemisphereText, TradesEachLanguagesDirectionWordsAndHeadingOneWayAtATime) {
    // `advice` picks which heading pair is passed in: the one for recommendations or the one for a
    // plant description.
    struct Case {
        const HemisphereLanguage* language;
        bool advice;
        bool toSouth;
        const char* before;
        const char* after;
    };
    // Both words of a pair often stand in one text because the trade has to happen in a single
    // pass. Turning north into south and then south into north would leave "north" everywhere. In
    // the first case "North- or north-facing, not South or southwest" must become "South- or
    // south-facing, not North or northwest", so capitals and compounds survive too.
    const Case cases[] = {
        {&kEnglishHemisphere, false, true,
         "Suggested positioning: North- or north-facing, not South or southwest; Southern light",
         "Suggested positioning in southern hemisphere: South- or south-facing, not North or northwest; Northern "
         "light"},
        {&kEnglishHemisphere, false, false,
         "Suggested positioning in southern hemisphere: south-facing, Southeast or North; northern",
         "Suggested positioning: north-facing, Northeast or South; southern"},
        // Without a heading the words still trade places; no heading is added.
        {&kEnglishHemisphere, false, true, "Placering: north or east", "Placering: south or east"},
        {&kEnglishHemisphere, false, false, "Placering: South or west", "Placering: North or west"},
        // Another language's words are not English ones.
        {&kEnglishHemisphere, false, true, "Fönster mot norr", "Fönster mot norr"},
        {&kEnglishHemisphere, true, true, "✔️ Recommendations\n· a north- or east-facing window",
         "✔️ Recommendations (Southern Hemisphere)\n· a south- or east-facing window"},
        {&kEnglishHemisphere, true, false,
         "✔️ Recommendations (Southern Hemisphere)\n· a North- or south-facing window",
         "✔️ Recommendations\n· a South- or north-facing window"},
        {&kSwedishHemisphere, false, true,
         "Föreslagen placering: Norra rum, södra sidan, Norr, söder, Nordväst, sydost",
         "Föreslagen placering på södra halvklotet: Södra rum, norra sidan, Söder, norr, Sydväst, nordost"},
        {&kSwedishHemisphere, true, false,
         "Rekommendationer (södra halvklotet)\n· Södra, norra, Söder, norr, Syd, nord",
         "Rekommendationer\n· Norra, södra, Norr, söder, Nord, syd"},
        {&kGermanHemisphere, false, true,
         "Empfohlener Standort: Nördlich gelegen, südlich, Nordfenster, Südwestfenster oder nordost",
         "Empfohlener Standort auf der Südhalbkugel: Südlich gelegen, nördlich, Südfenster, Nordwestfenster oder "
         "südost"},
        {&kGermanHemisphere, true, false, "Empfehlungen (Südhalbkugel)\n· Südlich, nördlich, Südfenster, süd",
         "Empfehlungen\n· Nördlich, südlich, Nordfenster, nord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The addresses are compared, so the lookup has to return the shared table itself and not
        // an equal copy. Text without a known Swedish or German sign counts as English here, as
        // "Fönster mot norr" does. A mismatch ends the whole test, leaving the later cases unrun.
        ASSERT_EQ(&hemisphereLanguageOf(c.before), c.language);
        const auto& headings = c.advice ? c.language->advice : c.language->description;
        EXPECT_EQ(rewriteHemisphereText(c.before, c.toSouth, headings, *c.language), c.after);
    }
}

// `log` is declared before `state`, so it is destroyed after the state whose hook was given it.
// Each test gets a new fixture and therefore starts with northern texts.
struct HemisphereTest : ::testing::Test {
    platform::Log log;
    core::AppState state;
    void SetUp() override { installHemisphereHook(state, log); }
    // The hook takes no argument, so the wanted side must be in the state before it is called.
    void apply(bool south) {
        state.isSouthernHemisphere = south;
        state.applyHemisphereHook();
    }
};

TEST_F(HemisphereTest, ApplyRewritesOnlyWhenTheHemisphereChangesAndLogsIt) {
    auto plant = record("Suggested positioning: north");
    auto advice = record("✔️ Recommendations: south");
    // The expected log names the advice record by its title, between the opening line and "***
    // Done". The wheel plant adds no line.
    advice->title = "A1";
    state.wheelPlantList = {plant};
    state.adviceRecordList = {advice};

    // The texts start out northern, so asking for north is no change: nothing is logged and no
    // word moves.
    apply(false);
    EXPECT_TRUE(log.takeLines().empty());
    EXPECT_EQ(plant->text, "Suggested positioning: north");

    apply(true);
    EXPECT_EQ(
        log.takeLines(),
        (std::vector<std::string>{"**** Make it South **** !!!!!!!!!!!!!!!!!!!!!!!!!!!!! ******* ", "A1", "*** Done"}));
    EXPECT_FALSE(state.textsAreNorth);
    EXPECT_FALSE(plant->is_north);
    EXPECT_EQ(plant->text, "Suggested positioning in southern hemisphere: south");
    EXPECT_EQ(advice->text, "✔️ Recommendations (Southern Hemisphere): north");

    // Trading twice undoes itself, so a second run for the same side would put "north" back under
    // the southern heading. The text must stay as the first run left it.
    apply(true);
    EXPECT_TRUE(log.takeLines().empty());
    EXPECT_EQ(plant->text, "Suggested positioning in southern hemisphere: south");

    apply(false);
    EXPECT_EQ(log.takeLines(),
              (std::vector<std::string>{"**** Make it North **** **** !!!!!!!!!!!!!!!!!!!!!!!!!!!!! *******  ", "A1",
                                        "*** Done"}));
    EXPECT_TRUE(state.textsAreNorth);
    EXPECT_TRUE(plant->is_north);
    EXPECT_EQ(plant->text, "Suggested positioning: north");
    EXPECT_EQ(advice->text, "✔️ Recommendations: south");
}

// One record sits in the list twice. Rewriting it per listing would go north, south, north and end
// where it began, so "south" proves a single rewrite.
TEST_F(HemisphereTest, ARecordListedTwiceIsRewrittenOnceAndUnlistedOnesStayNorthern) {
    auto twice = record("north");
    auto unlisted = record("north");
    state.wheelPlantList = {twice, twice};
    apply(true);
    EXPECT_EQ(twice->text, "south");
    EXPECT_EQ(unlisted->text, "north");
    EXPECT_TRUE(unlisted->is_north);
    apply(false);
    EXPECT_EQ(twice->text, "north");
}

TEST_F(HemisphereTest, EveryCatalogueTextSurvivesSouthNorthSouth) {
    // With no translations a lookup gives back its key, so most texts here are the built-in
    // English ones.
    const platform::InMemoryCatalogue english;
    const platform::Locale locale("en_US");
    PlantCatalogue catalogue(english, log, locale);
    state.wheelPlantList = catalogue.plantList(RegionalList::Full);
    // The record for all plants joins the list so that its text makes the round trip too. The
    // heading check below passes over it by its id, 32.
    state.wheelPlantList.push_back(catalogue.allPlantsEntry());
    state.adviceRecordList = catalogue.intensityAdviceRecords();
    // The texts are copied because the records change in place. Plants come first and advice
    // second, and each later vector must be filled in that same order to be comparable.
    std::vector<std::string> northern;
    for (const auto& p : state.wheelPlantList) northern.push_back(p->text);
    for (const auto& p : state.adviceRecordList) northern.push_back(p->text);

    apply(true);
    std::vector<std::string> southern;
    for (const auto& p : state.wheelPlantList) {
        // Stored before the `continue`, so texts exempt from the heading check still count in the
        // final comparison.
        southern.push_back(p->text);
        // Short-keyed texts have their English in the translations, not here.
        const auto source = builtInCatalogueContent().find(p->unique_id)->descriptionSource;
        if (p->unique_id == 32 || source == DescriptionSource::ShortKey) continue;
        EXPECT_NE(p->text.find("Suggested positioning in southern hemisphere:"), std::string::npos) << p->unique_id;
        // The southern heading has more words before its colon, so it does not contain the
        // northern one, and a match would mean a heading left behind.
        EXPECT_EQ(p->text.find("Suggested positioning:"), std::string::npos) << p->unique_id;
    }
    for (const auto& p : state.adviceRecordList) {
        southern.push_back(p->text);
        if (p->unique_id == 4) continue;  // keyed "textA4"
        EXPECT_NE(p->text.find("Recommendations (Southern Hemisphere)"), std::string::npos) << p->title;
    }

    apply(false);
    std::vector<std::string> back;
    for (const auto& p : state.wheelPlantList) back.push_back(p->text);
    for (const auto& p : state.adviceRecordList) back.push_back(p->text);
    EXPECT_EQ(back, northern);

    // The second trip south starts from restored texts and must give exactly what the first one
    // gave.
    apply(true);
    std::vector<std::string> again;
    for (const auto& p : state.wheelPlantList) again.push_back(p->text);
    for (const auto& p : state.adviceRecordList) again.push_back(p->text);
    EXPECT_EQ(again, southern);
}

}  // namespace
}  // namespace quillow::catalogue
