#include "app/qt/DesktopServices.h"

#include "app/qt/EngineSingleton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace quillow::desktop {

namespace {

QString encoded(const std::string& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

// Opens its mailto: address when it appears, then reports the mail sent (the
// desktop's mail program takes it from there).
class DesktopMailComposer final : public platform::MailComposer {
public:
    DesktopMailComposer(platform::Log& log, Launcher launcher, QString opener)
        : log_(log), launcher_(std::move(launcher)), opener_(std::move(opener)) {}

    void viewDidAppear(bool animated) override {
        MailComposer::viewDidAppear(animated);
        const QString url = mailtoUrl(toRecipients, subject, body);
        const bool started = !opener_.isEmpty() && launcher_(opener_, {url});
        log_.write(started ? "mail: handed to the desktop's mail program" : "mail: no mail program started");
        finish(started ? platform::MailComposeResult::Sent : platform::MailComposeResult::Failed);
    }

private:
    platform::Log& log_;
    Launcher launcher_;
    QString opener_;
};

}  // namespace

Launcher detachedLauncher() {
    return [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
}

QString findOpener(const QStringList& candidates) {
    for (const auto& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

QString mailtoUrl(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body) {
    QStringList to;
    for (const auto& recipient : recipients) to << encoded(recipient);
    QString url = QStringLiteral("mailto:") + to.join(QLatin1Char(','));
    QStringList fields;
    if (!subject.empty()) fields << QStringLiteral("subject=") + encoded(subject);
    if (!body.empty()) fields << QStringLiteral("body=") + encoded(body);
    if (!fields.isEmpty()) url += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return url;
}

DesktopUrlOpener::DesktopUrlOpener(platform::Log& log, Launcher launcher, QString opener)
    : log_(log), launcher_(std::move(launcher)), opener_(std::move(opener)) {}

void DesktopUrlOpener::openSettings() { openUrl(settingsUrl); }

bool DesktopUrlOpener::openUrl(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty()) {
        log_.write("openUrl: refused " + url);
        return false;
    }
    if (opener_.isEmpty()) {
        log_.write("openUrl: no opener for " + url);
        return false;
    }
    return launcher_(opener_, {parsed.toString(QUrl::FullyEncoded)});
}

DesktopMailService::DesktopMailService(platform::Log& log, Launcher launcher, QString opener)
    : log_(log), launcher_(std::move(launcher)), opener_(std::move(opener)) {}

std::shared_ptr<platform::MailComposer> DesktopMailService::makeComposer() {
    return std::make_shared<DesktopMailComposer>(log_, launcher_, opener_);
}

DesktopNotices* DesktopNotices::create(QQmlEngine* engine, QJSEngine*) {
    return engineSingleton<DesktopNotices>(engine);
}

void DesktopNotices::share(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    emit toast(QString::fromStdString(l10n_.localized("Copied to the clipboard", "toast after sharing")));
}

void DesktopReviewPrompt::requestReview() {
    ++requests;
    emit notices_.reviewRequested();
}

}  // namespace quillow::desktop
