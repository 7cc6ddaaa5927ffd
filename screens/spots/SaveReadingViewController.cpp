/*
 * Saves one reading to a spot in the journal, either one picked from a list or one created from a
 * typed name. viewDidLoad fills the list; saveToSpot and onSaveNew then both end in save, which
 * refuses repeats, stamps the time, stores the reading and tells the owner. After a success saved_
 * blocks further saves while a timer runs to close the sheet. Errors go to the message label and
 * leave the sheet open.
 */
#include "screens/spots/SaveReadingViewController.h"

#include "platform/foundation/Log.h"

#include <algorithm>

namespace quillow::spots {

SaveReadingViewController::SaveReadingViewController(SpotsContext& context)
    : ViewControllerBase("SaveReadingViewController"),
      context_(context),
      numbers_(context.numberLocale),
      text_(context.l10n, numbers_, context.state) {}

SaveReadingViewController::~SaveReadingViewController() {
    // A timer still pending when the sheet goes away is stopped here.
    if (closeTimer_) closeTimer_->invalidate();
}

void SaveReadingViewController::viewDidLoad() {
    labelTitle.setText(text_.tr("Save to a spot", "Save sheet - title"));
    labelReading.setText(text_.light(reading.shownLux) + " · " + text_.className(reading.intensityClass));
    labelSpots.setText(text_.tr("Tap a spot to keep the reading there, or name a new one.", "Save sheet - hint"));
    nameField.setPlaceholder(text_.tr("New spot, e.g. Kitchen window", "Save sheet - name field placeholder"));
    buttonSaveNew.setTitle(text_.tr("Save to new spot", "Save sheet - button"));
    buttonCancel.setTitle(text_.tr("Cancel", "Button title"));
    buttonSaveNew.action = [this] { onSaveNew(); };
    buttonCancel.action = [this] { onCancel(); };
    rows_.onSelect = [this](int, int row) { saveToSpot(row); };

    auto* journal = context_.access.journal();
    // Without a journal nothing can be saved, so the reason is shown and the list stays unfilled.
    if (!journal) {
        labelMessage.setText(text_.unavailable(context_.access.problem()));
        buttonSaveNew.setEnabled(false);
        return;
    }
    auto rows = journal->listSpots(context_.clock.utcSeconds(), context_.clock.utcOffsetSeconds(), 1);
    if (!rows) {
        labelMessage.setText(text_.error(rows.error()));
        return;
    }
    // The spot measured last comes first: it is most likely the one.
    auto list = std::move(rows).value();
    // Order follows the id of the latest reading, with 0 for a spot that has none: ids 7, none, 12
    // become 12, 7, none. The stable sort leaves spots without readings in the journal's order.
    std::stable_sort(list.begin(), list.end(), [](const SpotRow& a, const SpotRow& b) {
        const auto last = [](const SpotRow& row) { return row.latest ? row.latest->id : 0; };
        return last(a) > last(b);
    });
    TextSection section;
    for (const auto& row : list) {
        // spots_ and the rows are filled in the same sorted order, so a tapped row's index finds
        // its spot in saveToSpot.
        spots_.push_back(row.spot);
        TextRow shown{row.spot.name, {}, {}, 0, {}};
        if (row.latest) {
            shown.detail = text_.light(row.latest->shownLux);
            shown.lightClass = static_cast<int>(row.latest->intensityClass);
        }
        section.rows.push_back(std::move(shown));
    }
    labelSpots.setHidden(spots_.empty());
    rows_.setSections({std::move(section)});
}

void SaveReadingViewController::saveToSpot(int index) {
    // saved_ makes a second tap during the confirmation do nothing.
    if (saved_ || index < 0 || index >= static_cast<int>(spots_.size())) return;
    const auto& spot = spots_[static_cast<std::size_t>(index)];
    save(spot.id, spot.name);
}

void SaveReadingViewController::onSaveNew() {
    if (saved_) return;
    auto* journal = context_.access.journal();
    if (!journal) return;
    auto created = journal->createSpot(nameField.text(), context_.clock.utcSeconds());
    if (!created) {
        labelMessage.setText(text_.error(created.error()));
        return;
    }
    // Id and name come from the record the journal returned, not from the text field.
    save(created->id, created->name);
}

void SaveReadingViewController::save(SpotId spot, const std::string& name) {
    auto* journal = context_.access.journal();
    if (!journal) return;
    // A refusal leaves saved_ false, so another spot can still be chosen on the same sheet.
    if (std::find(alreadySavedTo.begin(), alreadySavedTo.end(), spot) != alreadySavedTo.end()) {
        context_.log.write("Spots: the result is already in spot " + std::to_string(spot) + ", not saved again");
        labelMessage.setText(text_.sentence("This result is already saved to {name}.",
                                            "Save sheet - refusal; {name} is the spot's name", {{"name", name}}));
        return;
    }
    // The copy takes the time of saving, whatever takenAt the caller set, and leaves the public
    // reading unchanged.
    NewReading stamped = reading;
    stamped.takenAt = context_.clock.utcSeconds();
    auto saved = journal->saveReading(spot, stamped);
    if (!saved) {
        labelMessage.setText(text_.error(saved.error()));
        return;
    }
    // Set before onSaved runs, so a call to saveToSpot or onSaveNew from that callback returns at
    // once.
    saved_ = true;
    alreadySavedTo.push_back(spot);
    context_.log.write("Spots: reading " + std::to_string(saved->id) + " saved to spot " + std::to_string(spot));
    if (onSaved) onSaved(spot, name);
    labelMessage.setText(text_.sentence("Saved to {name} \u2713",
                                        "Save sheet - confirmation; {name} is the spot's name", {{"name", name}}));
    buttonSaveNew.setEnabled(false);
    // The timer is kept so that Cancel or the destructor can stop it before it fires.
    closeTimer_ = context_.runLoop.schedule(kConfirmationSeconds, false,
                                            ifAlive<SaveReadingViewController>([](auto& self) { self.close(); }));
}

void SaveReadingViewController::onCancel() { close(); }

// Reached from both Cancel and the timer; the sheet is dismissed only while something presents it.
void SaveReadingViewController::close() {
    if (closeTimer_) closeTimer_->invalidate();
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

const platform::ActionTable& SaveReadingViewController::actionTable() const {
    // Built on the first call and shared by all instances; the entries name the same methods the
    // buttons call.
    static const auto table = platform::ActionTable::of<SaveReadingViewController>({
        {"onSaveNew:", &SaveReadingViewController::onSaveNew},
        {"onCancel:", &SaveReadingViewController::onCancel},
    });
    return table;
}

}  // namespace quillow::spots
