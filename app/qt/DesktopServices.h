#pragma once

#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/services/Services.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

class QJSEngine;
class QQmlEngine;

namespace quillow::desktop {

// Starts a program with its arguments, never through a shell. Tests replace it.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
Launcher detachedLauncher();

// The desktop's opener (xdg-email, then xdg-open), or empty when there is none.
QString findOpener(const QStringList& candidates);

// A mailto: address with the recipients, subject and body percent-encoded.
QString mailtoUrl(const std::vector<std::string>& recipients, const std::string& subject, const std::string& body);

// Opens web pages and the app's settings with the desktop's opener. Only
// https addresses are opened; anything else is refused and logged.
class DesktopUrlOpener final : public platform::UrlOpener {
public:
    DesktopUrlOpener(platform::Log& log, Launcher launcher, QString opener);
    void openSettings() override;
    bool openUrl(const std::string& url) override;
    // The app's settings have no page of their own on the desktop: this one.
    std::string settingsUrl = "https://quillow.app/settings";

private:
    platform::Log& log_;
    Launcher launcher_;
    QString opener_;
};

// The mail composer on the desktop: presenting it hands a mailto: address to
// the desktop's mail program and reports the mail as sent.
class DesktopMailService final : public platform::MailService {
public:
    DesktopMailService(platform::Log& log, Launcher launcher, QString opener);
    bool canSendMail() const override { return !opener_.isEmpty(); }
    std::shared_ptr<platform::MailComposer> makeComposer() override;

private:
    platform::Log& log_;
    Launcher launcher_;
    QString opener_;
};

// Small messages the scene shows: the review offer and toasts.
class DesktopNotices : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Notices)
    QML_SINGLETON

public:
    explicit DesktopNotices(const platform::Localization& l10n, QObject* parent = nullptr)
        : QObject(parent), l10n_(l10n) {}

    // The notices of the app whose window the engine draws.
    static DesktopNotices* create(QQmlEngine* engine, QJSEngine*);

    // The desktop's share sheet: copies the text to the clipboard and says so.
    Q_INVOKABLE void share(const QString& text);

private:
    const platform::Localization& l10n_;

signals:
    void reviewRequested();
    void toast(const QString& text);
};

// Sharing on the desktop: the text goes to the clipboard, with a toast.
class DesktopShareService final : public platform::ShareService {
public:
    explicit DesktopShareService(DesktopNotices& notices) : notices_(notices) {}
    void share(const std::string& text) override { notices_.share(QString::fromStdString(text)); }

private:
    DesktopNotices& notices_;
};

// The store's review prompt as a small dialog offering the store page.
class DesktopReviewPrompt final : public platform::ReviewPrompt {
public:
    explicit DesktopReviewPrompt(DesktopNotices& notices) : notices_(notices) {}
    void requestReview() override;
    int requests = 0;

private:
    DesktopNotices& notices_;
};

}  // namespace quillow::desktop
