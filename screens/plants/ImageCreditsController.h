#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/plants/PlantDetailContext.h"

#include <string>
#include <string_view>

namespace quillow::plants {

// Who made each plant photo the app ships, under which licence, where it
// comes from, and that it was resized. Reached from the information screen
// (presented, with a close button) and from a plant's detail screen (pushed,
// with that plant's photo first).
class ImageCreditsController : public platform::ViewControllerBase {
public:
    explicit ImageCreditsController(PlantDetailContext& context);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // "onClose:", and "openLink:ADDRESS" for a link the credits show.
    const platform::ActionTable& actionTable() const override;

    void onClose();
    // Opens one of the credits' links in the browser; any other address is refused.
    bool openLink(std::string_view address);

    // The picture whose credit is shown first (set before the view loads).
    std::string focusImage;

    platform::Label label_title{*this, "label_title"};
    platform::Label label_intro{*this, "label_intro"};
    // The focused picture's credit, hidden without one.
    platform::Label label_focus{*this, "label_focus"};
    // Every credit, one paragraph each, separated by a blank line.
    platform::Label label_credits{*this, "label_credits"};
    platform::Button button_close{*this, "button_close"};

    // One credit as the screen writes it (plant title, author, licence with
    // link, source page, "resized"), in the current language.
    std::string creditText(const ImageCredit& credit) const;

private:
    PlantDetailContext& context_;
};

}  // namespace quillow::plants
