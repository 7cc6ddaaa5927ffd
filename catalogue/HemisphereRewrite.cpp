#include "catalogue/HemisphereRewrite.h"

#include "platform/foundation/Log.h"

namespace quillow::catalogue {
namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// Swaps each pair's two words at once: both go out under placeholders no
// direction word contains, then come back swapped.
void swapDirections(std::string& text, const HemisphereLanguage& language) {
    const auto& pairs = language.directions;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        replaceAll(text, pairs[i].first, "\x01" + std::to_string(i) + "n\x02");
        replaceAll(text, pairs[i].second, "\x01" + std::to_string(i) + "s\x02");
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        replaceAll(text, "\x01" + std::to_string(i) + "n\x02", pairs[i].second);
        replaceAll(text, "\x01" + std::to_string(i) + "s\x02", pairs[i].first);
    }
}

bool mentions(std::string_view text, const HemisphereHeadings& headings) {
    return text.find(headings.northern) != std::string_view::npos ||
           text.find(headings.southern) != std::string_view::npos;
}

void rewriteList(core::PlantList& list, bool toSouth, bool advice, platform::Log* titleLog) {
    for (const auto& plant : list) {
        if (!plant) continue;
        if (titleLog != nullptr) titleLog->write(plant->title);
        // The flag, not the text, says which form a record is in, so a record
        // that occurs twice is swapped once.
        if (plant->is_north != toSouth) continue;
        plant->is_north = !toSouth;
        const auto& language = hemisphereLanguageOf(plant->text);
        plant->text = rewriteHemisphereText(std::move(plant->text), toSouth,
                                            advice ? language.advice : language.description, language);
    }
}

}  // namespace

const HemisphereLanguage kEnglishHemisphere{
    descriptionHeadings, adviceHeadings, {{"North", "South"}, {"north", "south"}}};

const HemisphereLanguage kSwedishHemisphere{
    {"Föreslagen placering:", "Föreslagen placering på \x03:", "Föreslagen placering på södra halvklotet:"},
    {"Rekommendationer", "Rekommendationer (\x03)", "Rekommendationer (södra halvklotet)"},
    {{"Norra", "Södra"}, {"norra", "södra"}, {"Norr", "Söder"}, {"norr", "söder"}, {"Nord", "Syd"}, {"nord", "syd"}}};

const HemisphereLanguage kGermanHemisphere{
    {"Empfohlener Standort:", "Empfohlener Standort auf der \x03:", "Empfohlener Standort auf der Südhalbkugel:"},
    {"Empfehlungen", "Empfehlungen (\x03)", "Empfehlungen (Südhalbkugel)"},
    {{"Nördlich", "Südlich"}, {"nördlich", "südlich"}, {"Nord", "Süd"}, {"nord", "süd"}}};

const HemisphereLanguage& hemisphereLanguageOf(std::string_view text) {
    for (const HemisphereLanguage* language : {&kSwedishHemisphere, &kGermanHemisphere}) {
        if (mentions(text, language->description) || mentions(text, language->advice)) return *language;
    }
    return kEnglishHemisphere;
}

std::string rewriteHemisphereText(std::string text, bool toSouth, const HemisphereHeadings& headings,
                                  const HemisphereLanguage& language) {
    // Toward south the heading goes in under a spelling the swap cannot
    // touch; toward north the southern heading must leave before the swap.
    if (toSouth) replaceAll(text, headings.northern, headings.placeholder);
    else replaceAll(text, headings.southern, headings.northern);
    swapDirections(text, language);
    replaceAll(text, headings.placeholder, headings.southern);
    return text;
}

void rewriteHemisphereTexts(core::AppState& state, bool toSouth, platform::Log& log) {
    rewriteList(state.wheelPlantList, toSouth, false, nullptr);
    rewriteList(state.adviceRecordList, toSouth, true, &log);
}

void applyHemisphere(core::AppState& state, platform::Log& log) {
    if (state.isSouthernHemisphere) {
        if (!state.textsAreNorth) return;
        log.write("**** Make it South **** !!!!!!!!!!!!!!!!!!!!!!!!!!!!! ******* ");
        rewriteHemisphereTexts(state, true, log);
        state.textsAreNorth = false;
    } else {
        if (state.textsAreNorth) return;
        log.write("**** Make it North **** **** !!!!!!!!!!!!!!!!!!!!!!!!!!!!! *******  ");
        rewriteHemisphereTexts(state, false, log);
        state.textsAreNorth = true;
    }
    log.write("*** Done");
}

void installHemisphereHook(core::AppState& state, platform::Log& log) {
    state.applyHemisphereHook = [&state, &log] { applyHemisphere(state, log); };
}

}  // namespace quillow::catalogue
