#include "platform/foundation/Localization.h"

#include <gtest/gtest.h>

namespace quillow::platform {
namespace {

TEST(InMemoryCatalogue, TranslatesKnownKeysAndEchoesUnknownOnes) {
    InMemoryCatalogue catalogue{{"textA4", "Too dark for most plants"}, {"Lux", "lx"}};
    catalogue.add("Measure", "Mät");
    catalogue.add("Lux", "lux");  // A later entry replaces an earlier one.

    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"textA4", "Too dark for most plants"},       {"Measure", "Mät"}, {"Lux", "lux"}, {"textB7", "textB7"},
        {"Not translated yet", "Not translated yet"}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.localized(c.key, "translator's note"), c.expected) << "key: " << c.key;
    }
    const Localization& lookup = catalogue;
    EXPECT_EQ(lookup.localized("textA4"), "Too dark for most plants");
}

TEST(InMemoryCatalogue, PicksThePluralFormByTheCount) {
    InMemoryCatalogue catalogue;
    catalogue.addPlural("{count} reading", {"{count} mätning", "{count} mätningar"});
    struct Case {
        const char* singular;
        std::int64_t n;
        const char* expected;
    };
    const Case cases[] = {
        {"{count} reading", 1, "{count} mätning"},   {"{count} reading", 0, "{count} mätningar"},
        {"{count} reading", 2, "{count} mätningar"}, {"{count} reading", -1, "{count} mätningar"},
        {"{count} spot", 1, "{count} spot"},  // untranslated: English's own forms
        {"{count} spot", 21, "{count} spots"},
    };
    for (const auto& c : cases) {
        const std::string plural = std::string(c.singular) + "s";
        EXPECT_EQ(catalogue.localizedPlural(c.singular, plural, c.n), c.expected) << c.singular << " " << c.n;
    }
}

TEST(Placeholders, FillNamedValuesWhereverTheSentencePutsThem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Saved to {name} ✓", "Saved to Kök ✓"},
        {"In {name} gespeichert, {count} Mal", "In Kök gespeichert, 2 Mal"},
        {"{count}{count}", "22"},
        {"No placeholder", "No placeholder"},
        {"{unknown} stays, {name} fills", "{unknown} stays, Kök fills"},
        {"{{name}}", "{Kök}"},
        {"An open {brace and {name", "An open {brace and {name"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillPlaceholders(c.text, {{"name", "Kök"}, {"count", "2"}}), c.expected) << c.text;
    }
    // A value is not filled again: a name holding braces shows as typed.
    EXPECT_EQ(fillPlaceholders("{a} {b}", {{"a", "{b}"}, {"b", "x"}}), "{b} x");
}

}  // namespace
}  // namespace quillow::platform
