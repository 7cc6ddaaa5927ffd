#pragma once

#include "platform/services/Services.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

namespace quillow::shell {

// A page sheet inviting a suggestion: Write opens the mail composer, and
// when the composer closes this sheet closes too; Cancel closes it.
class SuggestionController : public platform::ViewControllerBase, public platform::MailComposeDelegate {
public:
    explicit SuggestionController(ShellContext& context);

    const platform::ActionTable& actionTable() const override;
    void onWrite();
    void onCancel();
    void sendEmailButtonTapped();
    void mailComposeControllerDidFinish(platform::MailComposer& composer, platform::MailComposeResult result) override;

    platform::PreferencesStore& defaults;

private:
    ShellContext& context_;
};

}  // namespace quillow::shell
