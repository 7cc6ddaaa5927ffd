#pragma once

#include "platform/ui/ViewControllerBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillow::platform {

// Opens the system settings page of the application, or a web address.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openSettings() = 0;
    virtual bool openUrl(const std::string& url) = 0;
};

// The store's review prompt; the platform decides whether it appears.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void requestReview() = 0;
};

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailComposer;
class MailComposeDelegate {
public:
    virtual ~MailComposeDelegate() = default;
    virtual void mailComposeControllerDidFinish(MailComposer& composer, MailComposeResult result) = 0;
};

// The mail composer screen: presented modally; tells its delegate when the
// user sends or cancels.
class MailComposer : public ViewControllerBase {
public:
    MailComposer() : ViewControllerBase("MFMailComposeViewController") {}

    std::vector<std::string> toRecipients;
    std::string subject;
    std::string body;
    bool isHTML = false;
    MailComposeDelegate* mailComposeDelegate = nullptr;

    // The user finishes the mail (the host's backend or a test calls this).
    void finish(MailComposeResult result) {
        if (mailComposeDelegate) mailComposeDelegate->mailComposeControllerDidFinish(*this, result);
    }
    // The composer's own buttons, for hosts that drive it by gesture.
    const ActionTable& actionTable() const override {
        static const auto table = ActionTable::of<MailComposer>({
            {"send:", [](MailComposer& composer) { composer.finish(MailComposeResult::Sent); }},
            {"cancel:", [](MailComposer& composer) { composer.finish(MailComposeResult::Cancelled); }},
        });
        return table;
    }
};

// Whether this device can send mail, and a new composer.
class MailService {
public:
    virtual ~MailService() = default;
    virtual bool canSendMail() const = 0;
    virtual std::shared_ptr<MailComposer> makeComposer() { return std::make_shared<MailComposer>(); }
};

// The share sheet: offers a text to the user's other apps.
class ShareService {
public:
    virtual ~ShareService() = default;
    virtual void share(const std::string& text) = 0;
};

// Recording fakes for tests and the headless driver.
class RecordingShareService final : public ShareService {
public:
    void share(const std::string& text) override { shared.push_back(text); }
    std::vector<std::string> shared;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    void openSettings() override { ++settingsOpened; }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    int settingsOpened = 0;
    std::vector<std::string> opened;
};

class RecordingReviewPrompt final : public ReviewPrompt {
public:
    void requestReview() override { ++requests; }
    int requests = 0;
};

class RecordingMailService final : public MailService {
public:
    explicit RecordingMailService(bool canSend = true) : canSend_(canSend) {}
    bool canSendMail() const override { return canSend_; }
    void setCanSendMail(bool canSend) { canSend_ = canSend; }
    std::shared_ptr<MailComposer> makeComposer() override {
        composers.push_back(MailService::makeComposer());
        return composers.back();
    }
    // Every composer made, with what the app filled in.
    std::vector<std::shared_ptr<MailComposer>> composers;

private:
    bool canSend_;
};

}  // namespace quillow::platform
