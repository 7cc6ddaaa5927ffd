// The window opens where and as large as it was last closed, from the
// preferences file; a fixed size still wins, and nonsense stored there is
// passed over.
#include "DesktopAppFixture.h"

#include "app/qt/CommandLine.h"
#include "app/qt/WindowGeometry.h"
#include "platform/foundation/Log.h"

#include <QTemporaryDir>

namespace quillow::desktop::testing {
namespace {

class WindowGeometryTest : public DesktopAppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        prefsFile = std::filesystem::path(folder.filePath(QStringLiteral("prefs.json")).toStdString());
    }
    QTemporaryDir folder;
};

TEST_F(WindowGeometryTest, TheWindowReopensWithTheSizeAndPlaceItWasClosedWith) {
    rememberGeometry = true;
    startApp();
    const QRect moved(40, 50, 700, 600);
    app->window()->setGeometry(moved);
    ASSERT_TRUE(waitFor([&] { return app->window()->geometry() == moved; }));
    app.reset();

    startApp();
    EXPECT_EQ(app->window()->geometry(), moved);
    // The measurement screen's rules see the window's size from the start.
    EXPECT_EQ(app->window()->width(), 700);
    app.reset();

    // A fixed size (the screenshot tour's) wins over the remembered one and
    // leaves it as it was.
    rememberGeometry = false;
    startApp({480, 800});
    EXPECT_EQ(app->window()->size(), QSize(480, 800));
    app.reset();
    rememberGeometry = true;
    startApp();
    EXPECT_EQ(app->window()->geometry(), moved);
}

TEST(WindowGeometry, OnlyASensibleStoredFrameIsUsed) {
    struct Case {
        std::vector<std::int64_t> stored;
        std::optional<QRect> opened;
    };
    const std::vector<Case> cases{
        {{10, 20, 800, 600}, QRect(10, 20, 800, 600)},
        {{-30, 0, 800, 600}, QRect(-30, 0, 800, 600)},
        // Smaller than the scenes allow: grown to the minimum.
        {{10, 20, 100, 100}, QRect(10, 20, kMinimumWindowSize.width(), kMinimumWindowSize.height())},
        {{10, 20, 0, 600}, std::nullopt},
        {{10, 20, 800, -1}, std::nullopt},
        {{10, 20, 800}, std::nullopt},
        {{10, 20, 800, 600, 5}, std::nullopt},
        {{10, 20, 8000000000, 600}, std::nullopt},
    };
    platform::Log log;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored));
        platform::PreferencesStore store(log);
        store.setIntegerArray(kWindowGeometryKey, c.stored);
        EXPECT_EQ(rememberedWindowGeometry(store), c.opened);
    }
    platform::PreferencesStore empty(log);
    EXPECT_EQ(rememberedWindowGeometry(empty), std::nullopt);
    empty.setString(kWindowGeometryKey, "800x600");
    EXPECT_EQ(rememberedWindowGeometry(empty), std::nullopt);
}

TEST(WindowGeometry, TheProgramRemembersItsWindowButTheTourDoesNot) {
    EXPECT_TRUE(parseCommandLine({}).options.rememberGeometry);
    EXPECT_FALSE(parseCommandLine({"--screenshot", "shots"}).options.rememberGeometry);
}

}  // namespace
}  // namespace quillow::desktop::testing
