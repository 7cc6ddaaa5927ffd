#pragma once

#include "platform/services/Services.h"
#include "platform/ui/ViewControllerBase.h"
#include "shell/ShellContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillow::shell {

struct MailContents {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
};

// "Suggestion - <product> 3.20.0", asking for the suggestion in the body.
MailContents suggestionMail(const platform::Localization& l10n, const std::string& productName);
// "<product> 3.20.0" with a blank body.
MailContents problemReportMail(const std::string& productName);

// Fills a composer with `contents` and presents it over `from`, whose screen
// hears when the user is done. Without a mail account only the log says so:
// the user sees nothing.
void sendEmailButtonTapped(platform::ViewControllerBase& from, platform::MailComposeDelegate& delegate,
                           ShellContext& context, const MailContents& contents);

// The app's name and a link to its store page, for the share sheet.
std::string applicationShareText(const platform::Localization& l10n);

}  // namespace quillow::shell
