#include "screens/plants/PlantDetailViewController.h"

#include "catalogue/LightLabels.h"
#include "core/PreferenceAccessors.h"
#include "platform/foundation/Localization.h"
#include "platform/ui/TabBarController.h"
#include "screens/plants/PlantDetailScenes.h"
#include "screens/plants/PlantPicture.h"

namespace quillow::plants {

namespace {

// The screen that presented the modal screen holding `screen` (itself, or the
// stack it sits in), or null.
platform::ViewControllerBase* presenterOf(platform::ViewControllerBase& screen) {
    platform::ViewControllerBase* root = &screen;
    while (auto* parent = root->parentViewController()) root = parent;
    return root->presentingViewController();
}

platform::TabBarController* tabBarOf(platform::ViewControllerBase& screen) {
    if (auto* tabs = dynamic_cast<platform::TabBarController*>(&screen)) return tabs;
    return platform::TabBarController::enclosing(screen);
}

}  // namespace

PlantDetailViewController::PlantDetailViewController(PlantDetailContext& context)
    : ViewControllerBase("PlantDetailViewController"), context_(context) {
    button_fav.action = [this] { onButtonFav(); };
    button_measure.action = [this] { onMeasure(); };
    button_credit.action = [this] { onCredits(); };
}

void PlantDetailViewController::setPlant(const core::PlantRef& record) {
    if (!record) return;
    plant_name = record->title;
    plant_science = record->science_name;
    plant_text = record->text;
    plant_image = record->image_name;
    plant_light_int = record->light;
    curPlantData = record;
    plant_unique_id = record->unique_id;
}

void PlantDetailViewController::viewDidLoad() {
    scrollview.setAlwaysBounceVertical(true);
    // The name is the navigation title; the label stays empty.
    label_name.setText("");
    label_science.setText(plant_science);
    showPicture();
    showLightNeed();
    label_text.setText(curPlantData ? curPlantData->text : plant_text);
    navItem.setTitle(plant_name);
    scrollview.setMinimumZoomScale(1);
    scrollview.setMaximumZoomScale(4);
    scrollview.setDelegate(this);
    button_measure.setTitle(context_.l10n.localized("Measure", "button, measure the light for this plant"));
}

void PlantDetailViewController::showLightNeed() {
    if (auto need = catalogue::longLightLabel(plant_light_int, context_.state.isUnitLux, context_.l10n)) {
        label_light.setText(*need);
    }
}

void PlantDetailViewController::showPicture() {
    const auto image = context_.images.imageNamed(plant_image);
    image_view.setImage(image);
    image_view.setBackgroundColor(lightClassColour(plant_light_int));
    const ImageCredit* credit = image.isEmpty() ? nullptr : creditForImage(context_.credits, plant_image);
    button_credit.setHidden(credit == nullptr);
    if (credit) {
        button_credit.setTitle(platform::fillPlaceholders(
            context_.l10n.localized("Photo: {author} · {licence}",
                                    "credit line under a plant photo; {author} took it, {licence} is its licence"),
            {{"author", credit->author}, {"licence", credit->licence}}));
    }
}

void PlantDetailViewController::viewWillAppear(bool) {
    auto& state = context_.state;
    core::refreshUnitAndHemisphere(state, context_.defaults, context_.locale, context_.log);
    core::refreshDetectionMode(state, context_.defaults);
    if (firstLoad) {
        firstLoad = false;
    } else if (state.isUnitLux != lastMetric || state.isSouthernHemisphere != lastSouth) {
        refreshDetail();
    }
    lastMetric = state.isUnitLux;
    lastSouth = state.isSouthernHemisphere;
    view().layoutIfNeeded();
    if (curPlantData) button_fav.setSelected(curPlantData->category == 1);
}

void PlantDetailViewController::refreshDetail() {
    showLightNeed();
    if (curPlantData) label_text.setText(curPlantData->text);
    view().layoutIfNeeded();
}

void PlantDetailViewController::onButtonFav() {
    context_.mainQueue.async(
        ifAlive<PlantDetailViewController>([](PlantDetailViewController& self) { self.toggleFavourite(); }));
}

void PlantDetailViewController::toggleFavourite() {
    context_.log.write("Button Fav pressed");
    if (!hasPlant()) {
        // Without a plant there is no id to store: the stored list must not gain a -1.
        context_.log.write("Fav ignored - no plant");
        return;
    }
    button_fav.setSelected(!button_fav.isSelected());
    if (button_fav.isSelected()) {
        context_.favourites.addFavourite(plant_unique_id, curPlantData.get());
    } else {
        context_.favourites.removeFavourite(plant_unique_id, curPlantData.get());
    }
    context_.favourites.saveFavourites();
}

void PlantDetailViewController::onMeasure() {
    context_.log.write("Measure: " + plant_name);
    context_.state.showModePanelRequest = false;
    context_.state.openedFromPlantMeasure = true;
    if (auto* tabs = platform::TabBarController::enclosing(*this)) {
        tabs->setSelectedIndex(0);
        return;
    }
    // Shown over another screen (a spot's page pushes it on its modal stack):
    // close every modal screen above the tab bar and measure from there.
    platform::ViewControllerBase* presenter = presenterOf(*this);
    while (presenter && !tabBarOf(*presenter)) {
        auto* below = presenterOf(*presenter);
        if (below == nullptr) break;
        presenter = below;
    }
    if (presenter == nullptr) return;
    auto* tabs = tabBarOf(*presenter);
    presenter->dismissViewControllerAnimated(true);
    if (tabs) tabs->setSelectedIndex(0);
}

void PlantDetailViewController::onCredits() {
    if (button_credit.isHidden()) return;
    showImageCredits(*this, plant_image);
}

platform::View* PlantDetailViewController::viewForZoomingInScrollView(platform::ScrollView&) { return &contentView; }

bool PlantDetailViewController::onClose() {
    if (presentingViewController() == nullptr) return false;
    context_.mainQueue.async(ifAlive<PlantDetailViewController>([](PlantDetailViewController& self) {
        if (auto* presenter = self.presentingViewController()) presenter->dismissViewControllerAnimated(true);
    }));
    return true;
}

void PlantDetailViewController::scrollViewDidScroll(platform::ScrollView&) {
    context_.log.write("scrollViewDidScroll");
}

const platform::ActionTable& PlantDetailViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<PlantDetailViewController>({
        {"onButtonFav:", &PlantDetailViewController::onButtonFav},
        {"onMeasure:", &PlantDetailViewController::onMeasure},
        {"onCredits:", &PlantDetailViewController::onCredits},
        {"onClose:", &PlantDetailViewController::onClose},
    });
    return table;
}

}  // namespace quillow::plants
