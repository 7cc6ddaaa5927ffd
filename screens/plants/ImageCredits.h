#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillow::plants {

// Who made a shipped plant photo and under which licence. Every photo we ship
// was resized, which the credit says too.
struct ImageCredit {
    std::string file;   // "01_jadePlant.jpg" in the pictures' folder
    std::string title;  // the plant's English title (a localization key)
    std::string author;
    std::string licence;     // "CC BY-SA 3.0"
    std::string licenceUrl;  // empty for the public domain
    std::string sourceUrl;   // the photo's page
};

struct ImageCreditsParse {
    std::vector<ImageCredit> credits;
    // One line per line that could not be read ("line 7: 4 fields, 6 expected").
    std::vector<std::string> problems;
};

// Reads the tab-separated credits table: file, title, author, licence,
// licence link, source page. Lines starting with '#' and blank lines are skipped;
// a line with another number of fields, an empty field (but the licence link,
// which the public domain lacks) or a link that is not https or http is
// reported and left out.
ImageCreditsParse parseImageCredits(std::string_view text);

// The table shipped with the program (resources/images/credits.tsv), sorted by title.
const std::vector<ImageCredit>& builtInImageCredits();

// The credit of the picture a catalogue image name stands for
// ("01_jadePlant.png" finds "01_jadePlant.jpg"), or null.
const ImageCredit* creditForImage(const std::vector<ImageCredit>& credits, std::string_view imageName);

}  // namespace quillow::plants
