#pragma once

#include "platform/ui/StaticTable.h"
#include "platform/ui/TraitCollection.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/CPMyLabel.h"
#include "shell/FaqContent.h"
#include "shell/ShellContext.h"

#include <memory>
#include <vector>

namespace quillow::shell {

// One FAQ answer: the question, then its paragraphs as rows whose height
// follows their text, each a label the user can copy ("answer0"…). Only the
// paragraphs meant for this language's settings show, and class ranges read
// in the unit the user chose, refreshed each time the answer appears.
class FaqTableViewController : public platform::ViewControllerBase, public platform::StaticTableDelegate {
public:
    static constexpr double kEstimatedRowHeight = 100;

    FaqTableViewController(ShellContext& context, const FaqContent& content);

    // Which topic to show; set before the screen loads.
    void setTopic(std::size_t topic) { topic_ = topic; }
    std::size_t topic() const { return topic_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const platform::TraitCollection& traitCollection() const { return traits_; }
    // The layout's width class changed (a rotation, a split screen).
    void setTraitCollection(platform::TraitCollection traits);
    void traitCollectionDidChange(const platform::TraitCollection& previous);
    void updateScrollIndicators();

    double heightForRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) override;
    double estimatedHeightForRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) override;

    platform::StaticTableView tableView{*this, "tableView"};
    platform::Label questionLabel{*this, "questionLabel"};

    const std::vector<std::unique_ptr<CPMyLabel>>& answerLabels() const { return answerLabels_; }

private:
    void showAnswerTexts();

    ShellContext& context_;
    const FaqContent& content_;
    std::size_t topic_ = 0;
    platform::TraitCollection traits_;
    std::vector<std::unique_ptr<platform::StaticTableCell>> answerCells_;
    std::vector<std::unique_ptr<CPMyLabel>> answerLabels_;
    // The paragraph each answer label shows.
    std::vector<const FaqParagraph*> shownParagraphs_;
};

}  // namespace quillow::shell
