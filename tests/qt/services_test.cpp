#include "app/qt/DesktopPlatform.h"
#include "app/qt/DesktopServices.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace quillow::desktop {
namespace {

struct Launch {
    QString program;
    QStringList arguments;
};

Launcher recorder(std::vector<Launch>& launches) {
    return [&launches](const QString& program, const QStringList& arguments) {
        launches.push_back({program, arguments});
        return true;
    };
}

class Delegate final : public platform::MailComposeDelegate {
public:
    void mailComposeControllerDidFinish(platform::MailComposer&, platform::MailComposeResult result) override {
        results.push_back(result);
    }
    std::vector<platform::MailComposeResult> results;
};

TEST(DesktopServices, MailtoAddressEncodesRecipientsSubjectAndBody) {
    EXPECT_EQ(mailtoUrl({"support@quillow.app"}, "Light & plants?", "Line one\nZwei: ä"),
              QStringLiteral(
                  "mailto:support%40quillow.app?subject=Light%20%26%20plants%3F&body=Line%20one%0AZwei%3A%20%C3%A4"));
    EXPECT_EQ(mailtoUrl({"a@b.c", "d@e.f"}, "", ""), QStringLiteral("mailto:a%40b.c,d%40e.f"));
}

TEST(DesktopServices, UrlOpenerOpensOnlyHttpsAddressesWithoutAShell) {
    platform::Log log;
    std::vector<Launch> launches;
    DesktopUrlOpener opener(log, recorder(launches), QStringLiteral("/usr/bin/xdg-open"));
    EXPECT_TRUE(opener.openUrl("https://quillow.app/store"));
    EXPECT_FALSE(opener.openUrl("http://quillow.app/store"));
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.openUrl("https://quillow.app/a b; rm -rf ~"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, QStringLiteral("/usr/bin/xdg-open"));
    EXPECT_EQ(launches[0].arguments, QStringList{QStringLiteral("https://quillow.app/store")});
    EXPECT_NE(log.lines().back().find("refused"), std::string::npos);
}

TEST(DesktopServices, MailComposerHandsTheMailToTheDesktopAndReportsItSent) {
    platform::Log log;
    std::vector<Launch> launches;
    DesktopMailService mail(log, recorder(launches), QStringLiteral("/usr/bin/xdg-email"));
    ASSERT_TRUE(mail.canSendMail());
    auto composer = mail.makeComposer();
    Delegate delegate;
    composer->mailComposeDelegate = &delegate;
    composer->toRecipients = {"support@quillow.app"};
    composer->subject = "Quillow";
    composer->body = "Hello";
    composer->viewDidAppear(true);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].arguments,
              QStringList{QStringLiteral("mailto:support%40quillow.app?subject=Quillow&body=Hello")});
    EXPECT_EQ(delegate.results, std::vector<platform::MailComposeResult>{platform::MailComposeResult::Sent});

    DesktopMailService none(log, recorder(launches), QString());
    EXPECT_FALSE(none.canSendMail());
}

TEST(DesktopServices, ShareCopiesTheTextAndSaysSoInAToast) {
    platform::InMemoryCatalogue l10n;
    DesktopNotices notices(l10n);
    QStringList toasts;
    QObject::connect(&notices, &DesktopNotices::toast, [&](const QString& text) { toasts << text; });
    notices.share(QStringLiteral("Quillow: Medium light here"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Quillow: Medium light here"));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Copied to the clipboard")});
}

// A seed fixes the quiz's draws: two runs with it draw the same.
TEST(DesktopPlatform, ASeedFixesTheRandomDraws) {
    DesktopOptions options;
    options.camera = platform::CaptureSystem::Kind::None;
    options.launcher = [](const QString&, const QStringList&) { return true; };
    options.seed = 42;
    DesktopPlatform first(options);
    DesktopPlatform second(options);
    platform::SeededRandomSource reference(42);
    for (int draw = 0; draw < 8; ++draw) {
        const auto value = first.random->next32();
        EXPECT_EQ(value, second.random->next32()) << draw;
        EXPECT_EQ(value, reference.next32()) << draw;
    }
    options.seed.reset();
    EXPECT_NE(dynamic_cast<platform::SystemRandomSource*>(DesktopPlatform(options).random.get()), nullptr);
}

}  // namespace
}  // namespace quillow::desktop
