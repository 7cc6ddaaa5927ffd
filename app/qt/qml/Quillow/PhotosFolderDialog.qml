import QtQuick
import QtQuick.Dialogs
import Quillow.Host

// Chooses a folder of photos for the Photos screen's import.
FolderDialog {
    objectName: "photosFolderDialog"
    title: L10n.tr("Open a folder of photos", "Photos screen - title of the folder dialog")
    onAccepted: Bridge.tap("onImport:" + decodeURIComponent(String(selectedFolder).replace(/^file:\/\//, "")))
}
