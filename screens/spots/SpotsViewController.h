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

#include <vector>

namespace quillow::spots {

// The spots list: each spot with its last reading, its class colour and the
// last two weeks' medians; a spot opens its page. Exports every spot as CSV,
// and brings back the spot deleted last.
class SpotsViewController : public platform::ViewControllerBase {
public:
    // Days in a row's little history.
    static constexpr int kHistoryDays = 14;

    explicit SpotsViewController(SpotsContext& context);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    const platform::ActionTable& actionTable() const override;

    void reload();
    void openSpot(int index);
    void onExportAll();
    void onUndo();
    void onClose();

    platform::Label labelTitle{*this, "labelTitle"};
    platform::Label labelEmpty{*this, "labelEmpty"};
    platform::TableView spotsTable{*this, "spotsTable"};
    platform::Button buttonExportAll{*this, "buttonExportAll"};
    platform::View viewUndo{*this, "viewUndo"};
    platform::Label labelUndo{*this, "labelUndo"};
    platform::Button buttonUndo{*this, "buttonUndo"};
    platform::Label labelMessage{*this, "labelMessage"};
    platform::Button buttonClose{*this, "buttonClose"};

    const std::vector<SpotRow>& rows() const { return rows_; }

private:
    SpotsContext& context_;
    platform::NumberFormatter numbers_;
    SpotsText text_;
    RowsTable table_{spotsTable};
    std::vector<SpotRow> rows_;
};

// Opens a spot's page from `from` (pushed on its navigation stack).
bool openSpotPage(platform::ViewControllerBase& from, SpotId spot);

}  // namespace quillow::spots
