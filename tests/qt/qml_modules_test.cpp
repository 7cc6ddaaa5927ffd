// The QML modules the scenes use: each one comes from a package that
// scripts/install-deps installs and loads on this machine, and a dialog whose
// module is missing says so instead of taking the app down. "Open photo…"
// opens Qt's file dialog, which is cancelled as a user would.

#include "DesktopAppFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace quillow::desktop {
namespace {

using testing::WarningTrap;

// Where each module the app may use comes from on Debian 12, as the map in
// app/qt/qml/module-packages.txt says (the Debian package's dependencies come
// from the same file); empty: the program itself.
const std::map<QString, QString>& packageOf() {
    // Filled by the first call and kept for the whole run, so the file is read once and a fault in
    // it is reported once, in whichever test asks first.
    static const std::map<QString, QString> packages = [] {
        std::map<QString, QString> read;
        QFile map(QStringLiteral(QUILLOW_QML_SOURCE_DIR "/module-packages.txt"));
        EXPECT_TRUE(map.open(QIODevice::ReadOnly)) << map.fileName().toStdString();
        for (const QString& line : QString::fromUtf8(map.readAll()).split(QLatin1Char('\n'))) {
            // Whatever follows a # is dropped: "Some.Module some-package # note" leaves two words,
            // and a line with only a note leaves none and is passed over.
            const QString content = line.section(QLatin1Char('#'), 0, 0);
            const QStringList words = content.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (words.isEmpty()) continue;
            // A malformed line is reported and then skipped, because reading words[1] from a line
            // of one word would run past the end of the list.
            EXPECT_EQ(words.size(), 2) << "not a module and its package: " << line.toStdString();
            if (words.size() != 2) continue;
            // A dash becomes an empty package name, which the test reads as nothing to install.
            // For a module listed twice, emplace keeps the first line.
            read.emplace(words[0], words[1] == QLatin1String("-") ? QString() : words[1]);
        }
        return read;
    }();
    return packages;
}

// Every module a scene imports, or names in a DialogLoader's
// `requiredModules` (what a dialog loads only when it opens), with the file
// that uses it; and the Basic style the app sets, with the modules its
// controls import.
std::map<QString, QString> modulesTheScenesUse() {
    // These go in first, and emplace never replaces an entry, so they keep this description even
    // when a scene imports them too. The text serves only to say in a failure where a module is
    // used.
    std::map<QString, QString> used = {
        {QStringLiteral("QtQuick.Controls.Basic"), QStringLiteral("main.cpp (the style)")},
        {QStringLiteral("QtQuick.Controls.Basic.impl"), QStringLiteral("the Basic style")},
        {QStringLiteral("QtQuick.Templates"), QStringLiteral("the Basic style")},
    };
    // The multiline option lets ^ match at every line and not just at the start of the file. The
    // name must begin with a letter, so an import of a quoted path is passed over, and whatever
    // follows the name is left out: "import QtQuick.Controls as C" gives QtQuick.Controls.
    static const QRegularExpression importLine(QStringLiteral(R"re(^\s*import\s+([A-Za-z][\w.]*))re"),
                                               QRegularExpression::MultilineOption);
    // The list is taken in two steps: this finds the text between the brackets, which may run over
    // several lines, and the next expression picks each quoted name out of it.
    static const QRegularExpression required(QStringLiteral(R"re(requiredModules:\s*\[([^\]]*)\])re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"]+)")re"));
    QDirIterator files(QStringLiteral(QUILLOW_QML_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        const QString name = QFileInfo(file.fileName()).fileName();
        for (auto match = importLine.globalMatch(source); match.hasNext();)
            used.emplace(match.next().captured(1), name);
        for (auto list = required.globalMatch(source); list.hasNext();) {
            const QString modules = list.next().captured(1);
            for (auto match = quoted.globalMatch(modules); match.hasNext();)
                used.emplace(match.next().captured(1), name);
        }
    }
    return used;
}

// Reads the package names out of the script's text without running it. They come from the one
// packages=( … ) list, so a package installed elsewhere in the script is not seen.
std::set<QString> packagesInstallDepsInstalls() {
    QFile script(QStringLiteral(QUILLOW_SOURCE_DIR "/scripts/install-deps"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    // The shortest match up to a closing bracket at the start of a line. A bracket inside a note
    // or at the end of a line therefore does not end the list early, but the closing one must
    // stand at the very start of its line.
    static const QRegularExpression list(QStringLiteral(R"re(packages=\((.*?)\n\))re"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto match = list.match(text);
    EXPECT_TRUE(match.hasMatch()) << "no packages=( … ) list in scripts/install-deps";
    std::set<QString> packages;
    for (QString line : match.captured(1).split(QLatin1Char('\n'))) {
        line = line.section(QLatin1Char('#'), 0, 0);
        // A line may name several packages, or none once its note is cut off.
        for (const QString& word : line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            packages.insert(word);
        }
    }
    return packages;
}

// A button with this text under `root`, drawn or not.
QQuickItem* buttonTitled(QQuickItem* root, const QString& title) {
    // Searches depth first and returns the first match, or null. The class is checked by name
    // through the meta-object, which needs no private Qt header, and it takes in every kind of
    // button derived from it.
    if (!root) return nullptr;
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == title) return root;
    for (QQuickItem* child : root->childItems()) {
        if (auto* found = buttonTitled(child, title)) return found;
    }
    return nullptr;
}

class QmlModulesTest : public testing::DesktopAppFixture {
protected:
    // Leaves right after the click, without waiting for the dialog, because one test expects the
    // dialog and another a message in its place.
    void openPhotoMenuItem() {
        toMeasurement();
        click(QStringLiteral("measureMenuButton"));
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("menuOpenPhoto")); }));
        click(QStringLiteral("menuOpenPhoto"));
    }
};

TEST_F(QmlModulesTest, EveryModuleTheScenesUseIsInstalledByInstallDepsAndLoads) {
    const auto used = modulesTheScenesUse();
    // Guards the scan itself: the three style modules are always in the map, so without this a
    // search that found nothing in the scenes would go unnoticed.
    ASSERT_TRUE(used.count(QStringLiteral("QtQuick.Dialogs")) && used.count(QStringLiteral("Qt.labs.folderlistmodel")))
        << "the photo dialog's modules were not found in the scenes";
    const auto installed = packagesInstallDepsInstalls();
    // The Debian package depends on every package of the map, used or not.
    for (const auto& [module, package] : packageOf()) {
        if (!package.isEmpty()) {
            EXPECT_TRUE(installed.count(package))
                << package.toStdString() << " (" << module.toStdString() << ") is not in scripts/install-deps";
        }
    }
    // The modules are loaded through the running app's own engine, so they are looked for where
    // the app looks.
    startApp();
    for (const auto& [module, where] : used) {
        SCOPED_TRACE(module.toStdString() + " (" + where.toStdString() + ")");
        const auto known = packageOf().find(module);
        // This has to stop the test, since the entry is read straight after it. The loop ends at
        // the first module the map does not know.
        ASSERT_NE(known, packageOf().end()) << "no Debian package known for this module: name it in "
                                               "app/qt/qml/module-packages.txt and install it in scripts/install-deps";
        if (!known->second.isEmpty()) {
            EXPECT_TRUE(installed.count(known->second))
                << known->second.toStdString() << " is not in scripts/install-deps";
        }
        QQmlComponent probe(&app->engine());
        // The smallest document that imports the module. QtObject comes from QtQml, so nothing but
        // the import under test is likely to fail. For QtQuick.Dialogs the text is "import QtQml",
        // "import QtQuick.Dialogs" and "QtObject {}", each on its own line.
        probe.setData(QStringLiteral("import QtQml\nimport %1\nQtObject {}").arg(module).toUtf8(),
                      QUrl(QStringLiteral("qrc:/moduleProbe.qml")));
        // create() returns null when the import cannot be resolved, and errorString() then says
        // why. The object belongs to the caller, so the pointer deletes it before the component
        // goes.
        std::unique_ptr<QObject> made(probe.create());
        EXPECT_NE(made, nullptr) << probe.errorString().toStdString();
    }
}

TEST_F(QmlModulesTest, OpenPhotoShowsTheFileDialogAndCancelLeavesTheCameraAsItWas) {
    WarningTrap trap;
    startApp();
    openPhotoMenuItem();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("dialogTitleBarLabel")); }))
        << trap.warnings().join('\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("dialogTitleBarLabel")), QStringLiteral("Open photo…"));
    shoot(QStringLiteral("open-photo-dialog.png"));
    // Climbs from the title to the item that holds the whole popup, so that the search for
    // "Cancel" stays inside this dialog and cannot hit a button of the screen behind it.
    QQuickItem* dialog = item(QStringLiteral("dialogTitleBarLabel"));
    while (dialog && !dialog->inherits("QQuickPopupItem")) dialog = dialog->parentItem();
    ASSERT_NE(dialog, nullptr);
    QQuickItem* cancel = buttonTitled(dialog, QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    // The button was found by its text and not by an object name, so the click is sent to its
    // centre in the window's coordinates.
    const QPointF centre = cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2));
    QTest::mouseClick(app->window(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("dialogTitleBarLabel")); }));

    // Measuring goes on from the simulated camera, and the menu opens the dialog again.
    EXPECT_FALSE(app->feed().property("hasNextPhoto").toBool());
    // Cancelling must leave no photo queued and the frames still coming.
    EXPECT_TRUE(framesFlow());
    click(QStringLiteral("measureMenuButton"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("menuOpenPhoto")); }));
    click(QStringLiteral("menuOpenPhoto"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("dialogTitleBarLabel")); }));
    // The second time the dialog is closed by the keyboard, which covers the other way out and
    // shows that it can be opened more than once.
    QTest::keyClick(app->window(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !shown(QStringLiteral("dialogTitleBarLabel")); }));
    app.reset();
    EXPECT_TRUE(trap.warnings().isEmpty()) << trap.warnings().join('\n').toStdString();
}

TEST_F(QmlModulesTest, AMissingDialogModuleIsAMessageNotACrash) {
    // The machine's QML modules less the file dialog's list model, as on a
    // machine without its package: the same module folders, one left out.
    QTemporaryDir imports;
    ASSERT_TRUE(imports.isValid());
    const QDir system(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    for (const QString& entry : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Linking the Qt folder whole would bring the list model along with it. It is made below
        // as a real folder, in which each module under labs is linked except that one.
        if (entry == QLatin1String("Qt")) continue;
        ASSERT_TRUE(QFile::link(system.filePath(entry), imports.filePath(entry)));
    }
    const QDir labs(system.filePath(QStringLiteral("Qt/labs")));
    ASSERT_TRUE(QDir(imports.path()).mkpath(QStringLiteral("Qt/labs")));
    for (const QString& entry : labs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("folderlistmodel")) continue;
        ASSERT_TRUE(QFile::link(labs.filePath(entry), imports.filePath(QStringLiteral("Qt/labs/") + entry)));
    }

    WarningTrap trap;
    startApp();
    // The machine's own folder is replaced by the linked copy; left in the list, it would still
    // supply the module. This works after the start because the dialog's modules are only loaded
    // when it opens, so the menu must not be used before this point.
    QStringList paths = app->engine().importPathList();
    paths.removeAll(system.path());
    paths.prepend(imports.path());
    app->engine().setImportPathList(paths);
    QString toast;
    // The text is caught from the signal as well as read from the screen, so it can be compared
    // however long the message stays up.
    QObject::connect(&app->notices(), &DesktopNotices::toast, [&](const QString& text) { toast = text; });
    openPhotoMenuItem();
    ASSERT_TRUE(waitFor([&] { return !toast.isEmpty(); })) << trap.warnings().join('\n').toStdString();
    EXPECT_EQ(toast,
              QStringLiteral("Opening a photo needs the Qt module Qt.labs.folderlistmodel, which is not installed."));
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("toast")); }));
    EXPECT_EQ(text(QStringLiteral("toast")), toast);
    // The message comes in place of the dialog, not on top of it.
    EXPECT_FALSE(shown(QStringLiteral("dialogTitleBarLabel")));
    // Here a warning is wanted, so the test looks for its text, where the other tests ask for no
    // warnings at all.
    EXPECT_TRUE(
        trap.warnings().join('\n').contains(QStringLiteral("the QML module Qt.labs.folderlistmodel is not installed")))
        << trap.warnings().join('\n').toStdString();

    // The app goes on measuring, and asking again says it again.
    EXPECT_TRUE(framesFlow());
    // Emptied first, or the wait below would be met at once by the text of the first message.
    toast.clear();
    click(QStringLiteral("measureMenuButton"));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("menuOpenPhoto")); }));
    click(QStringLiteral("menuOpenPhoto"));
    EXPECT_TRUE(waitFor([&] { return !toast.isEmpty(); }));
    // After two failed attempts the measurement screen is still the one in front.
    EXPECT_EQ(app->bridge().screen(), QStringLiteral("ViewController"));
}

}  // namespace
}  // namespace quillow::desktop
