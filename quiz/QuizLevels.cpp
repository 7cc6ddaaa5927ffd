#include "quiz/QuizLevels.h"

#include "catalogue/CatalogueContent.h"
#include "catalogue/PlantCatalogue.h"
#include "platform/foundation/Log.h"

#include <string>

namespace quillow::quiz {

namespace {

using Titles = std::vector<std::string_view>;

const std::array<Titles, 8> kOwnTitles{{
    {"Jade Tree", "Asparagus Fern", "Rex Begonia", "Croton - Variegated", "Dumbcane", "Dragon Tree", "False Aralia",
     "Weeping Fig", "Fiddle Leaf Fig", "Boston Fern", "English Ivy"},
    {"Peace Lilies", "Prayer Plant", "Arrowhead vine", "Areca Palm", "Parlor Palm", "Watermelon Peperomia",
     "Philodendron", "Ponytail Palm", "Norfolk Island Pine", "Spider Plant", "Rubber Plant"},
    {"Snake Plant", "Zebra Plant", "Golden Pothos", "Umbrella Tree (Dwarf)", "Grape Ivy", "Coffee Tree", "Aloe",
     "African Violet", "Lemon Tree"},
    {"Monstera", "Spineless Yucca", "ZZ plant", "Crispy Wave Fern", "Cast Iron Plant", "Guzmania", "Moth Orchid",
     "Money Tree Plant", "Tail Flower", "Lucky Bamboo", "Christmas Cactus"},
    {"Rosemary", "Angel Wings", "Stromanthe", "Five Holes Plant", "Mediterranean Bonsai", "Geranium", "Coleus",
     "Common Olive", "Aluminium Plant", "Artillery Plant", "Baby\u2019s Tears"},
    {"Chinese Money Plant", "Wax Plant", "Rosary Vine", "Heart-leaf Hoya", "Bird\u2019s Nest Fern", "Venus Flytrap",
     "Emerald Ripple", "Baby Rubber Plant", "String of Pearls", "Powder Puff Cactus", "Bunny Ear Cactus"},
    {"Fishbone Cactus", "Lipstick Plant", "Gloxinia", "Autograph Tree", "Bush Lily", "Urn Plant", "Pink Quill",
     "Air Plant", "Delta Maidenhair Fern", "Japanese Holly Fern", "Chinese Jasmine"},
    {"Wandering Dude", "Nerve Plant", "Polka Dot Plant", "Persian Shield", "Pinstripe Plant", "Peacock Plant",
     "Satin Pothos", "Sweetheart Plant", "Alocasia", "Panda Plant", "Flaming Katy"},
}};

const Titles kLevel9Own{"String of Buttons", "Paddle Plant",     "Propeller Plant",        "Hen and Chicks",
                        "Moonstone",         "Mexican Snowball", "Velvet Elephant Ear",    "Cathedral Bells",
                        "Staghorn Fern",     "Cat Palm",         "Cylindrical Snake Plant"};

}  // namespace

std::vector<std::string_view> levelTitles(int level) {
    if (level >= 1 && level <= 8) return kOwnTitles[static_cast<std::size_t>(level - 1)];
    if (level != kLevelCount) return {};
    Titles titles;
    for (int from : {6, 7, 8}) {
        const Titles& own = kOwnTitles[static_cast<std::size_t>(from - 1)];
        titles.insert(titles.end(), own.begin(), own.end());
    }
    titles.insert(titles.end(), kLevel9Own.begin(), kLevel9Own.end());
    return titles;
}

namespace {
const catalogue::ContentRecord* recordTitled(const catalogue::CatalogueContent& content, std::string_view title) {
    for (const auto& entry : content.records) {
        if (entry.title == title) return &entry;
    }
    return nullptr;
}
}  // namespace

QuizLevelSet buildLevelLists(catalogue::PlantCatalogue& catalogue, const catalogue::CatalogueContent& content,
                             platform::Log& log) {
    QuizLevelSet set;
    auto& levels = set.levels;
    for (const auto& [first, second] : kSameSpeciesPhotos) {
        const auto* a = recordTitled(content, first);
        const auto* b = recordTitled(content, second);
        if (a && b) set.sameSpeciesIds.emplace_back(a->id, b->id);
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        core::PlantList list;
        for (std::string_view title : levelTitles(level)) {
            const auto* entry = recordTitled(content, title);
            core::PlantRef record = entry ? catalogue.entry(entry->id) : nullptr;
            if (record) {
                list.push_back(std::move(record));
            } else {
                log.write("Quiz: no catalogue plant titled \"" + std::string(title) + "\" (level " +
                          std::to_string(level) + ")");
            }
        }
        levels.push_back(std::move(list));
    }
    return set;
}

}  // namespace quillow::quiz
