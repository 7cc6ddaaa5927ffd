#pragma once

#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/spots/RowsTable.h"
#include "screens/spots/SpotsContext.h"
#include "screens/spots/SpotsText.h"
#include "spots/SpotRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillow::spots {

// The sheet that keeps a shown result in a spot: a tap on an existing spot
// saves it there, or a new name and Save make the spot first. It says where
// the reading went and closes itself.
class SaveReadingViewController : public platform::ViewControllerBase {
public:
    // How long the confirmation stays before the sheet closes.
    static constexpr double kConfirmationSeconds = 0.8;

    explicit SaveReadingViewController(SpotsContext& context);
    ~SaveReadingViewController() override;

    void viewDidLoad() override;
    const platform::ActionTable& actionTable() const override;

    // The reading to keep, handed over before the sheet shows.
    NewReading reading;
    // Spots that already hold this very result: saving it there again is
    // refused, so one result is not kept twice.
    std::vector<SpotId> alreadySavedTo;
    // Told where the reading went, once it is saved.
    std::function<void(SpotId spot, const std::string& name)> onSaved;

    void saveToSpot(int index);
    void onSaveNew();
    void onCancel();

    platform::Label labelTitle{*this, "labelTitle"};
    platform::Label labelReading{*this, "labelReading"};
    platform::Label labelSpots{*this, "labelSpots"};
    platform::TableView spotsTable{*this, "spotsTable"};
    platform::TextField nameField{*this, "nameField"};
    platform::Button buttonSaveNew{*this, "buttonSaveNew"};
    platform::Label labelMessage{*this, "labelMessage"};
    platform::Button buttonCancel{*this, "buttonCancel"};

private:
    void save(SpotId spot, const std::string& name);
    void close();

    SpotsContext& context_;
    platform::NumberFormatter numbers_;
    SpotsText text_;
    RowsTable rows_{spotsTable};
    std::vector<Spot> spots_;
    bool saved_ = false;
    std::shared_ptr<platform::Timer> closeTimer_;
};

}  // namespace quillow::spots
