// How scenes reach the app: through its own translations only, with names the
// app knows (a misspelled screen or outlet is a warning), and along the
// entries the layout offers (About Quillow leads to the information screen).

#include "DesktopAppFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <set>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

class SceneStructureTest : public testing::DesktopAppFixture {
protected:
    // Every text drawn in the window now.
    QStringList drawnTexts() {
        QStringList texts;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (!drawn(at)) return;
            const QVariant value = at->property("text");
            if (value.isValid() && !value.toString().trimmed().isEmpty()) texts << value.toString();
            for (auto* child : at->childItems()) visit(child);
        };
        visit(app->window()->contentItem());
        return texts;
    }
    // Texts on display that the app's language translates but the scene shows
    // in English: a scene that bypassed the app's translations.
    QStringList untranslated() {
        QStringList english;
        for (const QString& shown : drawnTexts()) {
            if (app->localizer().tr(shown) != shown) english << shown;
        }
        return english;
    }
};

TEST(SceneSources, TranslateThroughTheAppNeverThroughQt) {
    QDirIterator files(QStringLiteral(QUILLOW_QML_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int scanned = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++scanned;
        EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("qsTr(")))
            << file.fileName().toStdString() << " uses qsTr: use L10n.tr";
    }
    EXPECT_GT(scanned, 10);
}

TEST_F(SceneStructureTest, AMisspelledScreenOrOutletIsAWarning) {
    startApp();
    toMeasurement();
    // The spots list is on no display: its names are checked against what
    // its class declares all the same, and a good name there is no warning.
    for (const auto& [source, expected] :
         {std::pair{"OutletState { screen: \"ViewController\"; name: \"labelLuxx\" }",
                    "ViewController has no outlet labelLuxx"},
          std::pair{"OutletState { screen: \"ViewControler\"; name: \"labelLux\" }", "no screen class ViewControler"},
          std::pair{"OutletState { screen: \"SpotsViewController\"; name: \"labelTitel\" }",
                    "SpotsViewController has no outlet labelTitel"},
          std::pair{"OutletState { screen: \"SpotsViewController\"; name: \"labelTitle\" }", ""}}) {
        ASSERT_EQ(app->bridge().stack().filter(QStringLiteral("Spots")), QStringList());
        WarningTrap trap;
        QQmlComponent component(&app->engine());
        component.setData(QByteArray("import Quillow\n") + source, QUrl(QStringLiteral("qrc:/probe.qml")));
        std::unique_ptr<QObject> made(component.create());
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        QCoreApplication::processEvents();
        const QString warnings = trap.warnings().join('\n');
        if (*expected == '\0') {
            EXPECT_FALSE(warnings.contains(QStringLiteral("Quillow scene:"))) << warnings.toStdString();
        } else {
            EXPECT_TRUE(warnings.contains(QString::fromUtf8(expected))) << warnings.toStdString();
        }
    }
    // A scene asks again on every display change while its screen is away:
    // the slip is said once.
    {
        WarningTrap trap;
        QQmlComponent component(&app->engine());
        component.setData("import Quillow\nOutletState { screen: \"SpotsViewController\"; name: \"labelTitel\" }",
                          QUrl(QStringLiteral("qrc:/probe.qml")));
        std::unique_ptr<QObject> made(component.create());
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        app->bridge().refreshDisplay();
        QCoreApplication::processEvents();
        EXPECT_EQ(trap.warnings().filter(QStringLiteral("labelTitel")).size(), 0) << "said before, not again";
    }
    // A tap on an action the screen does not have says so too.
    WarningTrap trap;
    EXPECT_FALSE(app->bridge().tap(QStringLiteral("onEvalTouchd:")));
    EXPECT_TRUE(trap.warnings().join('\n').contains(QStringLiteral("has no control or action onEvalTouchd:")));
}

TEST_F(SceneStructureTest, AboutQuillowLeadsToTheInformationScreenAndBack) {
    startApp();
    toMeasurement();
    click(QStringLiteral("tabButton3"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("row_aboutTableViewCell")); }));
    click(QStringLiteral("row_aboutTableViewCell"));
    waitFor([&] { return app->bridge().screen() == QStringLiteral("InfoController"); });
    ASSERT_EQ(app->bridge().screen(), QStringLiteral("InfoController"))
        << app->bridge().stack().join(',').toStdString();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("infoTitle")); }))
        << app->bridge().stack().join(',').toStdString();
    EXPECT_EQ(text(QStringLiteral("infoTitle")), QStringLiteral("About Quillow"));
    click(QStringLiteral("infoButton"));
    EXPECT_TRUE(waitFor([&] { return app->bridge().screen() == QStringLiteral("SettingsViewController"); }));
}

TEST_F(SceneStructureTest, EveryScreenSpeaksTheAppsLanguage) {
    for (const char* language : {"sv", "de"}) {
        startApp({}, language);
        QStringList english;
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("welcomeStart")); }));
        english << untranslated();
        toMeasurement();
        app->settle();
        english << untranslated();
        evaluate();
        app->settle();
        english << untranslated();
        for (int tab = 1; tab < app->bridge().tabs().size(); ++tab) {
            click(QStringLiteral("tabButton%1").arg(tab));
            ASSERT_TRUE(waitFor([&] { return app->bridge().selectedTab() == tab; }));
            english << untranslated();
        }
        click(
            QStringLiteral("tabButton%1").arg(app->bridge().tabs().indexOf(QStringLiteral("SettingsViewController"))));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("row_aboutTableViewCell")); }));
        click(QStringLiteral("row_aboutTableViewCell"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("infoTitle")); }));
        english << untranslated();
        EXPECT_TRUE(english.isEmpty()) << language << ": " << english.join(QStringLiteral(" | ")).toStdString();
        app.reset();
    }
}

// An app without its compiled translations shows raw keys ("SynoAirPlant")
// and English: it says so, naming the catalogues it looked for.
TEST_F(SceneStructureTest, AMissingCatalogueIsSaidLoudly) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const quillow::testing::ScopedEnvironment environment{{"QUILLOW_LOCALE_DIR", empty.path().toStdString()}};
    startApp({}, "sv");
    const auto lines = app->platform().log.lines();
    const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& text) {
        return text.find("translation catalogue missing") != std::string::npos;
    });
    ASSERT_NE(line, lines.end());
    for (const char* language : {"sv", "en"}) {
        EXPECT_NE(line->find(empty.path().toStdString() + "/" + language + "/LC_MESSAGES/quillow.mo"),
                  std::string::npos)
            << *line;
    }
}

}  // namespace
}  // namespace quillow::desktop
