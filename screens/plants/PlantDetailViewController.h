#pragma once

#include "core/PlantData.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/plants/PlantDetailContext.h"

#include <string>
#include <string_view>

namespace quillow::plants {

// One plant of the list: its name as the screen's title, scientific name,
// picture, light need in the current unit and advice text, in a scrolling,
// zoomable view; a favourite toggle and a button back to the measurement.
// The list's segue "ShowPlantDetails" fills the plant fields before the view
// loads.
class PlantDetailViewController : public platform::ViewControllerBase, public platform::ScrollViewDelegate {
public:
    explicit PlantDetailViewController(PlantDetailContext& context);

    // Fills the plant fields from the shared record, as the list's segue hands them over.
    void setPlant(const core::PlantRef& record);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const platform::ActionTable& actionTable() const override;

    // Re-reads the light label and the shared record's text (after a unit or
    // hemisphere change).
    void refreshDetail();
    void onButtonFav();
    void toggleFavourite();
    // Back to the measurement tab without its mode panel; shown over another
    // screen (from a spot's page), it closes the modal screens first.
    void onMeasure();
    // The credit line under a credited photo: the image credits, this photo first.
    void onCredits();
    // Shown on its own rather than pushed from the list, it closes itself;
    // false when it was pushed (the stack's way back leads away instead).
    bool onClose();

    platform::View* viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // The plant, handed over by the list.
    std::string plant_name;
    std::string plant_science;
    std::string plant_text;  // shown only when there is no shared record
    int plant_light_int = 0;
    std::string plant_image;
    int plant_unique_id = -1;
    bool firstLoad = true;
    bool lastMetric = true;
    bool lastSouth = false;
    core::PlantRef curPlantData;

    platform::View contentView{*this, "contentView"};
    platform::Label label_name{*this, "label_name"};
    platform::Label label_science{*this, "label_science"};
    // Its background is the plant's light colour: with no photo to show, hosts
    // draw a leaf on it.
    platform::ImageView image_view{*this, "image_view"};
    platform::Label label_light{*this, "label_light"};
    platform::Label label_text{*this, "label_text"};
    platform::NavigationItem navItem{*this, "navItem"};
    platform::ScrollView scrollview{*this, "scrollview"};
    platform::Button button_fav{*this, "button_fav"};
    platform::Button button_measure{*this, "button_measure"};
    // "Photo: author · licence" under a credited photo; hidden otherwise.
    platform::Button button_credit{*this, "button_credit"};

private:
    void showPicture();
    // The plant's light need in the unit in use; a code without one keeps the label.
    void showLightNeed();
    // Whether a plant was handed over at all (a screen made by hand has none).
    bool hasPlant() const { return curPlantData != nullptr || plant_unique_id != -1; }

    PlantDetailContext& context_;
};

}  // namespace quillow::plants
