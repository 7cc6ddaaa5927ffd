import QtQuick
import Quillow.Host

// A dialog made when first opened, and only when every QML module its
// implementation needs loads. Qt's own dialogs pull in further modules when
// they open (the file dialog drawn in QML needs Qt.labs.folderlistmodel);
// one that is not installed would fail late and can take the app down. Here
// it becomes a message saying what is missing, and the app goes on.
Item {
    id: guard
    // The dialog's QML file; it has open() and close().
    property url source
    // The modules the dialog and its implementation import.
    property var requiredModules: []
    // The dialog once made; null before and when it cannot be made.
    readonly property var dialog: loader.status === Loader.Ready ? loader.item : null
    // What the user is told when a module is missing (%1: the module).
    property string missingModuleText: L10n.tr("This needs the Qt module %1, which is not installed.",
                                               "Message when a dialog cannot open; %1 is a module name such as Qt.labs.folderlistmodel")
    // Why the dialog cannot be made, once that is known; empty while fine.
    property string problem: ""

    // The first of `modules` that does not load in this engine, or "".
    function missingModule(modules) {
        for (const module of modules) {
            try {
                Qt.createQmlObject("import QtQml\nimport " + module + "\nQtObject {}", guard, "moduleCheck").destroy();
            } catch (error) {
                return module;
            }
        }
        return "";
    }

    function report(detail, logLine) {
        problem = detail;
        console.warn("quillow: " + logLine);
        Notices.toast(detail);
    }

    function open() {
        if (problem.length > 0) {
            Notices.toast(problem);
            return false;
        }
        if (!loader.active) {
            const missing = missingModule(requiredModules);
            if (missing.length > 0) {
                report(missingModuleText.arg(missing),
                       "the dialog " + source + " cannot open: the QML module " + missing + " is not installed");
                return false;
            }
            loader.active = true;
        }
        if (loader.status !== Loader.Ready) {
            report(L10n.tr("This dialog could not be made.", "Message when a dialog fails to load"),
                   "the dialog " + source + " did not load");
            return false;
        }
        loader.item.open();
        return true;
    }
    function close() { if (dialog) dialog.close() }

    Loader {
        id: loader
        active: false
        source: guard.source
    }
}
