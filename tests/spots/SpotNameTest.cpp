/*
 * Checks the rules for spot names through the stand-alone check and through a real journal on
 * disk. One table of typed names goes to both, and they must agree on the verdict, the stored form
 * and the message. A second test covers uniqueness, where names that differ only in case or
 * composition collide, for new spots and for renames. The last one feeds raw bytes to the UTF-8
 * check. The two journal tests each open their own folder, so no names carry over between them.
 */
#include "spots/SpotName.h"

#include "SpotsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillow::spots {
namespace {

using namespace quillow::spots::testing;
using ::testing::HasSubstr;

// Builds the names for the length rows. A piece may be several bytes long: 80 times the four-byte
// plant emoji makes 320 bytes and must still pass, so the limit counts characters, not bytes.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// One row of the shared table. An empty problem is what marks a row as accepted, so a refused row
// must carry some fragment of its message.
struct NameCase {
    const char* label;
    std::string typed;
    std::string stored;   // Empty when refused.
    std::string problem;  // A fragment of the refusal; empty when accepted.
};

// The accepted rows are saved one after another into the same journal, where names are unique, so
// no two may have stored forms that differ only in case or composition. The row with a NUL passes
// its length, 7, to the string; without it the text would end after "Win".
std::vector<NameCase> nameCases() {
    return {
        {"plain", "Kitchen", "Kitchen", ""},
        {"trimmed", " \t Living room \n ", "Living room", ""},
        {"quotes", "Bob's \"sunny\" sill", "Bob's \"sunny\" sill", ""},
        {"semicolons and SQL", "Desk'; DROP TABLE spots; --", "Desk'; DROP TABLE spots; --", ""},
        {"emoji", "🌵 Cactus corner 🌞", "🌵 Cactus corner 🌞", ""},
        {"right to left", "\u05d7\u05dc\u05d5\u05df \u05d4\u05de\u05d8\u05d1\u05d7",
         "\u05d7\u05dc\u05d5\u05df \u05d4\u05de\u05d8\u05d1\u05d7", ""},
        {"Arabic with digits", "\u0634\u0631\u0641\u0629 2", "\u0634\u0631\u0641\u0629 2", ""},
        {"composed on the way in", "Cafe\u0301", "Caf\u00e9", ""},
        {"80 emoji", repeated("🪴", 80), repeated("🪴", 80), ""},
        {"81 letters", repeated("a", 81), "", "at most 80 characters long; this one has 81."},
        {"10,000 letters", repeated("x", 10000), "", "this one has 10000."},
        {"empty", "", "", "A spot needs a name."},
        {"white space only", " \t\r\n ", "", "A spot needs a name."},
        {"Unicode spaces only", "\u00a0\u3000\u2003", "", "A spot needs a name."},
        {"a line break inside", "Window\nsill", "", "control characters"},
        {"a tab inside", "Window\tsill", "", "control characters"},
        {"a NUL inside", std::string("Win\0dow", 7), "", "control characters"},
        {"not UTF-8", "Caf\xe9", "", "UTF-8"},
        {"an encoded surrogate", "\xed\xa0\x80", "", "UTF-8"},
        {"a zero-width space only", "\u200b", "", "at least one visible character"},
        {"zero-width characters only", "\u200b\u2060\u200b\ufeff", "", "at least one visible character"},
        {"a Hangul filler only", "\u3164", "", "at least one visible character"},
        {"a line separator inside", "Window\u2028sill", "", "line breaks"},
        {"a paragraph separator inside", "Window\u2029sill", "", "line breaks"},
        {"a right-to-left override", "Kitchen \u202egpj.exe", "", "direction of the text"},
        {"a left-to-right embedding", "\u202aKitchen", "", "direction of the text"},
        {"a right-to-left isolate", "\u2067Kitchen\u2069", "", "direction of the text"},
        {"a zero-width joiner in an emoji", "👩\u200d🌾 corner", "👩\u200d🌾 corner", ""},
        {"a right-to-left mark", "Kitchen \u200f2", "Kitchen \u200f2", ""},
    };
}

TEST(SpotName, NamesAreTrimmedComposedAndCheckedByTheJournalAlike) {
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    for (const auto& c : nameCases()) {
        SCOPED_TRACE(c.label);
        const SpotNameCheck check = checkSpotName(c.typed);
        // The text goes in as typed, not as check.name, so the journal has to trim, compose and
        // refuse by itself.
        const auto created = journal.createSpot(c.typed, kNow);
        if (c.problem.empty()) {
            EXPECT_TRUE(check.ok()) << check.problem;
            EXPECT_EQ(check.name, c.stored);
            ASSERT_TRUE(created) << created.error().message;
            EXPECT_EQ(created->name, c.stored);
            EXPECT_EQ(take(journal.spot(created->id)).name, c.stored) << "read back as stored";
        } else {
            EXPECT_THAT(check.problem, HasSubstr(c.problem));
            ASSERT_FALSE(created);
            // Length gets its own code: a screen names the limit without reading the message.
            const bool tooLong = c.problem.find("this one has") != std::string::npos;
            EXPECT_EQ(created.error().code, tooLong ? ErrorCode::NameTooLong : ErrorCode::InvalidName);
            EXPECT_EQ(check.tooLong, tooLong);
            // The journal hands on the check's own wording, so the two cannot tell the user
            // different things.
            EXPECT_EQ(created.error().message, check.problem);
        }
    }
    RawDatabase raw(folder.journalPath());
    // Eleven rows of the table have an empty problem, and the refused ones must leave nothing
    // behind. An accepted row added to nameCases raises this number.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM spots"), "11") << "the tables survived every name";
}

TEST(SpotName, NamesAreUniqueWithoutRegardToCaseOrComposition) {
    SpotsFolder folder;
    platform::Log log;
    SpotJournal journal = openJournal(folder.journalPath(), log);
    const Spot kitchen = take(journal.createSpot("Kitchen", kNow));
    take(journal.createSpot("K\u00fcche", kNow));
    take(journal.createSpot("Caf\u00e9", kNow));

    struct Case {
        const char* typed;
        const char* takenBy;  // Null when free.
    };
    const Case cases[] = {
        {"kitchen", "Kitchen"},        {"  KITCHEN ", "Kitchen"},   {"K\u00dcCHE", "K\u00fcche"},
        {"Ku\u0308che", "K\u00fcche"}, {"CAFE\u0301", "Caf\u00e9"}, {"Kitchen 2", nullptr},
        {"Kitchens", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto created = journal.createSpot(c.typed, kNow);
        if (c.takenBy == nullptr) {
            EXPECT_TRUE(created) << created.error().message;
            continue;
        }
        ASSERT_FALSE(created);
        EXPECT_EQ(created.error().code, ErrorCode::NameTaken);
        // The message quotes the stored name, not the typed one: "  KITCHEN " is told about
        // "Kitchen".
        EXPECT_EQ(created.error().message,
                  std::string("There is already a spot called \u201c") + c.takenBy + "\u201d.");
    }

    // A spot may change its own name's case; not take another's.
    EXPECT_EQ(take(journal.renameSpot(kitchen.id, "KITCHEN")).name, "KITCHEN");
    const auto clash = journal.renameSpot(kitchen.id, "k\u00fcche");
    ASSERT_FALSE(clash);
    EXPECT_EQ(clash.error().code, ErrorCode::NameTaken);
    EXPECT_EQ(take(journal.spot(kitchen.id)).name, "KITCHEN");
    // A rename goes through the name check too: the single space is trimmed to nothing and refused
    // as invalid, not as taken.
    const auto refused = journal.renameSpot(kitchen.id, " ");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, ErrorCode::InvalidName);
}

// Covers the edges of the encoding. For example, c0 af would decode to U+002F, a slash, but spends
// two bytes on what fits in one, and f4 90 80 80 would be U+110000, one past the last code point.
TEST(SpotName, WellFormedUtf8) {
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\u00e9\u05d0\u4e2d🌵", true},
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xc3", false},              // cut short
        {"\x80", false},              // stray continuation
        {"\xc0\xaf", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xff", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWellFormedUtf8(c.text), c.wellFormed) << ::testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace quillow::spots
