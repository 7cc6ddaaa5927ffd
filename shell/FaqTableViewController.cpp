#include "shell/FaqTableViewController.h"

namespace quillow::shell {

FaqTableViewController::FaqTableViewController(ShellContext& context, const FaqContent& content)
    : ViewControllerBase("FaqTableViewController"), context_(context), content_(content) {
    traits_.horizontalSizeClass = context.screen.isPad ? platform::UserInterfaceSizeClass::Regular
                                                       : platform::UserInterfaceSizeClass::Compact;
}

void FaqTableViewController::viewDidLoad() {
    platform::StaticTableView::Section section;
    if (topic_ < content_.topics.size()) {
        const auto& topic = content_.topics[topic_];
        questionLabel.setText(context_.l10n.localized(topic.title, "FAQ question"));
        for (std::size_t i = 0; i < topic.answers.size(); ++i) {
            auto cell = std::make_unique<platform::StaticTableCell>(*this, "answerCell" + std::to_string(i));
            auto label = std::make_unique<CPMyLabel>(*this, "answer" + std::to_string(i));
            label->setText(context_.l10n.localized(topic.answers[i], "FAQ answer"));
            section.cells.push_back(cell.get());
            answerCells_.push_back(std::move(cell));
            answerLabels_.push_back(std::move(label));
        }
    }
    tableView.setSections({std::move(section)});
    tableView.setDelegate(this);
}

void FaqTableViewController::viewWillAppear(bool) { updateScrollIndicators(); }

void FaqTableViewController::setTraitCollection(platform::TraitCollection traits) {
    if (traits == traits_) return;
    const auto previous = traits_;
    traits_ = traits;
    traitCollectionDidChange(previous);
}

void FaqTableViewController::traitCollectionDidChange(const platform::TraitCollection&) { updateScrollIndicators(); }

// Wide layouts show the whole answer at a glance: no scroll bar there.
void FaqTableViewController::updateScrollIndicators() {
    tableView.setShowsHorizontalScrollIndicator(false);
    tableView.setShowsVerticalScrollIndicator(traits_.horizontalSizeClass != platform::UserInterfaceSizeClass::Regular);
}

double FaqTableViewController::heightForRowAtIndexPath(platform::StaticTableView&, platform::IndexPath) {
    return platform::StaticTableView::kAutomaticDimension;
}

double FaqTableViewController::estimatedHeightForRowAtIndexPath(platform::StaticTableView&, platform::IndexPath) {
    return kEstimatedRowHeight;
}

void FaqTableViewController::didSelectRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) {
    context_.log.write(" FaqTableViewController ----- didSelectRowAt CB -----");
    if (table.cellForRowAtIndexPath(indexPath)) table.deselectRowAtIndexPath(indexPath, true);
}

}  // namespace quillow::shell
