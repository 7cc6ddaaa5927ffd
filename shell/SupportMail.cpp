#include "shell/SupportMail.h"

#include "core/BuildSettings.h"
#include "core/Version.h"

namespace quillow::shell {

MailContents suggestionMail(const platform::Localization& l10n, const std::string& productName) {
    return {{std::string(core::kSupportAddress)},
            "Suggestion - " + productName + " " + std::string(core::kVersionText),
            l10n.localized("Your suggestion:\n\n", "text - email suggestion body")};
}

MailContents problemReportMail(const std::string& productName) {
    return {{std::string(core::kSupportAddress)}, productName + " " + std::string(core::kVersionText), " "};
}

void sendEmailButtonTapped(platform::ViewControllerBase& from, platform::MailComposeDelegate& delegate,
                           ShellContext& context, const MailContents& contents) {
    context.log.write("Exec: sendEmailButtonTapped");
    auto composer = context.mail.makeComposer();
    composer->mailComposeDelegate = &delegate;
    composer->toRecipients = contents.recipients;
    composer->subject = contents.subject;
    composer->body = contents.body;
    composer->isHTML = false;
    context.log.write("Mail setup Ok");
    if (context.mail.canSendMail()) {
        from.presentViewController(std::move(composer), true);
    } else {
        context.mainQueue.async([&log = context.log] { log.write("Mail Error Ok"); });
    }
}

std::string applicationShareText(const platform::Localization& l10n) {
    return l10n.localized("Quillow", "label") + "\n" + " " + std::string(core::kStoreLink) + "\n";
}

}  // namespace quillow::shell
