/*
 * Writes the plant photos' credits as text and opens their links. viewDidLoad fills the labels,
 * with the photo named by focusImage in a label of its own and then every credit sorted by its
 * translated plant name; creditText words both. Clicks come back through actionTable, where
 * openLink accepts just the addresses found in the credits.
 */
#include "screens/plants/ImageCreditsController.h"

#include "platform/foundation/Localization.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillow::plants {

ImageCreditsController::ImageCreditsController(PlantDetailContext& context)
    : ViewControllerBase("ImageCreditsController"), context_(context) {
    button_close.action = [this] { onClose(); };
}

std::string ImageCreditsController::creditText(const ImageCredit& credit) const {
    const auto& l10n = context_.l10n;
    std::string licence = credit.licence;
    // The link joins the licence name in the one {licence} value; a public domain photo without a
    // link shows the name alone.
    if (!credit.licenceUrl.empty()) licence += " · " + credit.licenceUrl;
    const auto line = [&](std::string_view key, std::string_view comment, std::string_view name,
                          std::string_view value) {
        return platform::fillPlaceholders(l10n.localized(key, comment), {{name, value}});
    };
    // One line a fact, each a whole sentence with its value in place.
    return l10n.localized(credit.title, "title") + "\n" +
           line("Photo: {author}", "image credits: who took the photo; {author} is their name", "author",
                credit.author) +
           "\n" +
           line("Licence: {licence}", "image credits: the photo's licence; {licence} is its name and web page",
                "licence", licence) +
           "\n" +
           line("Source: {address}", "image credits: the photo's web page; {address} is its address", "address",
                credit.sourceUrl) +
           "\n" + l10n.localized("Resized", "image credits: the photo was made smaller");
}

void ImageCreditsController::viewDidLoad() {
    const auto& l10n = context_.l10n;
    label_title.setText(l10n.localized("Image credits", "title of the screen listing the plant photos' credits"));
    label_intro.setText(l10n.localized(
        "The plant photos come from Wikimedia Commons. Each keeps its own licence; every one was resized for the app.",
        "image credits, introduction"));
    const ImageCredit* focused = creditForImage(context_.credits, focusImage);
    label_focus.setHidden(focused == nullptr);
    if (focused) label_focus.setText(creditText(*focused));
    // In the order of the plant names the reader sees.
    std::vector<std::pair<std::string, const ImageCredit*>> named;
    // Names are translated once here, not in each comparison. The pointers refer into
    // context_.credits, which must not change while named is in use.
    for (const auto& credit : context_.credits) named.emplace_back(l10n.localized(credit.title, "title"), &credit);
    // Being stable, the sort leaves photos with equal names in the order of context_.credits.
    std::stable_sort(named.begin(), named.end(), [this](const auto& a, const auto& b) {
        return context_.locale.localizedCaseInsensitiveCompare(a.first, b.first) < 0;
    });
    std::string all;
    for (const auto& [name, credit] : named) {
        if (!all.empty()) all += "\n\n";
        all += creditText(*credit);
    }
    label_credits.setText(all);
    button_close.setTitle(l10n.localized("Close", "button, close the screen"));
}

void ImageCreditsController::viewWillAppear(bool) {
    // Pushed on a stack the back button leads away; presented, the close button does.
    button_close.setHidden(platform::NavigationController::enclosing(*this) != nullptr);
}

void ImageCreditsController::onClose() {
    // The dismissal is queued instead of done inside the button's own action. By the time it runs
    // the screen may be gone, which ifAlive covers; without a presenter nothing happens.
    context_.mainQueue.async(ifAlive<ImageCreditsController>([](ImageCreditsController& self) {
        if (auto* presenter = self.presentingViewController()) presenter->dismissViewControllerAnimated(true);
    }));
}

bool ImageCreditsController::openLink(std::string_view address) {
    for (const auto& credit : context_.credits) {
        // Only an exact match with a listed licence or source link opens. The empty address is
        // ruled out first, as a public domain credit has an empty licenceUrl that it would equal.
        if (!address.empty() && (address == credit.licenceUrl || address == credit.sourceUrl)) {
            context_.log.write("Open credit link: " + std::string(address));
            context_.urlOpener.openUrl(std::string(address));
            return true;
        }
    }
    // The log keeps at most the first 200 characters, so a long refused address cannot swell it.
    context_.log.write("Credit link refused: " + std::string(address.substr(0, 200)));
    return false;
}

const platform::ActionTable& ImageCreditsController::actionTable() const {
    static const auto table = platform::ActionTable::of<ImageCreditsController>({
        {"onClose:", &ImageCreditsController::onClose},
        // "openLink:" followed by the address the user clicked.
        {"openLink:", &ImageCreditsController::openLink},
    });
    return table;
}

}  // namespace quillow::plants
