#include "screens/plants_detail/DetailApp.h"

#include "screens/plants/ImageCredits.h"
#include "shell/InfoController.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace quillow::plants {
namespace {

using testing::DetailApp;

ImageCreditsController* openCreditsFromInfo(DetailApp& s) {
    // As the settings' "About Quillow" entry does.
    shell::presentInfo(*s.app->front());
    s.advance(0.5);
    EXPECT_EQ(s.front(), "InfoController");
    s.tap("onImageCredits:");
    return dynamic_cast<ImageCreditsController*>(s.app->front());
}

TEST(ImageCredits, TheInformationScreenLeadsToTheCreditsAndTheirCloseButtonBack) {
    DetailApp s;
    auto* credits = openCreditsFromInfo(s);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->label_title.text(), "Image credits");
    EXPECT_TRUE(credits->label_focus.isHidden());
    EXPECT_FALSE(credits->button_close.isHidden());
    s.tap("button_close");
    EXPECT_EQ(s.front(), "InfoController");
}

// Every photo in the pictures' folder has its credit on the screen (author,
// licence with its link, source page, resized), and every credit names a
// photo that ships.
TEST(ImageCredits, TheScreenCreditsEveryShippedPhoto) {
    DetailApp s;
    auto* credits = openCreditsFromInfo(s);
    ASSERT_NE(credits, nullptr);
    const auto& table = builtInImageCredits();
    std::set<std::string> credited;
    for (const auto& credit : table) credited.insert(credit.file);

    std::set<std::string> shipped;
    for (const auto& file : std::filesystem::directory_iterator(s.app->app().images.folder())) {
        if (file.path().extension() == ".jpg") shipped.insert(file.path().filename().string());
    }
    EXPECT_EQ(shipped.size(), 69u);
    EXPECT_EQ(credited, shipped);

    const std::string& text = credits->label_credits.text();
    for (const auto& credit : table) {
        const auto entry = credits->creditText(credit);
        EXPECT_NE(text.find(entry), std::string::npos) << credit.file;
        for (const std::string& part : {credit.author, credit.licence, credit.licenceUrl, credit.sourceUrl}) {
            EXPECT_NE(entry.find(part), std::string::npos) << credit.file << ": " << part;
        }
        EXPECT_NE(entry.find("Resized"), std::string::npos);
        EXPECT_TRUE(s.app->app().images.hasImage(credit.file)) << credit.file;
    }

    // Each photo is named after its plant's catalogue image and credited under that plant's title.
    std::map<std::string, std::string> titleOfPhoto;
    for (const auto& plant : s.app->catalogue.plantList(catalogue::RegionalList::Full)) {
        titleOfPhoto[plant->image_name.substr(0, plant->image_name.rfind('.')) + ".jpg"] = plant->title;
    }
    for (const auto& credit : table) EXPECT_EQ(titleOfPhoto[credit.file], credit.title) << credit.file;
}

TEST(ImageCredits, OnlyTheCreditsOwnLinksOpen) {
    DetailApp s;
    auto* credits = openCreditsFromInfo(s);
    ASSERT_NE(credits, nullptr);
    const auto& first = builtInImageCredits().front();
    EXPECT_TRUE(s.app->gestures().tap("openLink:" + first.sourceUrl));
    EXPECT_TRUE(s.app->gestures().tap("openLink:" + first.licenceUrl));
    // A link the credits do not hold is refused by the action, which the
    // screen declares: not a name it does not know.
    for (const char* refused : {"openLink:https://example.com/elsewhere", "openLink:"}) {
        const auto result = s.app->gestures().tap(refused);
        EXPECT_FALSE(result.done) << refused;
        EXPECT_FALSE(result.unknown) << refused;
    }
    EXPECT_TRUE(s.app->gestures().tap("openLinks").unknown);
    EXPECT_EQ(s.app->urlOpener.opened, (std::vector<std::string>{first.sourceUrl, first.licenceUrl}));
}

TEST(ImageCredits, TheTableReadsWholeAndBadLinesAreReportedNotTaken) {
    const auto shipped = parseImageCredits("# comment\n\na.jpg\tA\tAuthor\tCC0\thttps://l\thttps://s\n");
    ASSERT_EQ(shipped.credits.size(), 1u);
    EXPECT_TRUE(shipped.problems.empty());
    EXPECT_EQ(shipped.credits[0].author, "Author");
    // A public-domain photo has no licence to link to.
    const auto publicDomain = parseImageCredits("a.jpg\tA\tAuthor\tPublic domain\t\thttps://s");
    ASSERT_EQ(publicDomain.credits.size(), 1u);
    EXPECT_TRUE(publicDomain.credits[0].licenceUrl.empty());

    struct Case {
        const char* line;
        const char* problem;
    };
    for (const Case& c : {Case{"a.jpg\tA\tAuthor\tCC0\thttps://l", "line 1: 5 fields, 6 expected"},
                          Case{"a.jpg\tA\t\tCC0\thttps://l\thttps://s", "line 1: an empty field"},
                          Case{"a.jpg\tA\tB\tCC0\tjavascript:x\thttps://s", "line 1: a link that is not a web address"},
                          Case{"a.jpg\tA\tB\tCC0\thttps://l\thttps://s\textra", "line 1: 7 fields, 6 expected"},
                          Case{"\xff\xfe\t\t", "line 1: 3 fields, 6 expected"}}) {
        const auto parse = parseImageCredits(c.line);
        EXPECT_TRUE(parse.credits.empty()) << c.line;
        EXPECT_EQ(parse.problems, (std::vector<std::string>{c.problem})) << c.line;
    }
}

TEST(ImageCredits, TheShippedTableHasNoBadLineAndFindsPhotosByCatalogueName) {
    EXPECT_EQ(builtInImageCredits().size(), 69u);
    struct Case {
        const char* image;  // as the catalogue names it
        const char* title;
        const char* author;
    };
    for (const Case& c :
         {Case{"01_jadePlant.png", "Jade Tree", "JLPC"}, Case{"08_ficus_ben.png", "Weeping Fig", "KENPEI"},
          Case{"04_croton.png", "Croton - Variegated", "Louise Wolff (darina)"}}) {
        const auto* credit = creditForImage(builtInImageCredits(), c.image);
        ASSERT_NE(credit, nullptr) << c.image;
        EXPECT_EQ(credit->title, c.title);
        EXPECT_EQ(credit->author, c.author);
    }
    EXPECT_NE(creditForImage(builtInImageCredits(), "00_stock_Aglaonema"), nullptr) << "a name without extension";
    EXPECT_EQ(creditForImage(builtInImageCredits(), "asparagus_better.png"), nullptr);
    EXPECT_EQ(creditForImage(builtInImageCredits(), ""), nullptr);
}

// What the credits screen shows must be an attribution a licence accepts: a
// person's or a collection's name, never a placeholder or a copied wiki
// signature, and a licence written as its own name is.
TEST(ImageCredits, EveryShippedCreditNamesItsAuthorAndALicenceAsItIsWritten) {
    const std::regex licence(R"(CC0|Public domain|CC BY(-SA)? [1-4]\.[05]( [A-Z]{2})?)");
    const std::regex signature(R"(--|\(UTC\)|[0-9]{1,2}:[0-9]{2})");
    for (const auto& credit : builtInImageCredits()) {
        EXPECT_TRUE(std::regex_match(credit.licence, licence)) << credit.file << ": " << credit.licence;
        EXPECT_FALSE(std::regex_search(credit.author, signature)) << credit.file << ": " << credit.author;
        EXPECT_NE(credit.author, "Wikimedia Commons contributor") << credit.file;
    }
}

}  // namespace
}  // namespace quillow::plants
