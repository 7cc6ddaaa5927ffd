#pragma once

#include "platform/ui/StaticTable.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/FaqContent.h"
#include "shell/ShellContext.h"

#include <memory>
#include <vector>

namespace quillow::shell {

// The FAQ's topics: one row each ("topic0", "topic1"…); a row opens its
// answer on the navigation stack.
class FaqRootTableViewController : public platform::ViewControllerBase, public platform::StaticTableDelegate {
public:
    FaqRootTableViewController(ShellContext& context, const FaqContent& content);

    void viewDidLoad() override;
    void didSelectRowAtIndexPath(platform::StaticTableView& table, platform::IndexPath indexPath) override;

    platform::StaticTableView tableView{*this, "tableView"};

    const std::vector<std::unique_ptr<platform::StaticTableCell>>& topicCells() const { return topicCells_; }

private:
    void showAnswer(std::size_t topic);

    ShellContext& context_;
    const FaqContent& content_;
    std::vector<std::unique_ptr<platform::StaticTableCell>> topicCells_;
};

}  // namespace quillow::shell
