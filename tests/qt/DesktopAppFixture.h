#pragma once

// The desktop app offscreen, for tests that look at what its scenes show:
// start it, find and click items by objectName, wait on conditions (never a
// fixed sleep), and collect Qt's warnings.

#include "app/qt/DesktopApp.h"
#include "app/qt/ScreenshotTour.h"
#include "spots/SpotJournal.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quillow::desktop::testing {

inline constexpr int kTimeoutMs = 5000;

// Collects Qt's warnings while it lives.
class WarningTrap {
public:
    WarningTrap() {
        std::lock_guard lock(mutex());
        messages().clear();
        previous_ = qInstallMessageHandler(&WarningTrap::handle);
    }
    ~WarningTrap() { qInstallMessageHandler(previous_); }
    WarningTrap(const WarningTrap&) = delete;
    WarningTrap& operator=(const WarningTrap&) = delete;

    QStringList warnings() const {
        std::lock_guard lock(mutex());
        return messages();
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtDebugMsg || type == QtInfoMsg) return;
        std::lock_guard lock(mutex());
        messages() << message;
    }
    QtMessageHandler previous_ = nullptr;
};

struct WindowSize {
    double width = 390;
    double height = 844;
};

class DesktopAppFixture : public ::testing::Test {
protected:
    void startApp(WindowSize size = {}, std::string language = "en") {
        DesktopOptions options;
        options.followActivation = false;
        options.launcher = [this](const QString&, const QStringList& arguments) {
            launched << arguments;
            return true;
        };
        options.language = std::move(language);
        options.region = options.language == "sv" ? "SE" : options.language == "de" ? "DE" : "US";
        options.width = size.width;
        options.height = size.height;
        options.camera = camera;
        options.exportFolder = exportFolder;
        options.calendarStart = calendarStart;
        options.appearance = appearance;
        options.prefsFile = prefsFile;
        options.rememberGeometry = rememberGeometry;
        app = std::make_unique<DesktopApp>(options);
        QString error;
        ASSERT_TRUE(app->start(&error)) << error.toStdString();
    }

    QQuickItem* item(const QString& name) {
        return app && app->window() ? findItem(app->window()->contentItem(), name) : nullptr;
    }
    // Whether the item is drawn: visible all the way up and not transparent.
    bool shown(const QString& name) { return drawn(item(name)); }
    static bool drawn(QQuickItem* found) {
        if (!found || !found->isVisible()) return false;
        for (auto* up = found; up; up = up->parentItem()) {
            if (up->opacity() <= 0.01) return false;
        }
        return true;
    }
    QString text(const QString& name) {
        auto* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // The item's bounds in the window.
    QRectF rect(const QString& name) {
        auto* found = item(name);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
    }
    void click(const QString& name) {
        auto* found = item(name);
        ASSERT_NE(found, nullptr) << name.toStdString();
        ASSERT_TRUE(found->isVisible()) << name.toStdString();
        const QPointF centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2));
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    bool waitFor(const std::function<bool()>& done) { return DesktopApp::waitFor(done, kTimeoutMs); }
    bool framesFlow() {
        const auto before = app->platform().camera.framesDelivered();
        return waitFor([&] { return app->platform().camera.framesDelivered() >= before + 6; });
    }
    void toMeasurement() {
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeStart")); }));
        click(QStringLiteral("welcomeStart"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonBigEval")); }));
        ASSERT_TRUE(framesFlow());
    }
    // From the measurement screen to the spots list, which holds one spot
    // ("Sill") with one reading written straight into the app's journal.
    void toSpotsListWithOneSpot() {
        toMeasurement();
        auto* journal = app->app().spotsAccess.journal();
        ASSERT_NE(journal, nullptr);
        const auto now = app->platform().clock->utcSeconds();
        auto spot = journal->createSpot("Sill", now);
        ASSERT_TRUE(static_cast<bool>(spot));
        spots::NewReading reading;
        reading.takenAt = now;
        reading.lux = 2400;
        ASSERT_TRUE(static_cast<bool>(journal->saveReading(spot->id, reading)));
        click(QStringLiteral("spotsButton"));
        ASSERT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("SpotsViewController"); }));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("spotRow_0")); }));
        app->settle();
    }
    void evaluate() {
        click(QStringLiteral("m_buttonBigEval"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("m_buttonRetry")); }));
    }
    void shoot(const QString& name) {
        QDir().mkpath(QStringLiteral(QUILLOW_TEST_SHOTS));
        app->settle();
        EXPECT_TRUE(saveScreenshot(*app, QDir(QStringLiteral(QUILLOW_TEST_SHOTS)).filePath(name)));
    }

    std::unique_ptr<DesktopApp> app;
    // Set before startApp: where spot exports go (a temporary folder, so no
    // test makes one in the home folder; empty: the user's documents
    // folder), and a calendar the test puts forward (none: the system's clock).
    std::filesystem::path exportFolder = std::filesystem::temp_directory_path() / "quillow-qt-tests-exports";
    std::optional<std::int64_t> calendarStart;
    // Set before startApp: the camera the app films with.
    platform::CaptureSystem::Kind camera = platform::CaptureSystem::Kind::Scene;
    // Set before startApp: light or dark forced (none: the desktop's palette).
    std::optional<ColourScheme> appearance;
    // Set before startApp: the preferences file (none: in memory), and
    // whether the window opens as it was last left.
    std::optional<std::filesystem::path> prefsFile;
    bool rememberGeometry = false;
    // The arguments of every program the app launched (links, mail).
    QStringList launched;
};

}  // namespace quillow::desktop::testing
