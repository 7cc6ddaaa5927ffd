#include "shell/FaqTableViewController.h"

#include "core/PreferenceAccessors.h"
#include "shell/FaqAnswerText.h"
#include "shell/HemisphereSetting.h"

namespace quillow::shell {

FaqTableViewController::FaqTableViewController(ShellContext& context, const FaqContent& content)
    : ViewControllerBase("FaqTableViewController"), context_(context), content_(content) {
    traits_.horizontalSizeClass =
        context.screen.isPad ? platform::UserInterfaceSizeClass::Regular : platform::UserInterfaceSizeClass::Compact;
}

void FaqTableViewController::viewDidLoad() {
    platform::StaticTableView::Section section;
    if (topic_ < content_.topics.size()) {
        const auto& topic = content_.topics[topic_];
        questionLabel.setText(context_.l10n.localized(topic.title, "FAQ question"));
        // Advice about a switch this language's settings do not show would send the user looking for it.
        const auto hidden = offersHemisphereSetting(context_.l10n) ? FaqCondition::NoHemisphereSetting
                                                                   : FaqCondition::HemisphereSetting;
        for (const auto& paragraph : topic.answers) {
            if (paragraph.shownWhen == hidden) continue;
            const auto row = std::to_string(answerLabels_.size());
            auto cell = std::make_unique<platform::StaticTableCell>(*this, "answerCell" + row);
            auto label = std::make_unique<CPMyLabel>(*this, "answer" + row);
            section.cells.push_back(cell.get());
            answerCells_.push_back(std::move(cell));
            answerLabels_.push_back(std::move(label));
            shownParagraphs_.push_back(&paragraph);
        }
    }
    showAnswerTexts();
    tableView.setSections({std::move(section)});
    tableView.setDelegate(this);
}

void FaqTableViewController::viewWillAppear(bool) {
    // The unit may have changed in the settings while this answer waited on its stack.
    core::refreshUnitAndHemisphere(context_.state, context_.defaults, context_.locale, context_.log);
    showAnswerTexts();
    updateScrollIndicators();
}

void FaqTableViewController::showAnswerTexts() {
    for (std::size_t i = 0; i < answerLabels_.size(); ++i) {
        answerLabels_[i]->setText(faqAnswerText(context_.l10n.localized(shownParagraphs_[i]->text, "FAQ answer"),
                                                context_.state.isUnitLux, context_.l10n));
    }
}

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
