#include "screens/spots/SpotsViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "screens/spots/SpotDetailViewController.h"
#include "screens/spots/SpotsExport.h"

#include <algorithm>

namespace quillow::spots {

SpotsViewController::SpotsViewController(SpotsContext& context)
    : ViewControllerBase("SpotsViewController"),
      context_(context),
      numbers_(context.numberLocale),
      text_(context.l10n, numbers_, context.state) {}

void SpotsViewController::viewDidLoad() {
    labelTitle.setText(text_.tr("Spots", "Spots list - title"));
    labelEmpty.setText(text_.tr("No spots yet. Measure, then save the result to a spot to follow its light over time.",
                                "Spots list - shown when there are none"));
    buttonExportAll.setTitle(text_.tr("Export all (CSV)", "Spots list - button"));
    buttonUndo.setTitle(text_.tr("Undo", "Spots list - button: bring back the deleted spot"));
    buttonClose.setTitle(text_.tr("Close", "Button title"));
    buttonExportAll.action = [this] { onExportAll(); };
    buttonUndo.action = [this] { onUndo(); };
    buttonClose.action = [this] { onClose(); };
    table_.onSelect = [this](int, int row) { openSpot(row); };
}

void SpotsViewController::viewWillAppear(bool) { reload(); }

void SpotsViewController::reload() {
    rows_.clear();
    auto* journal = context_.access.journal();
    const std::string setAside = context_.access.takeSetAside().string();
    if (!journal) {
        labelMessage.setText(text_.unavailable(context_.access.problem()));
    } else {
        // Once: the journal that could not be used was kept, and a new one began.
        if (!setAside.empty()) labelMessage.setText(text_.setAside(setAside));
        auto listed = journal->listSpots(context_.clock.utcSeconds(), context_.clock.utcOffsetSeconds(), kHistoryDays);
        if (listed) {
            rows_ = std::move(listed).value();
        } else {
            labelMessage.setText(text_.error(listed.error()));
        }
    }
    // By name, as the language sorts: the user looks for a place, not a date.
    const auto& locale = context_.locale;
    std::stable_sort(rows_.begin(), rows_.end(), [&locale](const SpotRow& a, const SpotRow& b) {
        return locale.localizedCaseInsensitiveCompare(a.spot.name, b.spot.name) < 0;
    });
    TextSection section;
    for (const auto& row : rows_) {
        TextRow shown{
            row.spot.name, text_.tr("No reading yet", "Spots list - row of a spot without readings"), {}, 0, {}};
        if (row.latest) {
            shown.value = text_.light(row.latest->shownLux);
            shown.lightClass = static_cast<int>(row.latest->intensityClass);
            shown.detail = text_.className(row.latest->intensityClass) + " · " +
                           text_.dateTime(row.latest->takenAt, context_.clock.utcOffsetSeconds());
        }
        for (const auto& day : row.history) {
            shown.history.push_back(day.medianLux ? std::optional(text_.inShownUnit(*day.medianLux)) : std::nullopt);
        }
        section.rows.push_back(std::move(shown));
        if (!row.problems.empty() && setAside.empty()) labelMessage.setText(text_.unreadable(row.problems.front()));
    }
    table_.setSections({std::move(section)});
    labelEmpty.setHidden(!rows_.empty());
    buttonExportAll.setEnabled(!rows_.empty());
    const auto& undo = context_.access.pendingUndo;
    viewUndo.setHidden(!undo);
    if (undo) {
        labelUndo.setText(text_.sentence("Deleted: {name}", "Spots list - {name} is the deleted spot's name",
                                         {{"name", undo->spot.name}}));
    }
}

void SpotsViewController::openSpot(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    openSpotPage(*this, rows_[static_cast<std::size_t>(index)].spot.id);
}

void SpotsViewController::onExportAll() {
    auto* journal = context_.access.journal();
    if (!journal) return;
    labelMessage.setText(exportSpots(*journal, std::nullopt, context_, text_));
}

void SpotsViewController::onUndo() {
    auto& undo = context_.access.pendingUndo;
    auto* journal = context_.access.journal();
    if (!undo || !journal) return;
    auto restored = journal->restoreSpot(*undo);
    if (!restored) {
        labelMessage.setText(text_.error(restored.error()));
        return;
    }
    context_.log.write("Spots: spot " + std::to_string(restored->id) + " restored");
    undo.reset();
    labelMessage.setText("");
    reload();
}

void SpotsViewController::onClose() {
    auto* stack = platform::NavigationController::enclosing(*this);
    platform::ViewControllerBase& shown = stack ? static_cast<platform::ViewControllerBase&>(*stack) : *this;
    if (shown.presentingViewController()) shown.dismissViewControllerAnimated(true);
}

const platform::ActionTable& SpotsViewController::actionTable() const {
    static const auto table = platform::ActionTable::of<SpotsViewController>({
        {"onExportAll:", &SpotsViewController::onExportAll},
        {"onUndo:", &SpotsViewController::onUndo},
        {"onClose:", &SpotsViewController::onClose},
    });
    return table;
}

bool openSpotPage(platform::ViewControllerBase& from, SpotId spot) {
    auto* storyboard = from.storyboard();
    auto* stack = platform::NavigationController::enclosing(from);
    if (!storyboard || !stack) return false;
    auto page = storyboard->instantiateViewControllerWithIdentifier(kSpotDetailID);
    auto* detail = dynamic_cast<SpotDetailViewController*>(page.get());
    if (!detail) return false;
    detail->spotId = spot;
    stack->pushViewController(std::move(page), true);
    return true;
}

}  // namespace quillow::spots
