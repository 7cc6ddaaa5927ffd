// Light and dark: the app follows the desktop's palette unless the command
// line forces one, and every text of the theme reads on what it is drawn on.
#include "DesktopAppFixture.h"

#include "app/qt/CommandLine.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQmlComponent>

#include <cmath>
#include <memory>

namespace quillow::desktop::testing {
namespace {

// WCAG 2's relative luminance of an sRGB colour.
double luminance(const QColor& colour) {
    // Undoes the sRGB gamma, as the weights below hold only for linear light. Channels run from 0
    // to 1: the grey #777777 is 119/255 = 0.467, which comes out as about 0.184.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The order of the two colours does not matter: the lighter one goes on top, so the ratio runs
// from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white.
double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

class AppearanceTest : public DesktopAppFixture {
protected:
    // The scenes' Theme singleton, as the app's engine has it.
    QObject* theme() {
        // A small QML object made in the app's own engine hands out the singleton that engine
        // uses. It is made on the first call and kept; if the QML does not load, the test fails
        // with its errors and the caller gets null.
        if (!probe_) {
            QQmlComponent component(&app->engine());
            component.setData("import QtQuick\nimport Quillow\nQtObject { readonly property QtObject theme: Theme }",
                              {});
            probe_.reset(component.create());
            if (!probe_) ADD_FAILURE() << component.errorString().toStdString();
        }
        return probe_ ? probe_->property("theme").value<QObject*>() : nullptr;
    }
    // Does not check theme() for null, so each test asserts that first. A name the theme lacks
    // gives an invalid colour.
    QColor colour(const char* name) { return theme()->property(name).value<QColor>(); }

    // The probe goes before the app, whose engine it was created in. Tests also call this between
    // two starts; a further call finds both pointers empty and does nothing.
    void TearDown() override {
        probe_.reset();
        app.reset();
    }

private:
    std::unique_ptr<QObject> probe_;
};

TEST(ContrastFormula, MatchesTheKnownExtremes) {
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    // Grey 0.184 against white gives 1.05 / 0.234 = 4.48, just under the 4.5 asked of the theme's
    // texts below.
    EXPECT_NEAR(contrast(QColor("#777777"), Qt::white), 4.48, 0.01);
}

TEST_F(AppearanceTest, EveryTextOfTheThemeReadsOnItsBackgroundLightAndDark) {
    for (const ColourScheme scheme : {ColourScheme::Light, ColourScheme::Dark}) {
        SCOPED_TRACE(scheme == ColourScheme::Dark ? "dark" : "light");
        // Set before startApp(), so that the app comes up in this scheme.
        appearance = scheme;
        startApp();
        ASSERT_NE(theme(), nullptr);
        const QVariantList pairs = theme()->property("textPairs").toList();
        // Without a minimum, an empty list would pass with nothing compared.
        ASSERT_GE(pairs.size(), 10);
        for (const QVariant& pair : pairs) {
            const QStringList names = pair.toStringList();
            ASSERT_EQ(names.size(), 2);
            const QColor text = colour(names[0].toUtf8().constData());
            const QColor ground = colour(names[1].toUtf8().constData());
            // An invalid colour reads as black in the formula, so a misspelt name could otherwise
            // pass against a light partner.
            ASSERT_TRUE(text.isValid() && ground.isValid()) << names.join(u" on ").toStdString();
            // 4.5 is WCAG's AA minimum for text of normal size.
            EXPECT_GE(contrast(text, ground), 4.5)
                << names.join(u" on ").toStdString() << ": " << text.name().toStdString() << " on "
                << ground.name().toStdString();
        }
        // The next round needs a new app and a new probe; a kept one would still belong to the old
        // engine.
        TearDown();
    }
}

TEST_F(AppearanceTest, ForcedDarkOrLightDrawsSoWhateverTheDesktopSays) {
    for (const ColourScheme scheme : {ColourScheme::Light, ColourScheme::Dark}) {
        const bool dark = scheme == ColourScheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        appearance = scheme;
        startApp();
        ASSERT_NE(theme(), nullptr);
        EXPECT_EQ(theme()->property("dark").toBool(), dark);
        // The window itself is painted in the theme's background.
        EXPECT_EQ(app->window()->color(), colour("background"));
        // Dark means the background is darker than the ink, light the reverse; comparing with the
        // flag checks both.
        EXPECT_EQ(luminance(colour("background")) < luminance(colour("ink")), dark);
        // A forced appearance stays put when the desktop's palette changes.
        const QPalette before = QGuiApplication::palette();
        QPalette other = before;
        // The opposite of the forced scheme, so an app that followed the palette would flip.
        other.setColor(QPalette::Window, dark ? Qt::white : Qt::black);
        other.setColor(QPalette::WindowText, dark ? Qt::black : Qt::white);
        QGuiApplication::setPalette(other);
        // Lets pending palette events arrive first; otherwise the check could pass merely because
        // nothing had been delivered yet.
        QCoreApplication::processEvents();
        EXPECT_EQ(theme()->property("dark").toBool(), dark);
        // The palette belongs to the whole process, so later rounds and tests would inherit the
        // change.
        QGuiApplication::setPalette(before);
        TearDown();
    }
}

TEST_F(AppearanceTest, FollowsTheDesktopsPaletteAsItChanges) {
    const QPalette before = QGuiApplication::palette();
    QPalette darkPalette = before;
    darkPalette.setColor(QPalette::Window, QColor("#202020"));
    darkPalette.setColor(QPalette::WindowText, QColor("#eeeeee"));
    QPalette lightPalette = before;
    lightPalette.setColor(QPalette::Window, QColor("#efefef"));
    lightPalette.setColor(QPalette::WindowText, QColor("#111111"));

    QGuiApplication::setPalette(lightPalette);
    startApp();
    ASSERT_NE(theme(), nullptr);
    EXPECT_FALSE(theme()->property("dark").toBool());
    const QColor lightBackground = colour("background");

    QGuiApplication::setPalette(darkPalette);
    // The change may reach the scene through the event loop, hence the wait.
    EXPECT_TRUE(waitFor([&] { return theme()->property("dark").toBool(); }));
    EXPECT_NE(colour("background"), lightBackground);
    EXPECT_TRUE(waitFor([&] { return app->window()->color() == colour("background"); }));

    QGuiApplication::setPalette(lightPalette);
    // Back again, so that following is shown in both directions.
    EXPECT_TRUE(waitFor([&] { return !theme()->property("dark").toBool(); }));
    QGuiApplication::setPalette(before);
}

TEST(AppearanceOption, ForcesLightOrDarkAndRefusesAnythingElse) {
    // No value means no forced scheme, which is different from light.
    EXPECT_FALSE(parseCommandLine({}).options.appearance.has_value());
    EXPECT_EQ(parseCommandLine({"--appearance", "dark"}).options.appearance, ColourScheme::Dark);
    EXPECT_EQ(parseCommandLine({"--appearance", "light"}).options.appearance, ColourScheme::Light);
    // Given twice, the last one wins.
    EXPECT_EQ(parseCommandLine({"--appearance", "dark", "--appearance", "light"}).options.appearance,
              ColourScheme::Light);
    EXPECT_EQ(parseCommandLine({"--appearance", "sepia"}).error, "unknown appearance sepia (light or dark)");
    EXPECT_EQ(parseCommandLine({"--appearance"}).error, "--appearance needs a value");
    EXPECT_NE(kUsage.find("--appearance light|dark"), std::string::npos);
}

}  // namespace
}  // namespace quillow::desktop::testing
