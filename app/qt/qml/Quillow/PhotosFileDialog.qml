import QtQuick
import QtQuick.Dialogs
import Quillow.Host

// Chooses photo files (several at once) for the Photos screen's import.
FileDialog {
    objectName: "photosFileDialog"
    title: L10n.tr("Open photos", "Photos screen - title of the file dialog")
    fileMode: FileDialog.OpenFiles
    nameFilters: [L10n.tr("Photos (*.jpg *.jpeg *.heic *.heif)", "File dialog filter: JPEG and HEIC photos"),
                  L10n.tr("JPEG photos (*.jpg *.jpeg)", "File dialog filter"),
                  L10n.tr("HEIC photos (*.heic *.heif)", "File dialog filter")]
    onAccepted: {
        const paths = []
        for (let i = 0; i < selectedFiles.length; ++i)
            paths.push(decodeURIComponent(String(selectedFiles[i]).replace(/^file:\/\//, "")))
        Bridge.tap("onImport:" + paths.join("\n"))
    }
}
