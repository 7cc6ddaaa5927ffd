import QtQuick
import QtQuick.Dialogs
import Quillow.Host

// Chooses a photo file to measure from (through DialogLoader, which checks
// first that the modules this dialog needs are installed).
FileDialog {
    objectName: "photoDialog"
    title: L10n.tr("Open photo…", "Main screen menu - Measure the light from a photo file")
    nameFilters: [L10n.tr("Photos (*.jpg *.jpeg *.heic *.heif)", "File dialog filter: JPEG and HEIC photos"),
                  L10n.tr("JPEG photos (*.jpg *.jpeg)", "File dialog filter"),
                  L10n.tr("HEIC photos (*.heic *.heif)", "File dialog filter")]
    onAccepted: CameraFeed.openPhoto(String(selectedFile))
}
