// A spot's export from its page lands in the user's documents folder as the
// desktop names it, made when missing; the page's message sits below its
// controls, takes its own clicks and leaves a few seconds later.

#include "DesktopAppFixture.h"

#include "tests/support/ScopedEnvironment.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace quillow::desktop {
namespace {

namespace fs = std::filesystem;
using quillow::testing::ScopedEnvironment;
using testing::WarningTrap;

class SpotExportTest : public testing::DesktopAppFixture {
protected:
    void toSpotPage() {
        toSpotsListWithOneSpot();
        click(QStringLiteral("spotRow_0"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("buttonExport")); }));
        app->settle();
    }
    // Brings a control of the page into view and clicks it.
    void clickOnPage(const QString& name) {
        auto* scroll = item(QStringLiteral("spotDetailScroll"));
        auto* control = item(name);
        ASSERT_TRUE(scroll && control);
        const double top = control->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF()).y();
        scroll->setProperty("contentY", std::max(0.0, top - scroll->height() / 2));
        app->settle();
        click(name);
    }
    // Every drawn control of the page (buttons, fields) that the message bar overlaps.
    QStringList controlsUnderTheMessage() {
        QStringList covered;
        const QRectF bar = rect(QStringLiteral("messageBar"));
        auto* scroll = item(QStringLiteral("spotDetailScroll"));
        const QRectF visible = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (!drawn(at)) return;
            const bool control = at->inherits("QQuickAbstractButton") || at->inherits("QQuickTextInput");
            const QRectF place = at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).intersected(visible);
            if (control && place.intersects(bar)) covered << at->objectName();
            for (auto* child : at->childItems()) visit(child);
        };
        visit(item(QStringLiteral("spotDetailScene")));
        return covered;
    }
};

TEST_F(SpotExportTest, ExportGoesToTheDesktopsDocumentsFolderMadeWhenMissing) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const fs::path homePath = home.path().toStdString();
    fs::create_directories(homePath / ".config");
    std::ofstream(homePath / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n";
    const ScopedEnvironment environment{{"HOME", homePath.string()}, {"XDG_CONFIG_HOME", std::nullopt}};
    ASSERT_FALSE(fs::exists(homePath / "Dokument"));

    WarningTrap trap;
    exportFolder.clear();
    startApp({}, "sv");
    toSpotPage();
    clickOnPage(QStringLiteral("buttonExport"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("messageBar")); }));
    const QString message =
        findItem(item(QStringLiteral("messageBar")), QStringLiteral("labelMessage"))->property("text").toString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Exporterad till ") + home.path() + QStringLiteral("/Dokument/")))
        << message.toStdString();
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(homePath / "Dokument")) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().extension(), ".csv");
    EXPECT_TRUE(message.endsWith(QString::fromStdString(written.front().filename().string())));
    shoot(QStringLiteral("spot-export-message.png"));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
}

TEST_F(SpotExportTest, TheMessageCoversNoControlTakesItsClicksAndLeaves) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    exportFolder = documents.path().toStdString();
    calendarStart = 1'700'000'000;
    startApp();
    toSpotPage();
    auto* bar = item(QStringLiteral("messageBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(shown(QStringLiteral("messageBar")));

    // Read to the end, then exported from: the message takes room below the
    // page, whose last controls stay whole in view.
    auto* scroll = item(QStringLiteral("spotDetailScroll"));
    scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    app->settle();
    click(QStringLiteral("buttonExport"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("messageBar")); }));
    app->settle();
    EXPECT_TRUE(controlsUnderTheMessage().isEmpty()) << controlsUnderTheMessage().join(' ').toStdString();
    const QRectF viewport = rect(QStringLiteral("spotDetailScroll"));
    for (const char* name : {"buttonExport", "buttonDelete"}) {
        EXPECT_TRUE(viewport.contains(rect(QString::fromUtf8(name)))) << name;
    }

    // A few seconds, then gone: the timer that ends it runs and is fired here.
    auto* timer = bar->property("timer").value<QObject*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->property("running").toBool());
    const int holdMs = timer->property("interval").toInt();
    EXPECT_GE(holdMs, 2000);
    EXPECT_LE(holdMs, 8000);
    QMetaObject::invokeMethod(timer, "triggered");
    EXPECT_TRUE(waitFor([&] { return !shown(QStringLiteral("messageBar")); }));

    // A new message shows again; a click on it sends it away and reaches nothing beneath.
    WarningTrap trap;
    app->platform().steppedClock->putForward(60);  // another file, another message
    clickOnPage(QStringLiteral("buttonExport"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("messageBar")); }));
    click(QStringLiteral("messageBar"));
    EXPECT_TRUE(waitFor([&] { return !shown(QStringLiteral("messageBar")); }));
    EXPECT_EQ(app->bridge().screen(), QStringLiteral("SpotDetailViewController"));
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace quillow::desktop
