#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <string>
#include <vector>

namespace quillow::platform {

enum class AlertStyle { Alert, ActionSheet };
enum class AlertActionStyle { Default, Cancel, Destructive };

std::string_view alertStyleName(AlertStyle style);              // "alert", "actionSheet"
std::string_view alertActionStyleName(AlertActionStyle style);  // "default", "cancel", "destructive"

struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    std::function<void()> handler;  // may be empty
};

// A modal alert or action sheet. Choosing an action dismisses the alert, then
// runs the action's handler (as the platform does).
class AlertController : public ViewControllerBase {
public:
    AlertController(std::string title, std::string message, AlertStyle style);

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    AlertStyle preferredStyle() const { return style_; }
    const std::vector<AlertAction>& actions() const { return actions_; }
    void addAction(AlertAction action) { actions_.push_back(std::move(action)); }

    // The user taps the action with this title: false when there is none.
    bool tapAction(std::string_view title);

private:
    std::string title_;
    std::string message_;
    AlertStyle style_;
    std::vector<AlertAction> actions_;
};

}  // namespace quillow::platform
