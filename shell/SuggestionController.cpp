#include "shell/SuggestionController.h"

#include "shell/SupportMail.h"

namespace quillow::shell {

SuggestionController::SuggestionController(ShellContext& context)
    : ViewControllerBase("SuggestionController"), defaults(context.defaults), context_(context) {}

void SuggestionController::onWrite() {
    context_.mainQueue.async(ifAlive<SuggestionController>([](SuggestionController& self) {
        self.context_.mainQueue.async(
            self.ifAlive<SuggestionController>([](SuggestionController& screen) { screen.sendEmailButtonTapped(); }));
    }));
}

void SuggestionController::onCancel() {
    context_.log.write("SuggestionController: Cancel");
    context_.mainQueue.async(
        ifAlive<SuggestionController>([](SuggestionController& self) { self.dismissViewControllerAnimated(true); }));
}

void SuggestionController::sendEmailButtonTapped() {
    shell::sendEmailButtonTapped(*this, *this, context_, suggestionMail(context_.l10n, context_.state.productName));
}

void SuggestionController::mailComposeControllerDidFinish(platform::MailComposer&, platform::MailComposeResult) {
    // Whatever the user did in the composer, both screens close.
    context_.mainQueue.async(ifAlive<SuggestionController>([](SuggestionController& self) {
        self.dismissViewControllerAnimated(true, self.ifAlive<SuggestionController>([](SuggestionController& sheet) {
            sheet.dismissViewControllerAnimated(true);
        }));
        self.context_.log.write("Mail didFinish Ok");
    }));
}

const platform::ActionTable& SuggestionController::actionTable() const {
    static const auto table = platform::ActionTable::of<SuggestionController>({
        {"onWrite:", &SuggestionController::onWrite},
        {"onCancel:", &SuggestionController::onCancel},
    });
    return table;
}

}  // namespace quillow::shell
