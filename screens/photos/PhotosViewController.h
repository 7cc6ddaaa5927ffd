#pragma once

#include "photos/PhotoSurvey.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewControllerBase.h"
#include "screens/photos/PhotosContext.h"
#include "screens/photos/PhotosTable.h"
#include "screens/photos/PhotosText.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::photos {

// The Photos screen: files and folders read at once, one row a photo as it
// is read (its time taken, the reading the measurement screen would show,
// where the exposure came from, the colour correction, or why there is no
// reading), sorted by time, name or reading, each row's mode changeable;
// the chosen or all readable rows saved to a spot; a row opened on the
// measurement screen.
class PhotosViewController : public platform::ViewControllerBase {
public:
    explicit PhotosViewController(PhotosContext& context);
    ~PhotosViewController() override;

    void viewDidLoad() override;
    const platform::ActionTable& actionTable() const override;

    // Reads these files and folders (replacing the rows of an earlier import)
    // in the import's mode, subfolders as the switch says.
    void importPaths(std::vector<std::filesystem::path> paths);
    // The same from a host: one path a line.
    void onImport(std::string_view paths);
    void onCancel();
    // The mode every row of the next import starts in.
    bool setImportMode(core::DetectionMode mode);
    // A shown row (0 first) to another mode; false for a row the table lacks.
    bool setRowMode(std::size_t shown, core::DetectionMode mode);
    void sortBy(PhotoSort sort);
    // Chooses or lets go of a shown row for "Save selected".
    bool toggleRow(std::size_t shown);
    // Saves these shown rows (all of them when none are given) to the spot
    // named in the spot field, and says what happened in the message.
    bool saveShownRows(std::optional<std::vector<std::size_t>> shown);
    void onSaveSelected();
    void onSaveAll();
    // Opens a shown row's photo on the measurement screen, as "Open photo…" does.
    bool openRow(std::size_t shown);
    void onClose();

    // The survey's rows in the order shown (positions into survey rows).
    const std::vector<std::size_t>& shownOrder() const { return order_; }
    const std::vector<PhotoRow>& surveyRows() const;
    const SurveyProgress* progress() const { return survey_ ? &survey_->progress() : nullptr; }
    bool importing() const { return survey_ && !survey_->progress().finished; }
    PhotoSort sort() const { return sort_; }

    platform::Label labelTitle{*this, "labelTitle"};
    platform::Button buttonClose{*this, "buttonClose"};
    platform::Button buttonOpenFiles{*this, "buttonOpenFiles"};
    platform::Button buttonOpenFolder{*this, "buttonOpenFolder"};
    platform::Label labelSubfolders{*this, "labelSubfolders"};
    platform::Switch switchSubfolders{*this, "switchSubfolders"};
    platform::Label labelImportMode{*this, "labelImportMode"};
    platform::Button buttonModeLeaf{*this, "buttonModeLeaf"};
    platform::Button buttonModeWindow{*this, "buttonModeWindow"};
    platform::Button buttonModePaper{*this, "buttonModePaper"};
    platform::Label labelSort{*this, "labelSort"};
    platform::Button buttonSortTime{*this, "buttonSortTime"};
    platform::Button buttonSortName{*this, "buttonSortName"};
    platform::Button buttonSortReading{*this, "buttonSortReading"};
    platform::Label labelEmpty{*this, "labelEmpty"};
    platform::TableView photosTable{*this, "photosTable"};
    platform::View viewProgress{*this, "viewProgress"};
    platform::Label labelProgress{*this, "labelProgress"};
    platform::Label labelTimeLeft{*this, "labelTimeLeft"};
    // The count read and the count found, for a progress bar.
    platform::ValueSeries progressCount{*this, "progressCount"};
    platform::Button buttonCancel{*this, "buttonCancel"};
    platform::TextField textFieldSpot{*this, "textFieldSpot"};
    platform::Button buttonSaveSelected{*this, "buttonSaveSelected"};
    platform::Button buttonSaveAll{*this, "buttonSaveAll"};
    platform::Label labelMessage{*this, "labelMessage"};

private:
    void showProgress(const SurveyProgress& progress);
    void refreshTable();
    void wordRow(std::size_t position);
    void refreshButtons();
    PhotoRowTexts textsOf(const PhotoRow& row) const;

    PhotosContext& context_;
    mutable platform::NumberFormatter numbers_;
    PhotosText text_;
    PhotosTable table_{photosTable};
    core::DetectionMode importMode_;
    PhotoSort sort_ = PhotoSort::Time;
    std::unique_ptr<PhotoSurvey> survey_;
    std::vector<std::size_t> order_;
    std::set<std::size_t> selected_;  // survey positions
    // Each survey row's texts, made once when it arrives or changes: a
    // large import re-sorts often, and wording every row each time would
    // grow with the square of the count.
    std::vector<PhotoRowTexts> texts_;
};

}  // namespace quillow::photos
