#include "shell/FaqRootTableViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "shell/FaqTableViewController.h"

namespace quillow::shell {

FaqRootTableViewController::FaqRootTableViewController(ShellContext& context, const FaqContent& content)
    : ViewControllerBase("FaqRootTableViewController"), context_(context), content_(content) {}

void FaqRootTableViewController::viewDidLoad() {
    // A broken content file still shows the topics that read well.
    for (const auto& problem : content_.problems) context_.log.write("FAQ content: " + problem);
    platform::StaticTableView::Section section;
    for (std::size_t i = 0; i < content_.topics.size(); ++i) {
        auto cell = std::make_unique<platform::StaticTableCell>(*this, "topic" + std::to_string(i));
        cell->setText(context_.l10n.localized(content_.topics[i].title, "FAQ question"));
        cell->setAccessoryType(platform::CellAccessory::DisclosureIndicator);
        section.cells.push_back(cell.get());
        topicCells_.push_back(std::move(cell));
    }
    tableView.setSections({std::move(section)});
    tableView.setDelegate(this);
}

void FaqRootTableViewController::didSelectRowAtIndexPath(platform::StaticTableView& table,
                                                         platform::IndexPath indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0 && indexPath.row >= 0) showAnswer(static_cast<std::size_t>(indexPath.row));
}

void FaqRootTableViewController::showAnswer(std::size_t topic) {
    auto* stack = platform::NavigationController::enclosing(*this);
    auto* layout = storyboard();
    if (!stack || !layout || topic >= content_.topics.size()) return;
    auto screen = layout->instantiateViewControllerWithIdentifier(kFaqAnswerID);
    auto* answer = dynamic_cast<FaqTableViewController*>(screen.get());
    if (!answer) return;
    answer->setTopic(topic);
    stack->pushViewController(std::move(screen), true);
}

}  // namespace quillow::shell
